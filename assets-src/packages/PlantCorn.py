"""Corn planting: a field of six dirt plots under a sky that turns from dawn to dusk, the shovel, seed
and water icons at the right edge and their flying copies, the corn stalk's stages (hole, fact pop-out,
sown hole, sprout, young plant, grown stalk with four ear places), ears from bare to ripe, a gopher
that pops up beside a plant to chew it, black crows that flap in, land and peck, and feather puffs.

Positions are in the 1136 x 768 design layout; the ground's box (0, 230, 1136 x 538) sets the scene's
scale. Each plot's origin is the middle of its dirt mound, inside its own highlight; the highlights
do not overlap."""

from artkit import (Package, child, key, fill, end_fill, rect, round_rect, circle, ellipse, path, line,
                    no_line, label_text)

PATH = "challenges/PlantCorn"
W, H = 1136, 768
GROUND_Y = 230
SKY_FRAMES = 120
PLOTS = [(230, 420), (540, 420), (850, 420), (230, 640), (540, 640), (850, 640)]
HIGHLIGHT = (-125, -85, 250, 160)

# The stalk's stages: label -> first frame; each runs to the frame before the next.
STALK = {"empty": 1, "hole": 2, "hole_factoid": 3, "planted": 27, "sprout": 28, "teen": 48, "adult": 68}
STALK_FRAMES = 97
EAR_FRAMES = 6
PLANT_LOOKS = ["#3f9b3a", "#8aa63a", "#b0963c", "#7a5a2a"]   # healthy to withered

# The gopher: enters, chews one bite per loop, sinks out of sight and rests there.
GOPHER = {"gopher_enter": 2, "eat_loop_start": 14, "eat_loop_end": 50, "exit": 51}
GOPHER_FRAMES = 64

# The crow: take-off and flap loop before the landing, the peck loop to the last frame.
CROW = {"take_off": 1, "flap_loop": 11, "land": 31, "land_end": 46, "peck_loop": 56}
CROW_FRAMES = 145

SHOVEL = {"dig": 20, "hole": 24}
SHOVEL_FRAMES = 34
SEED_FRAMES = 24
WATER = {"splash": 22}
WATER_FRAMES = 30
PUFF_FRAMES = 20


def sky(pkg):
    day = pkg.shape("Sky.day", [fill("#8fd0f2"), rect(-200, -100, W + 400, GROUND_Y + 200), end_fill()])
    dawn = pkg.shape("Sky.dawn", [fill("#f4a68c"), rect(-200, -100, W + 400, GROUND_Y + 200), end_fill()])
    dusk = pkg.shape("Sky.dusk", [fill("#5a3a78"), rect(-200, -100, W + 400, GROUND_Y + 200), end_fill()])
    sun = pkg.shape("Sky.sun", [fill("#ffe15a"), circle(0, 0, 38), end_fill()])
    hills = pkg.shape("Sky.hills", [fill("#6a9a4a"), path(f"M -200 {GROUND_Y + 20} Q 200 {GROUND_Y - 70} 500 "
                                                         f"{GROUND_Y + 10} Q 800 {GROUND_Y - 80} {W + 200} "
                                                         f"{GROUND_Y + 20} L {W + 200} {GROUND_Y + 40} L -200 "
                                                         f"{GROUND_Y + 40} Z"), end_fill()])
    barn = pkg.shape("Sky.barn", [fill("#a33b2a"), rect(60, GROUND_Y - 80, 90, 80), end_fill(),
                                  fill("#6b2418"), path(f"M 50 {GROUND_Y - 80} L 105 {GROUND_Y - 125} "
                                                        f"L 160 {GROUND_Y - 80} Z"), end_fill(),
                                  fill("#ffffff"), rect(92, GROUND_Y - 40, 26, 40), end_fill()])
    return pkg.clip("Sky", [
        child("", day),
        child("", dawn, keys=[key(1, tween=True, alpha=1), key(30, alpha=0)]),
        child("", dusk, keys=[key(1, alpha=0), key(80, tween=True, alpha=0), key(SKY_FRAMES, alpha=0.6)]),
        child("", sun, keys=[key(1, tween=True, x=120, y=200), key(60, tween=True, x=568, y=60),
                             key(SKY_FRAMES, x=1016, y=190)]),
        child("", hills), child("", barn)], frames=SKY_FRAMES)


def ground(pkg):
    draw = [fill("#8a6a3c"), rect(0, 0, W, H - GROUND_Y), end_fill(), fill("#7b5c32")]
    for y in range(30, H - GROUND_Y, 60):
        draw.append(rect(0, y, W, 8))
    draw += [end_fill(), fill("#5f8f3a"), rect(0, 0, W, 14), end_fill()]
    return pkg.clip("Ground", [child("", pkg.shape("Ground.shape", draw))])


