"""The archery game's looping ambience: a sound package beside its sound under assets/audio."""

from artkit import audio_package

FOLDER = "audio"
PATH = "challenges/BowArrow_Ambience"


def build(definition):
    return audio_package("BowArrow_Ambience.mp3")
