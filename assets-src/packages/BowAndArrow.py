"""The archery game: an archer on a cliff at the left, a chasm with a waterfall, and far to the right
a stepped rock ledge with a log, a hide, a pumpkin and a did-you-know board on its steps. Art units
are those of the 1136 x 768 design layout; the game moves the ledge and the four targets 1500 units
to the right, so they are drawn here where they stand before that move. Each target's "targetHitArea"
is centred on the target's middle height, so a strike there scores most."""

from artkit import (Package, child, key, fill, end_fill, rect, round_rect, circle, ellipse, path,
                    line, no_line, label_text)

PATH = "challenges/BowAndArrow"

# How far the game moves the ledge and the targets to the right.
LEDGE_DISTANCE = 1500
# The archer's feet and the cliff top.
ARCHER_X, GROUND_Y = 220, 640
# Frames of "upper": fully drawn on 1, at rest on REST, the shot from RELEASE to the last frame.
REST, RELEASE, UPPER_FRAMES = 30, 31, 40
# Grip distance along the aim line (from the shoulder) at full draw and at rest; the bow sits at BOW.
GRIP_FULL, GRIP_REST, BOW = -40, 20, 70
# The ledge's steps after the move: (left, right, top).
STEPS = [(2100, 2400, 720), (2400, 2700, 570), (2700, 3000, 390), (3000, 3400, 300)]
LEDGE_X = STEPS[0][0] - LEDGE_DISTANCE


def polygon(points):
    return path("M " + " L ".join(f"{x} {y}" for x, y in points) + " Z")


def labelled(pkg, sid, text, width, size=18, color="#ffffff", y=0):
    t = label_text(pkg, sid, text, size=size, color=color, width=width)
    return child("", t, x=-width / 2, y=y - round(size * 1.4) / 2)


def background(pkg):
    sky = pkg.shape("bg.sky", [fill("#9fd3f0"), rect(-300, -400, 2200, 700), fill("#bfe3f5"),
                               rect(-300, 300, 2200, 400), fill("#7fa86a"), rect(-300, 700, 2200, 400),
                               end_fill()])
    sun = pkg.shape("bg.sun", [fill("#ffe27a"), circle(0, 0, 60), end_fill()])
    hills = pkg.shape("bg.mountains", [fill("#8aa7b8"), polygon(
        [(-300, 700), (-100, 380), (150, 560), (420, 300), (700, 520), (980, 260), (1250, 500),
         (1500, 330), (1900, 560), (1900, 700)]), end_fill()])
    return pkg.clip("Background", [child("", sky), child("", hills), child("", sun, x=900, y=120)])


def tree(pkg, sid, height, crown, trunk="#6b4423"):
    return pkg.shape(sid, [fill(trunk), rect(-8, -height * 0.4, 16, height * 0.4), fill(crown),
                           polygon([(-height * 0.22, -height * 0.3), (0, -height), (height * 0.22, -height * 0.3)]),
                           end_fill()])


def tree_row(pkg, sid, xs, height, crown, base_y):
    look = tree(pkg, sid + ".tree", height, crown)
    return pkg.clip(sid, [child("", look, x=x, y=base_y + (i % 3) * 12) for i, x in enumerate(xs)])


def waterfall(pkg):
    # The chasm's waterfall, near the archer: the game pans its sound with the camera.
    fall = pkg.shape("trees.waterfall", [
        fill("#5c8fc4"), rect(0, 0, 110, 1000), fill("#dff2ff", 0.8), rect(14, 0, 8, 1000),
        rect(48, 0, 10, 1000), rect(84, 0, 6, 1000), fill("#ffffff", 0.9), ellipse(-40, 960, 190, 80),
        end_fill()])
    return fall


def trees(pkg):
    row = [child("", tree(pkg, f"trees.t{i}", 260 + (i % 3) * 40, "#2f6b3a"), x=x, y=700 + (i % 2) * 20)
           for i, x in enumerate(range(-200, 2800, 230))]
    return pkg.clip("Trees", [child("", waterfall(pkg), x=760, y=380)] + row)


