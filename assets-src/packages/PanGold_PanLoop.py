"""The looping sound package "challenges/PanGold_PanLoop": frame 2 starts its loop."""

from artkit import audio_package

FOLDER = "audio"
PATH = "challenges/PanGold_PanLoop"


def build(definition):
    return audio_package("PanGold_PanLoop.mp3")