def plant(pkg, name, height, leaves):
    """A plant of one stage: one frame per look, from healthy to withered."""
    kids = []
    for i, colour in enumerate(PLANT_LOOKS):
        draw = [line(6, colour), path(f"M 0 0 L 0 {-height}"), no_line(), fill(colour)]
        for j in range(leaves):
            y = -height * (j + 1) / (leaves + 1)
            side = 1 if j % 2 else -1
            draw.append(path(f"M 0 {y} Q {side * 30} {y - 24} {side * 46} {y - 4} Q {side * 24} {y - 6} 0 {y + 6} Z"))
        if name == "Adult":
            draw += [fill("#d8b04a"), path(f"M -4 {-height} L 0 {-height - 30} L 4 {-height} Z")]
        draw.append(end_fill())
        kids.append(child("", pkg.shape(f"{name}.look{i}", draw), **{"from": i + 1, "to": i + 1}))
    return pkg.clip(name, kids, frames=len(PLANT_LOOKS))


def ear(pkg):
    """An ear of corn leaning left from its place on the stalk: bare husk (frame 1) to ripe cob."""
    kids = []
    for i in range(EAR_FRAMES):
        t = i / (EAR_FRAMES - 1)
        length = 14 + 30 * t
        cob = "#9ccf5a" if i < EAR_FRAMES - 1 else "#f2c530"
        draw = [fill(cob), ellipse(-10 - length * 0.5, -length, 16 + 8 * t, length), end_fill()]
        if i == EAR_FRAMES - 1:
            draw += [fill("#c99a10")] + [circle(-6 - length * 0.35, -length + 8 + k * 7, 2) for k in range(5)] + [end_fill()]
        draw += [fill("#4e9a38"), path(f"M 0 0 Q {-18 - 10 * t} {-length * 0.3} {-22 - length * 0.4} {-length * 0.9} "
                                       f"Q {-8} {-length * 0.4} 0 0 Z"), end_fill()]
        kids.append(child("", pkg.shape(f"Ear.look{i}", draw), **{"from": i + 1, "to": i + 1}))
    perch = pkg.clip("Ear.crowPerch", [])
    kids.append(child("crowPerch", perch, x=-20, y=-46))
    return pkg.clip("Ear", kids, frames=EAR_FRAMES)


def factoid(pkg):
    coin = pkg.shape("Factoid.coin", [line(3, "#1d4f91"), fill("#3b7dd8"), circle(0, 0, 26), end_fill()])
    mark = label_text(pkg, "Factoid.mark", "?", size=30, color="#ffffff", width=52, height=42)
    return pkg.clip("Factoid", [child("", coin), child("", mark, x=-26, y=-22)])


def stalk(pkg):
    a, s, t, p, hf = STALK["adult"], STALK["sprout"], STALK["teen"], STALK["planted"], STALK["hole_factoid"]
    hole = pkg.shape("Stalk.hole", [fill("#3b2612"), ellipse(-34, -12, 68, 24), end_fill()])
    seed = pkg.shape("Stalk.seed", [fill("#6b4a22"), ellipse(-30, -14, 60, 22), end_fill(),
                                    fill("#f2d36b"), circle(0, -4, 5), end_fill()])
    mound = pkg.shape("Stalk.mound", [fill("#6b4a22"), ellipse(-30, -10, 60, 18), end_fill()])
    ear_sid = ear(pkg)
    on_adult = {"from": a, "to": STALK_FRAMES}
    return pkg.clip("CornStalk", [
        child("", hole, **{"from": STALK["hole"], "to": p - 1}),
        child("", seed, **{"from": p, "to": p}),
        child("", mound, **{"from": s, "to": STALK_FRAMES}),
        child("factoid", factoid(pkg), **{"from": hf, "to": p - 1},
              keys=[key(hf, tween=True, y=0, scale=0.4), key(p - 1, y=-95, scale=1)]),
        child("sprout", plant(pkg, "Sprout", 34, 2), **{"from": s, "to": t - 1},
              keys=[key(s, tween=True, scale=0.3), key(t - 1, scale=1)]),
        child("teen", plant(pkg, "Teen", 95, 4), **{"from": t, "to": a - 1},
              keys=[key(t, tween=True, scale=0.6), key(a - 1, scale=1)]),
        child("adult", plant(pkg, "Adult", 190, 6), **on_adult,
              keys=[key(a, tween=True, scale=0.8), key(a + 20, scale=1)]),
        child("corn1", ear_sid, x=-3, y=-95, **on_adult),
        child("corn2", ear_sid, x=3, y=-125, scaleX=-1, **on_adult),
        child("corn3", ear_sid, x=-3, y=-145, **on_adult),
        child("corn4", ear_sid, x=3, y=-75, scaleX=-1, **on_adult),
    ], frames=STALK_FRAMES, labels=STALK)


