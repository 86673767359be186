"""The tea-crate game's looping ambience: harbour water and gulls, as a sound package (frame 1
silent, entering frame 2 starts the loop)."""

from artkit import audio_package

PATH = "challenges/ThrowTea_Ambience"
FOLDER = "audio"


def build(definition):
    return audio_package("ThrowTea_Ambience.mp3")
