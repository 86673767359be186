"""The opening credits: the brand's and the maker's logo animations, each drawn about the screen's
middle and played from its first frame to its last."""

from artkit import Package, child, key, labelled_box, label_text

PATH = "screens/Credits"
FRAMES = 90


def logo(pkg, sid, name, line_text, colour):
    box = labelled_box(pkg, sid + ".box", 520, 180, colour, name, x=-260, y=-90, corner=40, size=64)
    words = label_text(pkg, sid + ".line", line_text, size=24, width=520)
    return pkg.clip(sid, [child("logo", box, keys=[key(1, tween=True, scale=0.6, alpha=0), key(30, scale=1, alpha=1),
                                                   key(FRAMES, scale=1.05, alpha=1)]),
                          child("line", words, keys=[key(1, x=-260, y=110, alpha=0), key(40, tween=True, x=-260, y=110, alpha=0),
                                                     key(60, x=-260, y=110, alpha=1)])],
                    frames=FRAMES)


def build(definition):
    pkg = Package(frame_rate=60)
    pkg.root(pkg.clip("CreditsRoot", [child("orbisk", logo(pkg, "Orbisk", "ORBISK", "presents", "#1565c0")),
                                      child("mornwell", logo(pkg, "Mornwell", "MORNWELL", "made this game",
                                                             "#b5651d"))]))
    return pkg
