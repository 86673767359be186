"""The bell ride: a rider on a horse gallops through a town at night. Course units are the art's own
1136 x 768 layout; the code scales the whole course so the ground strip spans the screen.

Stacking, bottom first: the sky, clouds, far hills, back trees, the houses (dark windows, or lit after
a bell), bushes, the bells (hanging from ropes out of the sky, as high as a jump reaches), the rider,
the obstacles (a stone wall, a fence, a wooden cart), the road and the grass in front. The rider's
two circles (`objectiveCollision` high, at the rider's lantern; `obstacleCollision` low, at the
horse's chest) rise and fall with each jump's frames."""

import math

from artkit import Package, child, key, fill, end_fill, rect, round_rect, circle, ellipse, path, line, no_line, \
    label_text

PATH = "challenges/Haskwyn"
W, H = 1136, 768
GROUND_Y = 640
BELL_Y = 250          # the bells' circles: reached only at the top of a jump
RIDER_X, RIDER_Y = 260, 650
OBSTACLE_Y = 652

# The rider's frames (60 a second): each segment's first and last frame.
LABELS = {"run0_loop": 1, "run0_end": 2, "run1_loop": 3, "run1_end": 10, "run2_loop": 11, "run2_end": 18,
          "run3_loop": 19, "run3_end": 26, "jump_start": 27, "jump_loop": 38, "jump_end": 42,
          "land_to_run_end": 53, "idle": 54, "idle_end": 57, "crash": 58}
RIDER_FRAMES = 80
JUMP_HEIGHT = 260     # in the rider's units (shown at 0.8 of a course unit)


def rise(f):
    """How far the rider is off the ground on frame f."""
    if LABELS["jump_start"] <= f <= LABELS["jump_loop"]:
        t = (f - LABELS["jump_start"]) / (LABELS["jump_loop"] - LABELS["jump_start"])
        return JUMP_HEIGHT * (1 - (1 - t) ** 2)
    if LABELS["jump_loop"] < f < LABELS["jump_end"]:
        return JUMP_HEIGHT + 4 * math.sin((f - LABELS["jump_loop"]) * math.pi / 2)
    if LABELS["jump_end"] <= f <= LABELS["land_to_run_end"]:
        t = (f - LABELS["jump_end"]) / (LABELS["land_to_run_end"] - LABELS["jump_end"])
        return JUMP_HEIGHT * (1 - t * t)
    return 0


def gallop(f):
    """A stride's bob and leg swing on the running frames, 8 frames a stride."""
    if LABELS["run1_loop"] <= f <= LABELS["run3_end"]:
        phase = (f - LABELS["run1_loop"]) % 8 / 8 * 2 * math.pi
        return 6 * math.sin(phase), 28 * math.sin(phase)
    if LABELS["jump_start"] <= f <= LABELS["land_to_run_end"]:
        return 0, 35          # legs tucked in the air
    return 0, 0


def crash_t(f):
    return max(0.0, min(1.0, (f - LABELS["crash"]) / (RIDER_FRAMES - LABELS["crash"])))


def circle_clip(pkg, sid, r, colour):
    shape = pkg.shape(sid + ".circle", [fill(colour, 0.35), circle(0, 0, r), end_fill()])
    return pkg.clip(sid, [child("", shape)])


