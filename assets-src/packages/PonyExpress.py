"""The mail ride: a rider with a mail bag gallops across the desert to the next station. Course units
are the art's own 1136 x 768 layout; the code scales the whole course so the ground strip spans the
screen.

Stacking, bottom first: the sky, a sun and clouds, far mesas, nearer buttes, cacti, the fact marker
(a floating letter marked "?"), the sandy ground, bushes, the obstacles (a rattlesnake, a fence and a
rock), the rider, and tumbleweeds in front. The station waits off the course until the end: an adobe
house with its sign, and a hitching post (`postFront`) that stands in front of the rider. The rider's
two circles rise and fall with each jump's frames; the crash is long, so each fall costs time."""

import math

from artkit import Package, child, key, fill, end_fill, rect, circle, ellipse, path, line, no_line, label_text

PATH = "challenges/PonyExpress"
W, H = 1136, 768
GROUND_Y = 640
RIDER_X, RIDER_Y = 260, 650
OBSTACLE_Y = 652

# The rider's frames (60 a second): each segment's first and last frame. The crash lasts 1.5 s.
LABELS = {"run0_loop": 1, "run0_end": 2, "run1_loop": 3, "run1_end": 10, "run2_loop": 11, "run2_end": 18,
          "run3_loop": 19, "run3_end": 26, "jump_start": 27, "jump_loop": 38, "jump_end": 42,
          "land_to_run_end": 53, "idle": 54, "idle_end": 57, "crash": 58}
RIDER_FRAMES = 148
JUMP_HEIGHT = 260
# The snake: held coiled at "intro" while far off, rattling as it comes near; "snap" is its strike.
SNAKE_LABELS = {"intro": 1, "snap": 61}
SNAKE_FRAMES = 80
FENCE_FRAMES = 10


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
        return 0, 35
    return 0, 0


def crash_t(f):
    """0 before the crash; rising to 1 as the rider falls, then back to 0 as they get up."""
    if f < LABELS["crash"]:
        return 0.0
    t = (f - LABELS["crash"]) / (RIDER_FRAMES - LABELS["crash"])
    return min(1.0, t * 4) if t < 0.7 else max(0.0, (1 - t) / 0.3)


def circle_clip(pkg, sid, r, colour):
    shape = pkg.shape(sid + ".circle", [fill(colour, 0.35), circle(0, 0, r), end_fill()])
    return pkg.clip(sid, [child("", shape)])


def rider(pkg):
    horse = pkg.shape("rider.horse", [
        line(3, "#2a1608"), fill("#c08a50"), ellipse(-95, -130, 190, 80), end_fill(),
        fill("#c08a50"), path("M 60 -115 L 110 -175 L 140 -165 L 100 -100 Z"), end_fill(),
        fill("#8a5a2a"), path("M 112 -176 L 150 -160 L 146 -146 L 118 -150 Z"), end_fill(),
        fill("#3a2010"), path("M 100 -170 L 70 -120 L 60 -128 L 90 -176 Z"), end_fill(),
        fill("#3a2010"), path("M -95 -110 Q -140 -90 -130 -40 L -115 -45 Q -120 -85 -90 -100 Z"), end_fill(),
        fill("#ffffff"), path("M 120 -168 L 132 -164 L 126 -156 Z"), end_fill()])
    leg = pkg.shape("rider.leg", [line(3, "#2a1608"), fill("#a87440"), rect(-8, 0, 16, 72), end_fill(),
                                  fill("#1a0e04"), rect(-10, 64, 20, 10), end_fill()])
    man = pkg.shape("rider.man", [
        line(3, "#301808"), fill("#b03020"), path("M -30 -135 L -20 -215 L 20 -215 L 28 -135 Z"), end_fill(),
        fill("#e8b890"), circle(0, -232, 18), end_fill(),
        fill("#6a4020"), ellipse(-34, -256, 68, 12), rect(-16, -270, 32, 18), end_fill(),
        fill("#b03020"), path("M 15 -205 L 60 -185 L 56 -174 L 14 -190 Z"), end_fill()])
    bag = pkg.shape("rider.bag", [line(2, "#3a2008"), fill("#8a5a2a"), rect(-26, -20, 52, 40), end_fill(),
                                  line(2, "#f0e0b0"), path("M -26 -20 L 0 2 L 26 -20")])
    label = label_text(pkg, "rider.label", "MAIL", size=16, color="#fff4d0", width=100, height=22)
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
                # The horse stumbles and lies down; the rider tumbles ahead, then both get up.
                rot = 70 * c * spin
                y = y0 + 40 * c
                if faller:
                    x = x0 + 160 * c
                    y = y0 + 60 * c
            out.append(key(f, x=round(x, 2), y=round(y, 2), rotation=round(rot, 2)))
        return out

    return pkg.clip("MailCarrier", [
        child("", leg, keys=keys(-60, -60, swing=1)),
        child("", leg, keys=keys(60, -60, swing=-1)),
        child("", horse, keys=keys(0, 0, spin=0.4)),
        child("", man, keys=keys(0, 0, spin=0.5, faller=True)),
        child("", bag, keys=keys(-40, -140, spin=0.4)),
        child("", label, keys=keys(-50, -122, spin=0.4)),
        child("objectiveCollision", objective, keys=keys(0, -230)),
        child("obstacleCollision", obstacle, keys=keys(0, -75)),
    ], frames=RIDER_FRAMES, labels=LABELS)


