"""The blacksmith game's looping ambience: the low roar of the forge, as a sound package (frame 1
silent, entering frame 2 starts the loop)."""

from artkit import audio_package

PATH = "challenges/Blacksmith_Ambience"
FOLDER = "audio"


def build(definition):
    return audio_package("Blacksmith_Ambience.mp3")
