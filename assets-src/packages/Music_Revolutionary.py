"""The era-select music loop "music/Revolutionary": frame 2 starts its loop."""

from artkit import audio_package

FOLDER = "audio"
PATH = "music/Revolutionary"


def build(definition):
    return audio_package("Revolutionary.mp3")