def foreground(pkg):
    bush = pkg.shape("fg.bush", [fill("#24522c"), ellipse(-90, -70, 180, 110), ellipse(-30, -110, 130, 120),
                                 end_fill()])
    grass = pkg.shape("fg.grass", [fill("#3d7a35"), polygon(
        [(-60, 0), (-45, -70), (-30, 0), (-10, -90), (5, 0), (25, -60), (40, 0)]), end_fill()])
    items = []
    for i, x in enumerate(range(-300, 5200, 420)):
        items.append(child("", bush if i % 2 == 0 else grass, x=x, y=800 + (i % 3) * 10))
    return pkg.clip("Foreground", items)


def target(pkg, name, look, hit_draw):
    hit = pkg.shape(name + ".hit", [fill("#ff00ff", 0.4)] + hit_draw + [end_fill()])
    return pkg.clip("Target." + name, look + [child("targetHitArea", hit)])


def targets(pkg):
    log_face = pkg.shape("log.face", [
        line(3, "#3a2410"), fill("#8b5a2b"), rect(-45, -80, 90, 160), no_line(), fill("#c8955a"),
        ellipse(-38, -44, 76, 88), fill("#8b5a2b"), ellipse(-26, -30, 52, 60), fill("#c8955a"),
        ellipse(-14, -16, 28, 32), fill("#c8372d"), circle(0, 0, 6), end_fill()])
    hide_face = pkg.shape("hide.face", [
        line(4, "#5a3a1a"), path("M -70 -95 L 70 -95 M -70 95 L 70 95 M -62 -100 L -62 100 M 62 -100 L 62 100"),
        line(2, "#5a3a1a"), fill("#e3c08a"),
        path("M -55 -85 Q 0 -70 55 -85 Q 45 0 55 85 Q 0 70 -55 85 Q -45 0 -55 -85 Z"),
        fill("#c8372d"), circle(0, 0, 12), end_fill()])
    pumpkin_face = pkg.shape("pumpkin.face", [
        line(2, "#8a3c06"), fill("#f08a24"), ellipse(-60, -55, 120, 115), ellipse(-30, -58, 60, 118),
        no_line(), fill("#3b7a2a"), rect(-6, -72, 12, 20), end_fill()])
    board_face = pkg.shape("factoid.face", [
        line(3, "#3a2410"), fill("#f4e3c1"), rect(-50, -80, 100, 160), no_line(), fill("#3b7dd8"),
        circle(0, -10, 34), end_fill()])
    board_q = labelled(pkg, "factoid.q", "?", 60, size=40, y=-12)
    board_text = labelled(pkg, "factoid.label", "D.Y.K.", 100, size=16, color="#3a2410", y=50)
    log_text = labelled(pkg, "log.label", "LOG", 90, size=16, y=66)
    hide_text = labelled(pkg, "hide.label", "HIDE", 110, size=16, color="#5a3a1a", y=60)
    pumpkin_text = labelled(pkg, "pumpkin.label", "PUMPKIN", 120, size=16, y=30)
    return [
        ("targetLog", target(pkg, "log", [child("", log_face), log_text], [rect(-45, -80, 90, 160)]),
         2250, 640),
        ("targetHide", target(pkg, "hide", [child("", hide_face), hide_text], [rect(-60, -90, 120, 180)]),
         2550, 480),
        ("targetPumpkin", target(pkg, "pumpkin", [child("", pumpkin_face), pumpkin_text],
                                 [ellipse(-60, -60, 120, 120)]), 2850, 330),
        ("targetFactoid", target(pkg, "factoid", [child("", board_face), board_q, board_text],
                                 [rect(-50, -80, 100, 160)]), 3150, 220),
    ]


def ledge(pkg):
    # In the ledge's own units: its origin is the left end of the lowest step.
    def local(points):
        return [(x - STEPS[0][0], y) for x, y in points]

    outline = [(STEPS[0][0], 1800)]
    for left, right, top in STEPS:
        outline += [(left, top), (right, top)]
    outline.append((STEPS[-1][1], 1800))
    rock = pkg.shape("ledge.rock", [line(3, "#4a3b2a"), fill("#9a8468"), polygon(local(outline)), end_fill()])
    # The ground in front of the archer stops arrows too, so a weak shot sticks where it falls.
    cliff = [(-600, GROUND_Y), (650, GROUND_Y), (650, 1800), (-600, 1800)]
    hit = pkg.shape("ledge.hit", [fill("#ff00ff", 0.4), polygon(local(outline)), polygon(local(cliff)),
                                  end_fill()])
    dyk_disc = pkg.shape("dyk.disc", [line(3, "#ffffff"), fill("#3b7dd8"), circle(0, 0, 30), end_fill()])
    dyk = pkg.clip("Ledge.dyk", [child("", dyk_disc), labelled(pkg, "dyk.q", "?", 60, size=36)])
    return pkg.clip("Ledge", [child("", rock), child("ledgeHitArea", hit),
                              child("dyk", dyk, x=3150 - STEPS[0][0], y=70)])


