"""A night in town, crickets and a far wind: the bell ride's looping ambience, as a sound package
(frame 1 silent, entering frame 2 starts the loop)."""

from artkit import audio_package

PATH = "challenges/Ambience_Night"
FOLDER = "audio"


def build(definition):
    return audio_package("Ambience_Night.mp3")
