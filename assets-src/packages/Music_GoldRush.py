"""The era-select music loop "music/GoldRush": frame 2 starts its loop."""

from artkit import audio_package

FOLDER = "audio"
PATH = "music/GoldRush"


def build(definition):
    return audio_package("GoldRush.mp3")
