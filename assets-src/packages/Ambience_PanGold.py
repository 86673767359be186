"""The looping sound package "challenges/Ambience_PanGold": frame 2 starts its loop."""

from artkit import audio_package

FOLDER = "audio"
PATH = "challenges/Ambience_PanGold"


def build(definition):
    return audio_package("Ambience_PanGold.mp3")
