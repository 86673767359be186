"""The corn field's looping ambience: a sound package whose root clip starts the loop on entering
frame 2."""

from artkit import audio_package

PATH = "challenges/PlantCorn_Ambience"
FOLDER = "audio"


def build(definition):
    return audio_package("PlantCorn_Ambience.mp3")
