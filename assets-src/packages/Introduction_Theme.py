"""The looping sound package "ui/Introduction_Theme": frame 2 starts its loop."""

from artkit import audio_package

FOLDER = "audio"
PATH = "ui/Introduction_Theme"


def build(definition):
    return audio_package("Introduction_Theme.mp3")
