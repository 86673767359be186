"""The forest's looping ambience for the log-sawing game: a sound package whose root clip starts the
loop on entering frame 2."""

from artkit import audio_package

PATH = "challenges/Ambience_Forrest"
FOLDER = "audio"


def build(definition):
    return audio_package("Ambience_Forrest.mp3")