def rider(pkg):
    body = pkg.shape("rider.horse", [
        line(3, "#2a1608"), fill("#7a4a26"), ellipse(-95, -130, 190, 80), end_fill(),
        fill("#7a4a26"), path("M 60 -115 L 110 -175 L 140 -165 L 100 -100 Z"), end_fill(),
        fill("#5a3418"), path("M 112 -176 L 150 -160 L 146 -146 L 118 -150 Z"), end_fill(),
        fill("#2a1608"), path("M 100 -170 L 70 -120 L 60 -128 L 90 -176 Z"), end_fill(),
        fill("#2a1608"), path("M -95 -110 Q -140 -90 -130 -40 L -115 -45 Q -120 -85 -90 -100 Z"), end_fill()])
    leg = pkg.shape("rider.leg", [line(3, "#2a1608"), fill("#6a3c1c"), rect(-8, 0, 16, 72), end_fill(),
                                  fill("#1a0e04"), rect(-10, 64, 20, 10), end_fill()])
    man = pkg.shape("rider.man", [
        line(3, "#101828"), fill("#2f4f8f"), path("M -30 -135 L -20 -215 L 20 -215 L 28 -135 Z"), end_fill(),
        fill("#f0c8a0"), circle(0, -232, 18), end_fill(),
        fill("#101010"), path("M -30 -244 L 0 -262 L 30 -244 L 0 -250 Z"), end_fill(),
        fill("#2f4f8f"), path("M 15 -205 L 60 -245 L 68 -236 L 24 -195 Z"), end_fill()])
    lantern = pkg.shape("rider.lantern", [line(2, "#403010"), fill("#ffd24a"), rect(-10, -14, 20, 26), end_fill(),
                                          fill("#fff4b0", 0.5), circle(0, 0, 22), end_fill()])
    label = label_text(pkg, "rider.label", "RIDER", size=16, color="#ffe9b0", width=100, height=22)
    objective = circle_clip(pkg, "rider.objectiveCollision", 35, "#ffe060")
    obstacle = circle_clip(pkg, "rider.obstacleCollision", 45, "#ff6060")

    def keys(x0, y0, swing=0.0, spin=1.0, faller=False):
        out = []
        for f in range(1, RIDER_FRAMES + 1):
            bob, legs = gallop(f)
            y = y0 - rise(f) + bob
            x = x0
            rot = legs * swing
            c = crash_t(f)
            if c > 0:
                # The horse pitches forward and down; the rider is thrown ahead.
                rot = 70 * c * spin
                y = y0 + 40 * c
                if faller:
                    x = x0 + 160 * c
                    y = y0 - 80 * math.sin(c * math.pi) + 60 * c
            out.append(key(f, x=round(x, 2), y=round(y, 2), rotation=round(rot, 2)))
        return out

    return pkg.clip("Rider", [
        child("", leg, keys=keys(-60, -60, swing=1)),
        child("", leg, keys=keys(60, -60, swing=-1)),
        child("", body, keys=keys(0, 0, spin=0.4)),
        child("", man, keys=keys(0, 0, spin=0.5, faller=True)),
        child("", lantern, keys=keys(64, -240, spin=0.5, faller=True)),
        child("", label, keys=keys(-50, -122, spin=0.4)),
        child("objectiveCollision", objective, keys=keys(0, -230)),
        child("obstacleCollision", obstacle, keys=keys(0, -75)),
    ], frames=RIDER_FRAMES, labels=LABELS)


def bell(pkg, sid):
    rope = pkg.shape(sid + ".rope", [line(4, "#b8a070"), path("M 0 -260 L 0 -38")])
    plain = pkg.shape(sid + ".plain", [
        line(3, "#6a4a08"), fill("#e8b830"), path("M -34 22 Q -30 -36 0 -40 Q 30 -36 34 22 Z"), end_fill(),
        fill("#a07010"), circle(0, 26, 9), end_fill()])
    glow = pkg.shape(sid + ".glow", [fill("#7fc8ff", 0.55), circle(0, -6, 54), end_fill()])
    mark = label_text(pkg, sid + ".mark", "?", size=34, color="#1a3a8a", width=44, height=44)
    body = pkg.clip(sid + ".body", [
        child("", glow, **{"from": 2, "to": 2}),
        child("", plain),
        child("", mark, x=-22, y=-34, **{"from": 2, "to": 2}),
    ], frames=2, labels={"plain": 1, "factoid": 2})
    # The ring: the bell swings on its rope, wider first, then settles.
    swing = [key(f, rotation=round(22 * math.sin((f - 1) * math.pi / 6) * (1 - (f - 1) / 23), 2)) for f in range(1, 25)]
    col = circle_clip(pkg, sid + ".collision", 32, "#ffffff")
    return pkg.clip(sid, [
        child("", rope),
        child("bellBody", body, keys=swing),
        child("collision", col, visible=False),
    ], frames=24)


def obstacle(pkg, sid, draw, frames=1, labels=None, extra=()):
    shape = pkg.shape(sid + ".look", draw)
    col = circle_clip(pkg, sid + ".collision", 40, "#ff0000")
    return pkg.clip(sid, [child("", shape)] + list(extra) + [child("collision", col, y=-45, visible=False)],
                    frames=frames, labels=labels)


