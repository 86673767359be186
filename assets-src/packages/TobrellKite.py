"""The kite in a storm: a dark sky over a treeline, the flyer at the bottom with the spool beside him,
the kite with its key, three storm clouds (each with its glow and its bolt), twelve pieces of debris
waiting off the left edge, the fact badge, the swipe's wind gust and the scoreboard's bolt icon.

Positions are in a layout 768 high; the code moves the flyer and the spool to the screen's bottom,
sets the treeline, the ground and the bushes on it, and centres the scene by the sky's width. The
bolts end above the kite resting on its lowest line (0.6 of the screen's height, less its 15 px
wobble) on every screen at least 600 high, so a kite left alone is never struck."""

from artkit import (Package, child, key, fill, end_fill, rect, round_rect, circle, ellipse, path, line,
                    no_line, label_text)

PATH = "challenges/TobrellKite"
# The sky's width centres the scene; no other number of the package is this one.
BG_WIDTH = 1602
BG_HEIGHT = 900
H = 768
MID = BG_WIDTH / 2
KITE_START = (MID, 250)
FLYER_X = MID - 180
FLOOR_Y = H - 28
# The bolt hangs from its origin; the glow's bottom sits this far below the cloud's origin.
GLOW_BOTTOM = 120
BOLT_LENGTH = 150
DEBRIS_START_X = -80

INK = "#1b1b24"


def sky(pkg):
    bands = [("#1d2233", 0), ("#262d42", 140), ("#313a52", 280), ("#3d4761", 420), ("#4b5670", 560)]
    draw = []
    for colour, top in bands:
        draw += [fill(colour), rect(0, top, BG_WIDTH, BG_HEIGHT - top), end_fill()]
    return pkg.clip("Kite.bg", [child("", pkg.shape("Kite.bg.shape", draw))])


def trees(pkg):
    draw = [fill("#17261c"), path("M 0 200 L 0 90 Q 120 40 240 80 Q 360 20 500 70 Q 640 30 780 75 "
                                  "Q 920 25 1060 70 Q 1200 35 1340 80 Q 1480 40 1602 70 L 1602 200 Z"),
            end_fill(), fill("#101c14")]
    for x in range(30, BG_WIDTH, 140):
        draw.append(path(f"M {x} 200 L {x + 35} 60 L {x + 70} 200 Z"))
    draw.append(end_fill())
    return pkg.clip("Kite.trees", [child("", pkg.shape("Kite.trees.shape", draw))])


def tumblewick(pkg):
    draw = [fill("#3c5a2e"), rect(0, 0, BG_WIDTH, 70), end_fill(),
            fill("#4d6f3a"), ellipse(100, 8, 500, 30), ellipse(900, 12, 600, 26), end_fill()]
    return pkg.clip("Kite.tumblewick", [child("", pkg.shape("Kite.tumblewick.shape", draw))])


def vignette(pkg):
    draw = [fill("#000000", 0.25), rect(0, 0, BG_WIDTH, 20), end_fill()]
    return pkg.clip("Kite.vignette", [child("", pkg.shape("Kite.vignette.shape", draw))])


def bush(pkg, i):
    leaves = pkg.shape(f"Kite.bush{i}.shape", [line(2, "#1e3318"), fill("#2f5a26"), ellipse(0, 10, 90, 50),
                                              ellipse(30, 0, 80, 55), end_fill()])
    # Swaying in the storm: a short loop of leaning frames.
    return pkg.clip(f"Kite.bush{i}", [child("", leaves, keys=[key(1, tween=True, rotation=0),
                                                              key(30, tween=True, rotation=-4),
                                                              key(60, rotation=0)])], frames=60)


