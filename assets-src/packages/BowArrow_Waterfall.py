"""The archery game's waterfall loop, panned and faded by the game as the camera moves."""

from artkit import audio_package

FOLDER = "audio"
PATH = "challenges/BowArrow_Waterfall"


def build(definition):
    return audio_package("BowArrow_Waterfall.mp3")
