"""The crackle of the war drum's bonfire, a looping sound package."""

from artkit import audio_package

PATH = "challenges/WarDrum_FireLoop"
FOLDER = "audio"


def build(definition):
    return audio_package("WarDrum_FireLoop.mp3")