def gopher(pkg):
    body = pkg.shape("Gopher.body", [
        fill("#8b5a2b"), ellipse(-24, -40, 48, 52), end_fill(),
        fill("#b07a45"), ellipse(-14, -28, 28, 30), end_fill(),
        fill("#000000"), circle(-8, -30, 3), circle(8, -30, 3), end_fill(),
        fill("#f08aa0"), circle(0, -22, 4), end_fill(),
        fill("#ffffff"), rect(-5, -18, 4, 7), rect(1, -18, 4, 7), end_fill()])
    dirt = pkg.shape("Gopher.dirt", [fill("#4a2f14"), ellipse(-34, 2, 68, 18), end_fill()])
    e, s, x = GOPHER["gopher_enter"], GOPHER["eat_loop_start"], GOPHER["exit"]
    return pkg.clip("Gopher", [
        child("", dirt, **{"from": e, "to": GOPHER_FRAMES - 1}),
        child("", body, keys=[key(1, y=40, alpha=0), key(e, tween=True, y=40, alpha=1), key(s, tween=True, y=0),
                              key((s + x) // 2, tween=True, y=-8), key(x - 1, tween=True, y=0),
                              key(x, tween=True, y=0, alpha=1), key(GOPHER_FRAMES - 1, y=40, alpha=0),
                              key(GOPHER_FRAMES, y=40, alpha=0, visible=False)]),
    ], frames=GOPHER_FRAMES, labels=GOPHER)


def plot(pkg):
    x, y, w, h = HIGHLIGHT
    patch = pkg.shape("Plot.patch", [fill("#5a3d1e"), ellipse(-110, -40, 220, 80), end_fill()])
    glow = pkg.shape("Plot.glow", [line(4, "#fff6a0"), fill("#fff6a0", 0.35), round_rect(x, y, w, h, 24), end_fill()])
    selected = pkg.clip("Plot.selected", [child("", glow)])
    return pkg.clip("Plot", [child("", patch), child("selected", selected), child("cornStalk", stalk(pkg)),
                             child("gopher", gopher(pkg), x=62, y=14)])


def plots(pkg):
    sid = plot(pkg)
    return pkg.clip("Plots", [child(f"plot{i + 1}", sid, x=px, y=py) for i, (px, py) in enumerate(PLOTS)])


def shovel(pkg):
    draw = [line(6, "#7a4b22"), path("M 0 -20 L 0 -110"), no_line(), fill("#9aa3ad"),
            path("M -16 -22 L 16 -22 L 10 6 L 0 14 L -10 6 Z"), end_fill(), fill("#5b3a1a"), rect(-14, -118, 28, 10), end_fill()]
    art = pkg.shape("Shovel.shape", draw)
    d, hole = SHOVEL["dig"], SHOVEL["hole"]
    return pkg.clip("Shovel", [child("", art, keys=[key(1, tween=True, rotation=-30), key(d, tween=True, rotation=0, y=0),
                                                 key(hole, tween=True, rotation=20, y=10),
                                                 key(SHOVEL_FRAMES, rotation=-10, y=-10, alpha=0.3)])],
                    frames=SHOVEL_FRAMES, labels=SHOVEL)


def seed(pkg):
    bag = pkg.shape("Seed.kernel", [fill("#f2d36b"), line(2, "#b08a2a"), ellipse(-12, -16, 24, 32), end_fill()])
    return pkg.clip("Seed", [child("", bag, keys=[key(1, tween=True, y=-30, scale=1.2), key(SEED_FRAMES, y=0, scale=0.5)])],
                    frames=SEED_FRAMES)


def water(pkg):
    drop = pkg.shape("Water.drop", [fill("#3f8fe0"), path("M 0 -40 Q 18 -10 14 0 Q 0 16 -14 0 Q -18 -10 0 -40 Z"), end_fill()])
    ring = pkg.shape("Water.splash", [line(4, "#7fc0ff"), ellipse(-30, -8, 60, 16), no_line()])
    s = WATER["splash"]
    return pkg.clip("Water", [child("", drop, **{"from": 1, "to": s - 1},
                                    keys=[key(1, tween=True, y=-40), key(s - 1, y=0)]),
                              child("", ring, **{"from": s, "to": WATER_FRAMES},
                                    keys=[key(s, tween=True, scale=0.5, alpha=1), key(WATER_FRAMES, scale=1.6, alpha=0)])],
                    frames=WATER_FRAMES, labels=WATER)


def crow(pkg):
    body = pkg.shape("Crow.body", [fill("#1b1b22"), ellipse(-26, -44, 56, 34), circle(-24, -46, 14), end_fill(),
                                   fill("#f0a020"), path("M -36 -50 L -52 -44 L -36 -40 Z"), end_fill(),
                                   fill("#ffffff"), circle(-28, -50, 3), end_fill(),
                                   line(3, "#f0a020"), path("M -4 -12 L -6 0 M 8 -12 L 10 0"), no_line()])
    wing = pkg.shape("Crow.wing", [fill("#30303a"), path("M -4 -36 Q 14 -86 40 -70 Q 26 -44 12 -30 Z"), end_fill()])
    fl, la, le, pk = CROW["flap_loop"], CROW["land"], CROW["land_end"], CROW["peck_loop"]
    flaps = [key(1, tween=True, scaleY=1)]
    for f in range(6, la, 5):
        flaps.append(key(f, tween=True, scaleY=1 if (f // 5) % 2 == 0 else -0.6))
    flaps += [key(la, tween=True, scaleY=1), key(le, scaleY=0.3)]
    pecks = [key(1, y=0, rotation=0), key(pk, tween=True, y=0, rotation=0)]
    for f in range(pk + 10, CROW_FRAMES, 20):
        pecks += [key(f, tween=True, y=8, rotation=-25), key(min(CROW_FRAMES, f + 10), tween=True, y=0, rotation=0)]
    return pkg.clip("Crow", [child("", body, keys=pecks), child("", wing, keys=flaps)],
                    frames=CROW_FRAMES, labels=CROW)


def crows(pkg):
    sid = crow(pkg)
    return pkg.clip("Crows", [child(f"crow{i + 1}", sid) for i in range(4)])


def puff(pkg):
    feathers = pkg.shape("Puff.feathers", [fill("#40404a")] + [ellipse(x, y, 14, 6) for x, y in
                                                                [(-30, -10), (16, -20), (-8, 14), (20, 10), (-20, -30)]] + [end_fill()])
    return pkg.clip("Puff", [child("", feathers, keys=[key(1, tween=True, scale=0.5, alpha=1),
                                                        key(PUFF_FRAMES, scale=1.8, alpha=0)])], frames=PUFF_FRAMES)


def puffs(pkg):
    sid = puff(pkg)
    return pkg.clip("Puffs", [child(f"poof{i + 1}", sid) for i in range(3)])


def icon(pkg, name, label, picture):
    box = pkg.shape(f"{name}.box", [line(3, "#3b2612"), fill("#f6e7c1"), round_rect(0, 0, 110, 110, 18), end_fill()])
    text = label_text(pkg, f"{name}.label", label, size=18, color="#3b2612", width=110, height=26)
    return pkg.clip(name, [child("", box), child("", picture, x=55, y=70, scale=0.55), child("", text, y=82)])


def scoreboard_icon(pkg):
    return pkg.clip("ScoreboardIcon", [child("", pkg.shape("ScoreboardIcon.cob", [
        fill("#f2c530"), ellipse(-10, -22, 20, 44), end_fill(), fill("#4e9a38"),
        path("M 0 22 Q -20 0 -14 -18 Q -6 4 0 22 Z"), path("M 0 22 Q 20 0 14 -18 Q 6 4 0 22 Z"), end_fill()]),
        x=20, y=22)])


def build(definition):
    pkg = Package(frame_rate=60)
    shovel_sid, seed_sid, water_sid = shovel(pkg), seed(pkg), water(pkg)
    pkg.root(pkg.clip("PlantCornRoot", [
        child("sky", sky(pkg)),
        child("ground", ground(pkg), y=GROUND_Y),
        child("plots", plots(pkg)),
        child("shovel1", shovel_sid), child("shovel2", shovel_sid),
        child("cornKernel1", seed_sid), child("cornKernel2", seed_sid),
        child("waterDrop1", water_sid), child("waterDrop2", water_sid),
        child("crows", crows(pkg)),
        child("featherPoofs", puffs(pkg)),
        child("scoreboardIcon", scoreboard_icon(pkg)),
        child("uiDig", icon(pkg, "IconDig", "dig", shovel_sid)),
        child("uiSeed", icon(pkg, "IconSeed", "seed", seed_sid)),
        child("uiWater", icon(pkg, "IconWater", "water", water_sid)),
    ]))
    return pkg
