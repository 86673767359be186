"""The fire-starting game's looping ambience: a winter wind, as a sound package (frame 1 silent,
entering frame 2 starts the loop)."""

from artkit import audio_package

PATH = "challenges/StartFire_Ambience"
FOLDER = "audio"


def build(definition):
    return audio_package("StartFire_Ambience.mp3")
