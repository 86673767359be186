"""The storm's looping ambience for the kite game: a sound package whose root clip starts the loop
on entering frame 2."""

from artkit import audio_package

PATH = "challenges/FlyKite_Ambience"
FOLDER = "audio"


def build(definition):
    return audio_package("FlyKite_Ambience.mp3")