def stone_wall(pkg):
    # Its frames follow its distance to the rider: a warning glows up as it comes near.
    draw = [line(3, "#303030"), fill("#8a8a8a"), rect(-70, -90, 140, 92), end_fill(), line(2, "#505050")]
    for row in range(4):
        y = -90 + row * 23
        draw.append(path(f"M -70 {y} L 70 {y}"))
        for col in range(4):
            x = -70 + col * 40 + (20 if row % 2 else 0)
            if -70 < x < 70:
                draw.append(path(f"M {x} {y} L {x} {y + 23}"))
    warn = pkg.shape("stoneWall.warning", [fill("#ff4020"), path("M 0 -150 L 22 -112 L -22 -112 Z"), end_fill(),
                                           fill("#ffffff"), rect(-3, -140, 6, 16), rect(-3, -120, 6, 5),
                                           end_fill()])
    frames = 10
    extra = [child("", warn, keys=[key(f, alpha=round((f - 1) / (frames - 1), 2)) for f in range(1, frames + 1)])]
    label = label_text(pkg, "stoneWall.label", "WALL", size=18, color="#ffffff", width=100, height=24)
    extra.append(child("", label, x=-50, y=-60))
    return obstacle(pkg, "StoneWall", draw, frames=frames, extra=extra)


def fence(pkg):
    draw = [line(3, "#3a2008"), fill("#a0683a")] + [rect(x, -96, 14, 98) for x in (-60, -7, 46)] + \
           [rect(-70, -80, 140, 14), rect(-70, -44, 140, 14), end_fill()]
    label = label_text(pkg, "fence.label", "FENCE", size=16, color="#fff0d0", width=100, height=22)
    return obstacle(pkg, "Fence", draw, extra=[child("", label, x=-50, y=-30)])


def cart(pkg):
    draw = [line(3, "#3a2008"), fill("#8a5a2a"), rect(-72, -92, 144, 60), end_fill(),
            fill("#5a3a1a"), circle(-40, -22, 22), circle(40, -22, 22), end_fill(),
            line(2, "#3a2008"), path("M -72 -62 L 72 -62")]
    label = label_text(pkg, "cart.label", "CART", size=16, color="#fff0d0", width=100, height=22)
    return obstacle(pkg, "Cart", draw, extra=[child("", label, x=-50, y=-84)])


def house(pkg, sid, w, h, colour):
    walls = pkg.shape(sid + ".walls", [
        line(2, "#101018"), fill(colour), rect(-w / 2, -h, w, h), end_fill(),
        fill("#2a1a1a"), path(f"M {-w / 2 - 12} {-h} L 0 {-h - 60} L {w / 2 + 12} {-h} Z"), end_fill(),
        fill("#3a2a1a"), rect(-14, -50, 28, 50), end_fill()])
    windows = [rect(-w / 2 + 14, -h + 20, 26, 30), rect(w / 2 - 40, -h + 20, 26, 30)]
    dark = pkg.shape(sid + ".dark", [fill("#1a2030")] + windows + [end_fill()])
    lit = pkg.shape(sid + ".lit", [fill("#ffe27a")] + windows + [end_fill(),
                                   fill("#ffe27a", 0.25), ellipse(-w / 2 - 20, -h - 10, w + 40, h)] + [end_fill()])
    return pkg.clip(sid, [child("", walls), child("", dark, **{"from": 1, "to": 1}),
                          child("", lit, **{"from": 2, "to": 2})],
                    frames=2, labels={"lights_off": 1, "lights_on": 2})


def tiles(pkg):
    sky = pkg.shape("skyTile.look", [
        fill("#0a1030"), rect(0, 0, W, GROUND_Y), end_fill(),
        fill("#141c44"), rect(0, 360, W, GROUND_Y - 360), end_fill(),
        fill("#f4f0d0"), circle(880, 90, 40), end_fill(),
        fill("#0a1030"), circle(900, 80, 36), end_fill(),
        fill("#ffffff", 0.8)] + [circle(x, y, 2) for x, y in ((60, 40), (200, 120), (380, 60), (520, 160),
                                                                (700, 40), (1000, 150), (1090, 60), (300, 220))]
        + [end_fill()])
    back = pkg.shape("backgroundTile.look", [
        fill("#1a2440"), path(f"M 0 310 L 0 140 Q 150 60 300 130 Q 460 50 620 120 Q 800 40 960 110 "
                              f"Q 1060 70 {W} 140 L {W} 310 Z"), end_fill(),
        fill("#222c4a"), rect(0, 220, W, 90), end_fill(),
        fill("#101828"), path("M 520 220 L 540 60 L 560 220 Z"), end_fill()])
    ground = pkg.shape("groundTile.look", [
        fill("#3a5a2a"), rect(0, 0, W, 14), end_fill(),
        fill("#6a4a2a"), rect(0, 14, W, 114), end_fill(),
        fill("#7a5a3a")] + [ellipse(x, 40 + (x * 7) % 50, 60, 12) for x in range(0, W, 140)] + [end_fill()])
    return (pkg.clip("SkyTile", [child("", sky)]), pkg.clip("BackgroundTile", [child("", back)]),
            pkg.clip("GroundTile", [child("", ground)]))