def cliff(pkg):
    return pkg.shape("mid.cliff", [
        line(3, "#3a2a1a"), fill("#7a5a3a"), polygon([(-600, GROUND_Y), (650, GROUND_Y), (650, 1900),
                                                      (-600, 1900)]),
        no_line(), fill("#4f8a3a"), rect(-600, GROUND_Y - 10, 1250, 16), fill("#2d5f8a"),
        rect(650, 1500, 1450, 400), end_fill()])


def platform(pkg):
    # A post with a pennant that flutters by itself.
    post = pkg.shape("platform.post", [fill("#6b4423"), rect(-6, -200, 12, 200), end_fill()])
    flag = pkg.shape("platform.flag", [fill("#c8372d"), polygon([(0, 0), (70, 18), (0, 36)]), end_fill()])
    return pkg.clip("Platform", [child("", post), child("", flag, keys=[
        key(1, tween=True, x=6, y=-200, scaleX=1, skewY=0), key(15, tween=True, scaleX=0.8, skewY=8),
        key(30, tween=True, scaleX=1, skewY=0), key(45, tween=True, scaleX=0.85, skewY=-6),
        key(60, scaleX=1, skewY=0)])], frames=60)


def marker(pkg, sid, color):
    return pkg.clip(sid, [child("", pkg.shape(sid + ".dot", [fill(color, 0.0), circle(0, 0, 2), end_fill()]))])


def upper(pkg):
    """The drawing archer. Its arms and bow are drawn along the aim line, which points up and to the
    right at 45 degrees when "upper" is not turned."""
    bow = pkg.shape("upper.bow", [line(4, "#c68a5a"), path(f"M 0 0 L {BOW} 0"), line(6, "#6b3a1a"),
                                  path(f"M {BOW} -55 Q {BOW + 30} 0 {BOW} 55"), no_line(),
                                  fill("#c68a5a"), circle(BOW, 0, 7), end_fill()])
    body = pkg.clip("Upper.body", [child("", bow), child("arrowAim", marker(pkg, "Upper.arrowAim", "#00ff00"),
                                                         x=BOW, y=0)])
    hand = pkg.shape("upper.hand", [line(4, "#c68a5a"), path("M 0 0 L -30 22"), no_line(), fill("#c68a5a"),
                                    circle(0, 0, 8), end_fill()])
    forearm = pkg.clip("Upper.forearm", [child("", hand), child("arrowGrip", marker(pkg, "Upper.arrowGrip",
                                                                                  "#ff0000"))])
    string = pkg.shape("upper.string", [fill("#f4f0e0"), polygon([(0, -55), (-1, -1), (-1, 1), (0, -52)]),
                                        polygon([(0, 55), (-1, 1), (-1, -1), (0, 52)]), end_fill()])
    diag = 0.70710678

    def along(g, frame, tween=True):
        return key(frame, tween=tween, x=round(g * diag, 3), y=round(-g * diag, 3), rotation=-45)

    def pull(frame, g, tween=True):
        return key(frame, tween=tween, x=round(BOW * diag, 3), y=round(-BOW * diag, 3), rotation=-45,
                   scaleX=max(1, BOW - g))

    return pkg.clip("Upper", [
        child("string", string, keys=[pull(1, GRIP_FULL), pull(REST, GRIP_REST, False),
                                      pull(RELEASE, BOW - 1, False), pull(UPPER_FRAMES, BOW - 1, False)]),
        child("body", body, x=0, y=0, rotation=-45),
        child("forearm", forearm, keys=[along(GRIP_FULL, 1), along(GRIP_REST, REST, False),
                                        along(GRIP_FULL - 15, RELEASE), along(GRIP_FULL + 10, UPPER_FRAMES, False)]),
    ], frames=UPPER_FRAMES, labels={"draw": 1, "release": RELEASE})


