"""The looping ambience of the early-America drum and tomahawk games: a sound package whose root clip
starts the loop on entering frame 2. Its silent first frame is also labelled "stop", where the drum
game leaves it when it is disposed."""

from artkit import Package

PATH = "challenges/WarDrum_Ambience"
FOLDER = "audio"


def build(definition):
    pkg = Package(60)
    pkg.root(pkg.clip("Root", frames=3, labels={"stop": 1},
                      sounds=[{"frame": 2, "file": "WarDrum_Ambience.mp3", "loops": 999}]))
    return pkg
