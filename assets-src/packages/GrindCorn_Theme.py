"""The looping sound package "challenges/GrindCorn_Theme": frame 2 starts its loop."""

from artkit import audio_package

FOLDER = "audio"
PATH = "challenges/GrindCorn_Theme"


def build(definition):
    return audio_package("GrindCorn_Theme.mp3")
