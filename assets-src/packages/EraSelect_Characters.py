"""The era characters of the era-select screen, one clip per era named by the era id: an entrance
(frame 1 to the last frame before "blink") and a blink (from "blink" to the last frame). Each figure
stands on its origin."""

from artkit import Package, child, key, fill, end_fill, rect, circle, line, label_text

PATH = "screens/EraSelect_Characters"

CHARACTERS = [("earlyamerica", "VILLAGER", "#b5651d"), ("colonies", "COLONIST", "#2e7d32"),
              ("revolution", "MINUTEMAN", "#1f4e9c"), ("frontier", "PIONEER", "#8d6e63"),
              ("goldrush", "PROSPECTOR", "#d4a017"), ("f4a", "CITIZEN", "#c62828")]
# The name is written across the body and no wider than it.
BODY_W = 120
NAME_SIZE = 14
FRAMES = 40
BLINK = 30
RISEN = 15


def figure(pkg, era, name, colour):
    body = pkg.shape(f"{era}.body", [line(3, "#3a2410"), fill(colour), rect(-BODY_W / 2, -170, BODY_W, 110),
                                     end_fill(), fill("#5b3a1e"), rect(-44, -60, 34, 60), rect(10, -60, 34, 60),
                                     end_fill()])
    head = pkg.shape(f"{era}.head", [line(3, "#3a2410"), fill("#f1c9a0"), circle(0, -205, 34), end_fill()])
    eyes_open = pkg.shape(f"{era}.eyes", [fill("#3a2410"), circle(-12, -210, 5), circle(12, -210, 5), end_fill()])
    eyes_shut = pkg.shape(f"{era}.shut", [fill("#3a2410"), rect(-18, -211, 12, 3), rect(6, -211, 12, 3), end_fill()])
    label = label_text(pkg, f"{era}.name", name, size=NAME_SIZE, color="#ffffff", width=BODY_W, height=22)
    rise = [key(1, tween=True, y=60, alpha=0), key(RISEN, y=0, alpha=1)]
    return pkg.clip(f"Character.{era}", [
        child("", body, keys=rise), child("", head, keys=rise),
        # The eyes show once the figure has risen.
        child("", eyes_open, **{"from": RISEN, "to": BLINK - 1}),
        child("", eyes_shut, **{"from": BLINK, "to": BLINK + 5}),
        child("", eyes_open, **{"from": BLINK + 6, "to": FRAMES}),
        child("", label, x=-BODY_W / 2, y=-130, **{"from": RISEN, "to": FRAMES}),
    ], frames=FRAMES, labels={"blink": BLINK})


def build(definition):
    pkg = Package(frame_rate=60)
    pkg.root(pkg.clip("EraSelectCharacters", [child(era, figure(pkg, era, name, colour))
                                               for era, name, colour in CHARACTERS]))
    return pkg
