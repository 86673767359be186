"""The looping sound package "challenges/Ambience_Start": frame 2 starts its loop."""

from artkit import audio_package

FOLDER = "audio"
PATH = "challenges/Ambience_Start"


def build(definition):
    return audio_package("Ambience_Start.mp3")