def collision(pkg, sid, r=40, y=-45):
    return child("collision", circle_clip(pkg, sid + ".collision", r, "#ff0000"), y=y, visible=False)


def snake(pkg):
    body = pkg.shape("snake.body", [line(3, "#3a3010"), fill("#a09030"), ellipse(-60, -30, 120, 30), end_fill(),
                                    fill("#c0b040"), ellipse(-40, -44, 80, 24), end_fill(),
                                    fill("#6a5a18")] + [circle(x, -18, 5) for x in (-40, -15, 10, 35)] + [end_fill()])
    head = pkg.shape("snake.head", [line(3, "#3a3010"), fill("#b0a038"), ellipse(-16, -12, 34, 22), end_fill(),
                                    fill("#000000"), circle(8, -4, 3), end_fill(),
                                    line(2, "#d02020"), path("M 18 0 L 30 2 L 34 -2 M 30 2 L 34 6")])
    rattle = pkg.shape("snake.rattle", [line(2, "#5a4a10"), fill("#e0d080"), ellipse(-8, -20, 16, 22), end_fill()])
    label = label_text(pkg, "snake.label", "SNAKE", size=16, color="#fff8d0", width=100, height=22)
    snap = SNAKE_LABELS["snap"]
    # Intro: coiled, head high, the rattle shaking. Snap: the head lunges forward and back.
    head_keys = []
    for f in range(1, SNAKE_FRAMES + 1):
        if f < snap:
            head_keys.append(key(f, x=-30, y=-60 - 4 * math.sin(f * 0.5)))
        else:
            t = (f - snap) / (SNAKE_FRAMES - snap)
            reach = math.sin(min(1.0, t * 2) * math.pi / 2) * (1 - max(0.0, t - 0.5) * 2)
            head_keys.append(key(f, x=round(-30 - 90 * reach, 2), y=round(-60 + 40 * reach, 2)))
    rattle_keys = [key(f, x=60, y=-40, rotation=round(25 * math.sin(f * 1.7), 2)) for f in range(1, SNAKE_FRAMES + 1)]
    return pkg.clip("Snake", [child("", body), child("", rattle, keys=rattle_keys), child("", head, keys=head_keys),
                              child("", label, x=-50, y=-100), collision(pkg, "Snake", 36, -30)],
                    frames=SNAKE_FRAMES, labels=SNAKE_LABELS)


