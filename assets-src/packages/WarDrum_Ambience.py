"""The looping ambience of the early-America drum and tomahawk games: a sound package whose root clip
starts the loop on entering frame 2."""

from artkit import audio_package

PATH = "challenges/WarDrum_Ambience"
FOLDER = "audio"


def build(definition):
    return audio_package("WarDrum_Ambience.mp3")
