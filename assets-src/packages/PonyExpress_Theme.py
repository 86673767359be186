"""The mail ride's theme, looped: a sound package (frame 1 silent, entering frame 2 starts the loop)."""

from artkit import audio_package

PATH = "challenges/PonyExpress_Theme"
FOLDER = "audio"


def build(definition):
    return audio_package("PonyExpress_Theme.mp3")