def flyer(pkg):
    body = pkg.shape("Pim.body", [
        line(3, INK), fill("#6b4a2b"), rect(-22, -110, 44, 70), end_fill(),   # coat
        fill("#3a2a1c"), rect(-20, -40, 16, 40), rect(4, -40, 16, 40), end_fill(),  # legs
        fill("#e9c29a"), circle(0, -132, 20), end_fill(),  # head
        fill("#222222"), rect(-24, -156, 48, 10), rect(-14, -172, 28, 18), end_fill()])  # hat
    name = label_text(pkg, "Pim.label", "flyer", size=14, color="#f3e6cf", width=80, height=20)
    anim = pkg.clip("Pim.anim", [child("", body, keys=[key(1, tween=True, y=0), key(20, tween=True, y=-3),
                                                       key(40, y=0)]),
                                 child("", name, x=-40, y=-96)], frames=40)
    bones = pkg.shape("Pim.bones", [
        fill("#ffff66", 0.35), circle(0, -90, 90), end_fill(),
        line(4, "#ffffff"), path("M 0 -112 L 0 -44 M -18 -96 L 18 -96 M -16 -84 L 16 -84 M -14 -72 L 14 -72 "
                                 "M 0 -44 L -12 0 M 0 -44 L 12 0"), no_line(),
        fill("#ffffff"), circle(0, -132, 18), end_fill(), fill(INK), circle(-7, -134, 4), circle(7, -134, 4),
        end_fill()])
    skeleton = pkg.clip("Pim.skeleton", [child("", bones)])
    marker = pkg.clip("Pim.marker", [child("", pkg.shape("Pim.marker.shape", [fill("#ff00ff"), circle(0, 0, 3),
                                                                              end_fill()]))])
    hand = pkg.shape("Pim.hand", [line(2, INK), fill("#e9c29a"), circle(0, 0, 7), end_fill()])
    forearm = pkg.clip("Pim.forearm", [child("", hand), child("kiteAnchor", marker, x=2, y=-4),
                                       child("kiteAnchor2", marker, x=-2, y=5)])
    # At rotation 0 the arm reaches up and right; the game turns it about the shoulder towards the kite.
    sleeve = pkg.shape("Pim.sleeve", [line(10, "#6b4a2b"), path("M 0 0 L 26 -65"), no_line()])
    arm = pkg.clip("Pim.arm", [child("", sleeve), child("forearm", forearm, x=26, y=-65)])
    return pkg.clip("Kite.pim", [child("pimAnim", anim), child("skeleton", skeleton),
                                 child("arm", arm, x=14, y=-100)])


def spool(pkg):
    reel = pkg.shape("Spool.reel", [line(2, INK), fill("#a0703e"), round_rect(-22, -30, 44, 30, 6), end_fill(),
                                    fill("#e8e2d0"), rect(-14, -26, 28, 22), end_fill()])
    name = label_text(pkg, "Spool.label", "spool", size=12, color="#f3e6cf", width=60, height=18)
    marker = pkg.clip("Spool.marker", [child("", pkg.shape("Spool.marker.shape", [fill("#ff00ff"),
                                                                                  circle(0, 0, 3), end_fill()]))])
    return pkg.clip("Kite.spool", [child("", reel), child("", name, x=-30, y=2),
                                   child("stringAnchor", marker, x=0, y=-26)])


def kite(pkg):
    sail = pkg.shape("Kite.sail", [
        line(3, "#5a1010"), fill("#d83a2e"), path("M 0 -55 L 40 0 L 0 55 L -40 0 Z"), end_fill(),
        fill("#f2c230"), path("M 0 -55 L 40 0 L 0 0 Z"), path("M 0 55 L -40 0 L 0 0 Z"), end_fill(),
        line(2, "#5a1010"), path("M 0 -55 L 0 55 M -40 0 L 40 0"),
        line(2, "#f4f1e6"), path("M 0 55 Q 12 70 0 82 Q -12 96 0 108"), no_line()])
    name = label_text(pkg, "Kite.label", "kite", size=14, color="#ffffff", width=60, height=20)
    marker = pkg.clip("Kite.anchor", [child("", pkg.shape("Kite.anchor.shape", [fill("#ff00ff"),
                                                                                circle(0, 0, 3), end_fill()]))])
    return pkg.clip("Kite.kite", [child("", sail), child("", name, x=-30, y=-12),
                                  child("keyAnchor", marker, x=0, y=108)])


def key_clip(pkg):
    look = pkg.shape("Key.look", [line(3, "#6e5514"), fill("#e2b93b"), circle(0, 7, 7), end_fill(),
                                  no_line(), fill("#e2b93b"), rect(-2, 13, 5, 28), rect(3, 32, 8, 4),
                                  rect(3, 38, 6, 3), end_fill()])
    return pkg.clip("Kite.key", [child("", look)])


def cloud(pkg, i, width):
    def puffs(colour, alpha, grow):
        # Each puff filled on its own, so their overlaps stay filled.
        shapes = [ellipse(-grow, 30 - grow, width * 0.45 + 2 * grow, 70 + 2 * grow),
                  ellipse(width * 0.25 - grow, -grow, width * 0.5 + 2 * grow, 90 + 2 * grow),
                  ellipse(width * 0.55 - grow, 25 - grow, width * 0.45 + 2 * grow, 75 + 2 * grow),
                  rect(width * 0.1, 50, width * 0.8, 50)]
        return [cmd for shape in shapes for cmd in (fill(colour, alpha), shape, end_fill())]

    idle = pkg.clip(f"Cloud{i}.idle", [child("", pkg.shape(f"Cloud{i}.idle.shape", puffs("#5b6275", 1, 0)))])
    glow = pkg.clip(f"Cloud{i}.strike", [child("", pkg.shape(f"Cloud{i}.strike.shape",
                                                             puffs("#fff6b0", 0.8, 10)))])
    bolt = pkg.clip(f"Cloud{i}.lightning", [child("", pkg.shape(f"Cloud{i}.bolt", [
        line(2, "#fff9d6"), fill("#ffe033"),
        path(f"M -8 0 L 14 0 L 4 {BOLT_LENGTH * 0.4} L 18 {BOLT_LENGTH * 0.4} L -6 {BOLT_LENGTH} "
             f"L 0 {BOLT_LENGTH * 0.55} L -14 {BOLT_LENGTH * 0.55} Z"), end_fill()]))])
    name = label_text(pkg, f"Cloud{i}.label", "storm cloud", size=16, color="#d9def0", width=width, height=22)
    return pkg.clip(f"Kite.cloud{i}", [child("idle", idle), child("strike", glow),
                                        child("lightning", bolt, x=width / 2, y=GLOW_BOTTOM - 20, alpha=0),
                                        child("", name, x=0, y=52)])