def archer(pkg):
    legs = pkg.shape("archer.legs", [fill("#7a4a2a"), polygon([(-18, 0), (-8, -70), (8, -70), (18, 0), (8, 0),
                                                               (0, -45), (-8, 0)]), end_fill()])
    torso = pkg.shape("archer.torso", [fill("#b5653a"), round_rect(-16, -130, 32, 66, 10), fill("#8a4a2a"),
                                       rect(-18, -74, 36, 10), end_fill()])
    head = pkg.shape("archer.head", [fill("#b5653a"), circle(0, -150, 18), fill("#1e1e1e"),
                                     rect(-19, -168, 38, 12), fill("#c8372d"), rect(-19, -160, 38, 5),
                                     fill("#f4f0e0"), polygon([(8, -166), (20, -205), (16, -166)]), end_fill()])
    hit = pkg.shape("archer.hit", [fill("#ff00ff", 0.3), rect(-70, -215, 150, 215), end_fill()])
    hint_arrow = pkg.shape("aim.hint", [fill("#ffffff", 0.85), polygon(
        [(0, 0), (-60, 34), (-52, 14), (-120, 14), (-120, -14), (-52, -14), (-60, -34)]), end_fill()])
    hint = pkg.clip("Archer.aimAssist", [child("", hint_arrow, keys=[
        key(1, tween=True, alpha=0, x=-20, y=0, rotation=200),
        key(20, alpha=0.55, x=-60, y=20, rotation=200)])], frames=20)
    return pkg.clip("Archer", [
        child("", legs), child("", torso),
        child("upper", upper(pkg), x=0, y=-110),
        child("", head),
        child("archerHitArea", hit),
        child("aimAssist", hint, x=-40, y=-110),
    ])


def arrow(pkg):
    # Drawn pointing up with its tip at the origin; its length is the bottom of its bounds.
    head = pkg.shape("arrow.head", [fill("#7a7a7a"), polygon([(0, 0), (-6, 16), (6, 16)]), end_fill()])
    shaft = pkg.shape("arrow.shaft", [fill("#a0703a"), rect(-1.5, 15, 3, 85), fill("#e8e0d0"),
                                      polygon([(-1.5, 88), (-7, 110), (-1.5, 104)]),
                                      polygon([(1.5, 88), (7, 110), (1.5, 104)]), end_fill()])
    return pkg.clip("Arrow", [child("head", head), child("shaft", shaft)])


def midground(pkg):
    kids = [child("", cliff(pkg)), child("ledge", ledge(pkg), x=LEDGE_X, y=0)]
    for name, clip, x, y in targets(pkg):
        kids.append(child(name, clip, x=x - LEDGE_DISTANCE, y=y))
    kids += [
        child("platform", platform(pkg), x=ARCHER_X - 110, y=GROUND_Y),
        child("archer", archer(pkg), x=ARCHER_X, y=GROUND_Y),
        child("arrow", arrow(pkg), x=ARCHER_X + 60, y=GROUND_Y - 60),
    ]
    return pkg.clip("Midground", kids)


def build(definition):
    pkg = Package()
    dot_green = pkg.clip("DotGreen", [child("", pkg.shape("dotGreen.shape", [
        line(1, "#1e5a1e"), fill("#6bd86b"), circle(0, 0, 7), end_fill()]))])
    dot_pink = pkg.clip("DotPink", [child("", pkg.shape("dotPink.shape", [
        fill("#ff8fc8"), circle(0, 0, 6), end_fill()]))])
    icon = pkg.clip("ScoreboardIcon", [child("", pkg.shape("icon.arrow", [
        line(4, "#6b3a1a"), path("M -26 0 L 22 0"), no_line(), fill("#7a7a7a"),
        polygon([(30, 0), (16, -9), (16, 9)]), fill("#e8e0d0"), polygon([(-26, 0), (-34, -10), (-18, 0)]),
        polygon([(-26, 0), (-34, 10), (-18, 0)]), end_fill()]))])
    root = pkg.clip("Root", [
        child("background", background(pkg)),
        child("treesDistant", tree_row(pkg, "TreesDistant", range(-250, 2400, 170), 200, "#5d8f6a", 640)),
        child("trees", trees(pkg)),
        child("midground", midground(pkg)),
        child("foreground", foreground(pkg)),
        child("dotGreen", dot_green, x=0, y=0),
        child("dotPink", dot_pink, x=0, y=0),
        child("scoreboard_icon", icon, x=0, y=0),
    ])
    pkg.root(root)
    return pkg