def fence(pkg):
    # Its frames follow its distance to the rider: a warning sign glows up as it comes near.
    draw = [line(3, "#3a2008"), fill("#a0683a")] + [rect(x, -96, 14, 98) for x in (-60, -7, 46)] + \
           [rect(-70, -80, 140, 14), rect(-70, -44, 140, 14), end_fill()]
    look = pkg.shape("fence.look", draw)
    warn = pkg.shape("fence.warning", [fill("#ff4020"), path("M 0 -150 L 22 -112 L -22 -112 Z"), end_fill(),
                                       fill("#ffffff"), rect(-3, -140, 6, 16), rect(-3, -120, 6, 5), end_fill()])
    label = label_text(pkg, "fence.label", "FENCE", size=16, color="#fff0d0", width=100, height=22)
    glow = [key(f, alpha=round((f - 1) / (FENCE_FRAMES - 1), 2)) for f in range(1, FENCE_FRAMES + 1)]
    return pkg.clip("Fence", [child("", look), child("", warn, keys=glow), child("", label, x=-50, y=-30),
                              collision(pkg, "Fence")], frames=FENCE_FRAMES)


def rock(pkg):
    look = pkg.shape("rock.look", [line(3, "#3a3030"), fill("#9a8070"),
                                   path("M -70 2 L -60 -50 L -20 -90 L 30 -80 L 66 -40 L 72 2 Z"), end_fill(),
                                   line(2, "#6a5040"), path("M -20 -60 L 10 -30 L 40 -50")])
    label = label_text(pkg, "rock.label", "ROCK", size=16, color="#fff0d0", width=100, height=22)
    return pkg.clip("Rock", [child("", look), child("", label, x=-50, y=-30), collision(pkg, "Rock")])


def station(pkg):
    house = pkg.shape("station.house", [
        line(3, "#5a3a20"), fill("#d8a870"), rect(-220, -230, 440, 230), end_fill(),
        fill("#8a5a30"), rect(-240, -250, 480, 26), end_fill(),
        fill("#4a2a10"), rect(-40, -120, 80, 120), end_fill(),
        fill("#2a3a5a"), rect(-170, -170, 70, 60), rect(100, -170, 70, 60), end_fill(),
        fill("#7a4a20"), rect(-250, -300, 500, 56), end_fill()])
    sign = label_text(pkg, "station.sign", "PONY EXPRESS STATION", size=30, color="#fff4d0", width=480, height=42)
    post = pkg.shape("station.post", [
        line(3, "#3a2008"), fill("#8a5a2a"), rect(-14, -160, 28, 162), rect(-90, -130, 180, 18), end_fill(),
        fill("#c09050"), rect(-70, -220, 140, 60), end_fill()])
    post_label = label_text(pkg, "station.postLabel", "MAIL", size=24, color="#3a2008", width=140, height=34)
    post_front = pkg.clip("PostFront", [child("", post), child("", post_label, x=-70, y=-210)])
    return pkg.clip("Station", [child("", house), child("", sign, x=-240, y=-296),
                                child("postFront", post_front, x=320, y=0)])


def tiles(pkg):
    sky = pkg.shape("skyTile.look", [
        fill("#f0c890"), rect(0, 0, W, GROUND_Y), end_fill(),
        fill("#9ad0f0"), rect(0, 0, W, 300), end_fill(),
        fill("#c8e0e8"), rect(0, 300, W, 120), end_fill()])
    ground = pkg.shape("groundTile.look", [
        fill("#d8a860"), rect(0, 0, W, 14), end_fill(),
        fill("#e8c088"), rect(0, 14, W, 114), end_fill(),
        fill("#c89858")] + [ellipse(x, 40 + (x * 7) % 50, 60, 10) for x in range(20, W - 60, 140)] + [end_fill()])
    return pkg.clip("SkyTile", [child("", sky)]), pkg.clip("GroundTile", [child("", ground)])


def thing(pkg, sid, draw):
    return pkg.clip(sid, [child("", pkg.shape(sid + ".look", draw))])


