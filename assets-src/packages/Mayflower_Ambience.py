"""The open sea under the ship-steering game, a looping sound package."""

from artkit import audio_package

PATH = "challenges/Mayflower_Ambience"
FOLDER = "audio"


def build(definition):
    return audio_package("Mayflower_Ambience.mp3")
