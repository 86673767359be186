"""The looping sound package "challenges/Ambience_Desert": frame 2 starts its loop."""

from artkit import audio_package

FOLDER = "audio"
PATH = "challenges/Ambience_Desert"


def build(definition):
    return audio_package("Ambience_Desert.mp3")