def layer(pkg, sid, members):
    return pkg.clip(sid, [child(name, symbol) for name, symbol in members])


def build(definition):
    pkg = Package(frame_rate=60)
    sky, ground = tiles(pkg)
    sun = thing(pkg, "Sun", [fill("#fff0a0"), circle(0, 0, 48), end_fill()])
    cloud = thing(pkg, "Cloud", [fill("#ffffff", 0.85), ellipse(-90, -24, 180, 48), end_fill(),
                                 fill("#ffffff", 0.85), ellipse(-50, -50, 100, 60), end_fill()])
    mesa = thing(pkg, "Mesa", [fill("#c07858"), path("M -260 0 L -200 -150 L 180 -150 L 260 0 Z"), end_fill(),
                               fill("#a86048"), rect(-200, -150, 380, 20), end_fill()])
    butte = thing(pkg, "Butte", [fill("#b05a38"), path("M -110 0 L -80 -200 L 70 -200 L 110 0 Z"), end_fill()])
    cactus = thing(pkg, "Cactus", [line(3, "#1a4a1a"), fill("#3a8a3a"), rect(-14, -160, 28, 160),
                                   rect(-54, -110, 20, 50), rect(-54, -70, 44, 16), rect(34, -130, 20, 60),
                                   rect(10, -80, 44, 16), end_fill()])
    bush = thing(pkg, "Sagebrush", [fill("#8a9a5a"), ellipse(-50, -36, 100, 40), end_fill(),
                                    fill("#7a8a4a"), ellipse(-24, -50, 50, 30), end_fill()])
    weed = thing(pkg, "Tumbleweed", [line(3, "#8a6a3a"), no_line(), fill("#b08850", 0.6), circle(0, -34, 34),
                                     end_fill(), line(2, "#6a4a20"),
                                     path("M -30 -34 L 30 -34 M 0 -66 L 0 -2 M -22 -56 L 22 -12 M -22 -12 L 22 -56")])
    letter = pkg.shape("factoid.letter", [line(3, "#3a2008"), fill("#fff4d8"), rect(-46, -32, 92, 64), end_fill(),
                                          line(2, "#8a5a2a"), path("M -46 -32 L 0 4 L 46 -32"), no_line(),
                                          fill("#ffd040", 0.5), circle(0, 0, 62), end_fill()])
    mark = label_text(pkg, "factoid.mark", "?", size=40, color="#c02020", width=50, height=50)
    marker = pkg.clip("FactMarker", [child("", letter), child("", mark, x=-25, y=-8)])

    pkg.root(pkg.clip("PonyExpressRoot", [
        child("skyTile", sky),
        child("sky", layer(pkg, "Sky", [("sun", sun), ("cloud0", cloud), ("cloud1", cloud)]), y=60),
        child("farBG", layer(pkg, "FarBG", [(f"mesa{i}", mesa) for i in range(3)]), y=440),
        child("midBG", layer(pkg, "MidBG", [(f"butte{i}", butte) for i in range(3)]), y=560),
        child("nearBG", layer(pkg, "NearBG", [(f"cactus{i}", cactus) for i in range(3)]), y=GROUND_Y + 4),
        child("factoid", layer(pkg, "Factoid", [("marker", marker)]), y=380),
        child("groundTile", ground, y=GROUND_Y),
        child("midGround", layer(pkg, "MidGround", [(f"bush{i}", bush) for i in range(3)]), y=GROUND_Y + 20),
        child("obstacles", layer(pkg, "Obstacles", [("snake", snake(pkg)), ("fence", fence(pkg)),
                                                    ("rock", rock(pkg))]), y=OBSTACLE_Y),
        child("mailCarrier", rider(pkg), x=RIDER_X, y=RIDER_Y),
        child("foreground", layer(pkg, "Foreground", [(f"weed{i}", weed) for i in range(3)]), y=H - 10),
        child("station", station(pkg), x=0, y=GROUND_Y + 12),
    ]))
    return pkg
