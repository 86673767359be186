"""The hooves of a galloping horse, looped: played by both rides while their rider runs, as a sound
package (frame 1 silent, entering frame 2 starts the loop)."""

from artkit import audio_package

PATH = "challenges/Haskwyn_GallopLoop"
FOLDER = "audio"


def build(definition):
    return audio_package("Haskwyn_GallopLoop.mp3")