def layer(pkg, sid, members):
    return pkg.clip(sid, [child(name, symbol) for name, symbol in members])


def build(definition):
    pkg = Package(frame_rate=60)
    sky, back, ground = tiles(pkg)
    cloud = pkg.clip("Cloud", [child("", pkg.shape("cloud.look", [
        fill("#3a4470", 0.8), ellipse(-90, -24, 180, 48), end_fill(), fill("#3a4470", 0.8), ellipse(-50, -50, 100, 60),
        end_fill()]))])
    tree = pkg.clip("BackTree", [child("", pkg.shape("backTree.look", [
        fill("#0e1a20"), rect(-8, -60, 16, 60), path("M -60 -50 L 0 -220 L 60 -50 Z"), end_fill()]))])
    bush = pkg.clip("Bush", [child("", pkg.shape("bush.look", [
        fill("#1a3020"), ellipse(-50, -40, 100, 50), end_fill(), fill("#1a3020"), ellipse(-20, -56, 60, 40),
        end_fill()]))])
    tuft = pkg.clip("Tuft", [child("", pkg.shape("tuft.look", [
        line(3, "#2a4a1a")] + [path(f"M {x} 0 L {x + 8} -34") for x in range(-30, 31, 12)] + [no_line()]))])
    icon = pkg.clip("BellIcon", [child("", pkg.shape("bellIcon.look", [
        line(2, "#6a4a08"), fill("#e8b830"), path("M -18 14 Q -16 -20 0 -22 Q 16 -20 18 14 Z"), end_fill(),
        fill("#a07010"), circle(0, 17, 5), end_fill()]))])
    chip = pkg.shape("woodBreak.chip", [line(2, "#3a2008"), fill("#c08850"), rect(-12, -5, 24, 10), end_fill()])
    chips = []
    for i in range(8):
        angle = -math.pi * (0.1 + 0.8 * i / 7)
        chips.append(child("", chip, keys=[
            key(1, tween=True, x=0, y=0, rotation=0, alpha=1),
            key(24, x=round(150 * math.cos(angle), 1), y=round(120 * math.sin(angle) + 60, 1),
                rotation=180 + 40 * i, alpha=0)]))
    wood_break = pkg.clip("WoodBreak", chips, frames=24)

    bell_symbol = bell(pkg, "Bell")
    pkg.root(pkg.clip("HaskwynRoot", [
        child("skyTile", sky),
        child("clouds", layer(pkg, "Clouds", [(f"cloud{i}", cloud) for i in range(3)])),
        child("backgroundTile", back, y=330),
        child("backTrees", layer(pkg, "BackTrees", [(f"tree{i}", tree) for i in range(4)]), y=600),
        child("homes", layer(pkg, "Homes", [("house0", house(pkg, "HouseA", 150, 120, "#5a4a6a")),
                                            ("house1", house(pkg, "HouseB", 120, 100, "#4a5a6a")),
                                            ("house2", house(pkg, "HouseC", 170, 130, "#6a5048"))]), y=GROUND_Y),
        child("midGround", layer(pkg, "MidGround", [(f"bush{i}", bush) for i in range(3)]), y=GROUND_Y + 6),
        child("objectives", layer(pkg, "Objectives", [("bell0", bell_symbol), ("bell1", bell_symbol)]),
              y=BELL_Y),
        child("haskwyn", rider(pkg), x=RIDER_X, y=RIDER_Y),
        child("obstacles", layer(pkg, "Obstacles", [("stoneWall", stone_wall(pkg)), ("fence", fence(pkg)),
                                                    ("cart", cart(pkg))]), y=OBSTACLE_Y),
        child("groundTile", ground, y=GROUND_Y),
        child("foreground", layer(pkg, "Foreground", [(f"tuft{i}", tuft) for i in range(4)]), y=H),
        child("woodBreak", wood_break),
        child("bellIcon", icon),
    ]))
    return pkg