DEBRIS_LOOKS = [
    ("leaf", "#c8862a", lambda: [path("M -18 0 Q 0 -16 18 0 Q 0 16 -18 0 Z")]),
    ("hat", "#3a2e26", lambda: [rect(-20, 2, 40, 6), rect(-11, -14, 22, 16)]),
    ("bucket", "#7d8a96", lambda: [path("M -14 -14 L 14 -14 L 10 14 L -10 14 Z")]),
    ("plank", "#a8773f", lambda: [rect(-26, -6, 52, 12)]),
]


def debris(pkg, i):
    label, colour, draw = DEBRIS_LOOKS[i]
    look = pkg.shape(f"Debris{i}.look", [line(2, INK), fill(colour)] + draw() + [end_fill()])
    text = label_text(pkg, f"Debris{i}.label", label, size=10, color="#ffffff", width=50, height=14)
    return pkg.clip(f"Kite.debris{i}", [child("", look), child("", text, x=-25, y=-7)])


def factoid(pkg):
    coin = pkg.shape("Factoid.coin", [line(4, "#ffffff"), fill("#2f6fd0"), circle(0, 0, 32), end_fill()])
    mark = label_text(pkg, "Factoid.mark", "?", size=34, color="#ffffff", width=60, height=46)
    caption = label_text(pkg, "Factoid.caption", "fact", size=12, color="#ffffff", width=60, height=16)
    return pkg.clip("Kite.factoid", [child("", coin), child("", mark, x=-30, y=-28),
                                     child("", caption, x=-30, y=12)])


def wind_gust(pkg):
    draw = [line(5, "#ffffff", 0.9), path("M -100 -14 Q -30 -30 40 -14 Q 80 -6 100 -18"),
            path("M -80 10 Q -10 -4 60 10"), path("M -60 30 Q 0 20 50 30"), no_line()]
    return pkg.clip("Kite.windGust", [child("", pkg.shape("Kite.windGust.shape", draw))])


def score_icon(pkg):
    bolt = pkg.shape("ScoreIcon.bolt", [line(2, "#7a5a00"), fill("#ffe033"),
                                        path("M 4 0 L 26 0 L 16 18 L 28 18 L 6 46 L 11 26 L 0 26 Z"), end_fill()])
    return pkg.clip("Kite.score_icon", [child("", bolt)])


def build(definition):
    pkg = Package(frame_rate=60)
    debris_clips = [debris(pkg, i) for i in range(4)]
    pieces = []
    # Twelve pieces besides the badge, waiting off the left edge at heights across the sky.
    for n in range(12):
        pieces.append(child(f"debris_{n % 4}", debris_clips[n % 4], x=DEBRIS_START_X, y=130 + (n * 67) % 330))
    pkg.root(pkg.clip("TobrellKiteRoot", [
        child("bg", sky(pkg)),
        child("trees", trees(pkg), x=0, y=H - 200),
        child("tumblewick", tumblewick(pkg), x=0, y=H - 70),
        child("bgVignette", vignette(pkg), x=0, y=H - 20),
        child("cloud_0", cloud(pkg, 0, 320), x=0, y=20),
        child("cloud_1", cloud(pkg, 1, 280), x=400, y=40),
        child("cloud_2", cloud(pkg, 2, 340), x=800, y=10),
    ] + pieces + [
        child("factoid", factoid(pkg), x=DEBRIS_START_X, y=300),
        child("spool", spool(pkg), x=FLYER_X - 60, y=FLOOR_Y),
        child("pim", flyer(pkg), x=FLYER_X, y=FLOOR_Y),
        child("bush_0", bush(pkg, 0), x=FLYER_X - 260, y=H - 70),
        child("bush_1", bush(pkg, 1), x=FLYER_X + 320, y=H - 70),
        child("bush_2", bush(pkg, 2), x=FLYER_X + 620, y=H - 70),
        child("windGust", wind_gust(pkg), x=MID, y=300),
        child("kite", kite(pkg), x=KITE_START[0], y=KITE_START[1]),
        child("key", key_clip(pkg), x=KITE_START[0], y=KITE_START[1] + 108),
        child("score_icon", score_icon(pkg)),
    ]))
    return pkg
