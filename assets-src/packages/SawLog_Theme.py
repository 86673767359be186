"""The log-sawing game's looping theme: a sound package whose root clip starts the loop on entering
frame 2."""

from artkit import audio_package

PATH = "challenges/SawLog_Theme"
FOLDER = "audio"


def build(definition):
    return audio_package("SawLog_Theme.mp3")
