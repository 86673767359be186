"""The era-select music loop "music/Frontier": frame 2 starts its loop."""

from artkit import audio_package

FOLDER = "audio"
PATH = "music/Frontier"


def build(definition):
    return audio_package("Frontier.mp3")
