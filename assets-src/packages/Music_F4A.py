"""The era-select music loop "music/F4A": frame 2 starts its loop."""

from artkit import audio_package

FOLDER = "audio"
PATH = "music/F4A"


def build(definition):
    return audio_package("F4A.mp3")
