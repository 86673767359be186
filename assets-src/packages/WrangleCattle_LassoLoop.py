"""The whirr of the lasso spinning in hand, a looping sound package."""

from artkit import audio_package

PATH = "challenges/WrangleCattle_LassoLoop"
FOLDER = "audio"


def build(definition):
    return audio_package("WrangleCattle_LassoLoop.mp3")
