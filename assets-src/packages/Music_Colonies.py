"""The era-select music loop "music/Colonies": frame 2 starts its loop."""

from artkit import audio_package

FOLDER = "audio"
PATH = "music/Colonies"


def build(definition):
    return audio_package("Colonies.mp3")
