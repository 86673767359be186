"""The surf of the shore, which grows louder as the ship nears land; a looping sound package."""

from artkit import audio_package

PATH = "challenges/Beach_Ambience"
FOLDER = "audio"


def build(definition):
    return audio_package("Beach_Ambience.mp3")
