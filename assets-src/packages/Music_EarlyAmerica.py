"""The era-select music loop "music/EarlyAmerica": frame 2 starts its loop."""

from artkit import audio_package

FOLDER = "audio"
PATH = "music/EarlyAmerica"


def build(definition):
    return audio_package("EarlyAmerica.mp3")
