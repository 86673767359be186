"""The looping sound package "ui/Introduction_ProjectorLoop": frame 2 starts its loop."""

from artkit import audio_package

FOLDER = "audio"
PATH = "ui/Introduction_ProjectorLoop"


def build(definition):
    return audio_package("Introduction_ProjectorLoop.mp3")
