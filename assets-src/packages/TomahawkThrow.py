"""The tomahawk throw: a side-on landscape in six parallax layers with four targets (a tree, a skull,
a pot and a pumpkin, the last two set farther back by the game), a tomahawk clip below each target,
the crosshair with its aim dot, and the fact icon.

Layers are drawn in the 1136 x 768 design layout with their origins at the root's origin: the game
scales them by the screen height and pans across them, so the scenery runs from far left of the
first target to far right of the last. Each target's origin is its aim point."""

from artkit import (Package, child, key, fill, end_fill, rect, round_rect, circle, ellipse, path, line,
                    no_line, label_text)

PATH = "challenges/TomahawkThrow"

LEFT, RIGHT = -600, 5600          # how far every layer's scenery reaches
GROUND_Y = 620                    # top of the foreground's ground
TARGET_Y = 330                    # aim points of the targets in the foreground
# The targets' aim points in the foreground; the camera centres each in turn.
TREE_X, SKULL_X, POT_X, PUMPKIN_X = 568, 1700, 2800, 3900
TOMAHAWK_DX, TOMAHAWK_Y = -220, 665

# The tomahawk clip's stretches: (label, first frame). The last frame lies after "ground_hit".
TOMAHAWK_LABELS = [("intro", 1), ("idle", 21), ("throw_hit", 51), ("throw_hit_outro", 75),
                   ("throw_hit_outro_end", 87), ("throw_miss", 88), ("throw_miss_outro", 112),
                   ("ground_hit", 128)]
TOMAHAWK_FRAMES = 150
TARGET_HIT_FRAMES = 14


def strip(pkg, sid, colour, top, bottom=768):
    return pkg.shape(sid, [fill(colour), rect(LEFT, top, RIGHT - LEFT, bottom - top), end_fill()])


def sky(pkg):
    bands = [("#8fcbee", 0, 260), ("#b4dcf2", 260, 420), ("#d8ecf2", 420, 768)]
    draw = []
    for colour, top, bottom in bands:
        draw += [fill(colour), rect(LEFT, top, RIGHT - LEFT, bottom - top), end_fill()]
    draw += [fill("#fff3b0"), circle(260, 130, 70), end_fill()]
    for x in range(LEFT + 200, RIGHT, 700):
        draw += [fill("#ffffff", 0.85), ellipse(x, 90 + (x // 7) % 90, 220, 60),
                 ellipse(x + 70, 70 + (x // 7) % 90, 150, 60), end_fill()]
    return pkg.clip("Sky", [child("", pkg.shape("sky.shape", draw))])


def trees_distant(pkg):
    draw = [fill("#6f9c86"), rect(LEFT, 470, RIGHT - LEFT, 300), end_fill(), fill("#5a8a72")]
    for i, x in enumerate(range(LEFT, RIGHT, 90)):
        h = 90 + (i * 37) % 70
        draw.append(path(f"M {x} 480 L {x + 40} {480 - h} L {x + 80} 480 Z"))
    draw.append(end_fill())
    return pkg.clip("TreesDistant", [child("", pkg.shape("treesDistant.shape", draw))])


def distant_midground(pkg):
    draw = [fill("#86b06a"), rect(LEFT, 540, RIGHT - LEFT, 230)]
    for i, x in enumerate(range(LEFT, RIGHT, 420)):
        draw.append(ellipse(x, 470 + (i % 3) * 15, 520, 160))
    draw.append(end_fill())
    return pkg.clip("DistantMidground", [child("", pkg.shape("distantMidground.shape", draw))])


def back_midground(pkg):
    draw = [fill("#6e9f48"), rect(LEFT, 575, RIGHT - LEFT, 200)]
    for i, x in enumerate(range(LEFT, RIGHT, 260)):
        draw.append(ellipse(x, 545 + (i % 2) * 10, 150 + (i % 3) * 30, 70))
    draw.append(end_fill())
    # A few tipis on the plain, so the slower layers can be seen moving.
    for x in range(LEFT + 300, RIGHT, 1300):
        draw += [fill("#d9c39a"), line(2, "#7a5a32"), path(f"M {x} 585 L {x + 55} 470 L {x + 110} 585 Z"),
                 end_fill(), no_line(), fill("#7a5a32"), path(f"M {x + 45} 585 L {x + 55} 545 L {x + 65} 585 Z"),
                 end_fill()]
    return pkg.clip("BackMidground", [child("", pkg.shape("backMidground.shape", draw))])


def factoid(pkg):
    disc = pkg.shape("factoid.disc", [line(4, "#ffffff"), fill("#3b7dd8"), circle(0, 0, 42), end_fill()])
    mark = label_text(pkg, "factoid.mark", "?", size=48, width=60, height=64)
    tag = label_text(pkg, "factoid.tag", "FACT", size=16, color="#3b7dd8", width=80, height=22)
    return pkg.clip("Factoid", [child("", disc), child("", mark, x=-30, y=-34), child("", tag, x=-40, y=46)])


def front_midground(pkg):
    draw = [fill("#5f9136"), rect(LEFT, 590, RIGHT - LEFT, 180)]
    for x in range(LEFT, RIGHT, 45):
        draw.append(path(f"M {x} 592 L {x + 8} 570 L {x + 16} 592 Z"))
    draw.append(end_fill())
    # On screen while the tree and the skull are aimed at (the layer moves at half the camera's speed).
    return pkg.clip("FrontMidground", [child("", pkg.shape("frontMidground.shape", draw)),
                                       child("factoid", factoid(pkg), x=SKULL_X / 2 - 60, y=200)])


def burst(pkg, sid, colour):
    spikes = " ".join(f"{'M' if i == 0 else 'L'} {x} {y}" for i, (x, y) in enumerate(
        [(0, -70), (14, -22), (62, -40), (26, 0), (62, 40), (14, 22), (0, 70), (-14, 22), (-62, 40),
         (-26, 0), (-62, -40), (-14, -22)])) + " Z"
    return pkg.shape(sid, [fill(colour, 0.85), path(spikes), end_fill()])


def hit_animation(pkg, sid, parts, burst_colour):
    """A target: its parts at rest on frame 1; its frames to the last are its hit animation (the
    face bumps and a burst flashes from the aim point)."""
    last = TARGET_HIT_FRAMES
    bump = [key(1, scale=1, rotation=0), key(2, tween=True, scale=1.08, rotation=-6),
            key(6, tween=True, scale=0.97, rotation=4), key(10, tween=True, scale=1.02, rotation=-2),
            key(last, scale=1, rotation=0)]
    children = [child(name, symbol, **fields) for name, symbol, fields in parts[:-1]]
    face_name, face_symbol, face_fields = parts[-1]
    children.append(child(face_name, face_symbol, keys=[dict(k, **face_fields) for k in bump]))
    children.append(child("burst", burst(pkg, sid + ".burst", burst_colour), keys=[
        key(1, scale=0.3, alpha=0), key(2, tween=True, scale=0.6, alpha=1), key(last, scale=1.8, alpha=0)]))
    return pkg.clip(sid, children, frames=last)


def post(pkg, sid, length, label):
    pole = pkg.shape(sid + ".pole", [line(3, "#4a3018"), fill("#8d6236"), rect(-16, 0, 32, length), end_fill()])
    tag = label_text(pkg, sid + ".tag", label, size=26, color="#ffffff", width=180, height=36)
    plate = pkg.shape(sid + ".plate", [fill("#4a3018", 0.8), round_rect(-90, 0, 180, 38, 10), end_fill()])
    return pole, plate, tag


def target_tree(pkg):
    trunk = pkg.shape("tree.trunk", [line(3, "#4a3018"), fill("#7b5230"), rect(-45, -360, 90, 360 + 300),
                                     end_fill()])
    crown = pkg.shape("tree.crown", [fill("#3f7d35"), circle(0, -380, 150), circle(-110, -300, 100),
                                     circle(110, -300, 100), end_fill()])
    board = pkg.shape("tree.board", [line(3, "#4a3018"), fill("#f4e3c1"), circle(0, 0, 78), end_fill(),
                                     fill("#c8372d"), circle(0, 0, 58), end_fill(), fill("#f4e3c1"),
                                     circle(0, 0, 38), end_fill(), fill("#c8372d"), circle(0, 0, 18), end_fill()])
    _, plate, tag = post(pkg, "tree", 0, "TREE")
    return hit_animation(pkg, "TargetTree", [
        ("", trunk, {}), ("", crown, {}), ("", plate, {"x": 0, "y": 120}), ("", tag, {"x": -90, "y": 121}),
        ("board", board, {})], "#ffe27a")


def target_skull(pkg):
    pole, plate, tag = post(pkg, "skull", 240, "SKULL")
    skull = pkg.shape("skull.face", [
        line(3, "#6b6152"), fill("#f2ecdc"),
        path("M -60 -50 Q -60 -90 0 -92 Q 60 -90 60 -50 L 48 20 Q 30 60 0 64 Q -30 60 -48 20 Z"), end_fill(),
        fill("#d8cfb8"), path("M -58 -60 Q -120 -80 -140 -140 Q -100 -100 -52 -84 Z"),
        path("M 58 -60 Q 120 -80 140 -140 Q 100 -100 52 -84 Z"), end_fill(),
        no_line(), fill("#3a2f22"), ellipse(-40, -40, 28, 24), ellipse(12, -40, 28, 24),
        path("M -6 0 L 0 -12 L 6 0 Z"), end_fill()])
    return hit_animation(pkg, "TargetSkull", [
        ("", pole, {"y": 40}), ("", plate, {"y": 150}), ("", tag, {"x": -90, "y": 151}), ("skull", skull, {})],
        "#ffffff")


def target_pot(pkg):
    pole, plate, tag = post(pkg, "pot", 520, "POT")
    pot = pkg.shape("pot.face", [
        line(4, "#6a3518"), fill("#c4713a"),
        path("M -40 -90 L 40 -90 L 36 -70 Q 95 -40 90 10 Q 85 70 0 80 Q -85 70 -90 10 Q -95 -40 -36 -70 Z"),
        end_fill(), no_line(), fill("#f4e3c1"), rect(-82, -10, 164, 14), end_fill(),
        fill("#6a3518"), path("M -60 20 L -40 40 L -20 20 L 0 40 L 20 20 L 40 40 L 60 20 L 60 28 "
                              "L 40 48 L 20 28 L 0 48 L -20 28 L -40 48 L -60 28 Z"), end_fill()])
    return hit_animation(pkg, "TargetPot", [
        ("", pole, {"y": 70}), ("", plate, {"y": 200}), ("", tag, {"x": -90, "y": 201}), ("pot", pot, {})],
        "#ffd0a0")


def target_pumpkin(pkg):
    pole, plate, tag = post(pkg, "pumpkin", 720, "PUMPKIN")
    pumpkin = pkg.shape("pumpkin.face", [
        line(4, "#8a4a10"), fill("#ef8a1c"), ellipse(-100, -75, 110, 150), ellipse(-10, -75, 110, 150),
        ellipse(-55, -80, 110, 160), end_fill(), no_line(), fill("#4f7a26"),
        path("M -8 -78 L -4 -118 L 10 -120 L 8 -78 Z"), end_fill()])
    return hit_animation(pkg, "TargetPumpkin", [
        ("", pole, {"y": 70}), ("", plate, {"y": 240}), ("", tag, {"x": -90, "y": 241}),
        ("pumpkin", pumpkin, {})], "#ffe27a")


def tomahawk(pkg):
    """One tomahawk clip shape, head at the origin (where it strikes), handle below."""
    axe = pkg.shape("tomahawk.axe", [
        line(3, "#3a2410"), fill("#9c6a3a"), round_rect(-7, -6, 14, 150, 6), end_fill(),
        fill("#c8372d"), rect(-8, 96, 16, 10), rect(-8, 114, 16, 6), end_fill(),
        fill("#8f949a"), path("M -10 -18 L 46 -34 Q 58 0 46 34 L -10 16 Z"), end_fill(),
        fill("#e6e1d3"), circle(-12, 0, 10), end_fill()])
    return axe


def tomahawk_clip(pkg, n, axe):
    f = dict(TOMAHAWK_LABELS)
    # Intro: rises into view from below; idle: a slow wobble until the throw.
    keys = [key(f["intro"], tween=True, y=340, rotation=-30, alpha=1),
            key(f["idle"] - 1, y=0, rotation=0),
            key(f["idle"], tween=True, y=0, rotation=0), key(f["idle"] + 14, tween=True, y=-6, rotation=-8),
            key(f["throw_hit"] - 1, y=0, rotation=0)]
    # A hitting throw: three turns on the way, head forward on arrival.
    spin_frames = f["throw_hit_outro"] - f["throw_hit"]
    for i in range(spin_frames):
        keys.append(key(f["throw_hit"] + i, tween=i < spin_frames - 1,
                        rotation=1080 * (i + 1) / spin_frames, x=0, y=0))
    # Stuck in the target: a short quiver.
    keys += [key(f["throw_hit_outro"], tween=True, rotation=6), key(f["throw_hit_outro"] + 4, tween=True, rotation=-4),
             key(f["throw_hit_outro"] + 8, tween=True, rotation=2), key(f["throw_hit_outro_end"], rotation=0)]
    # A missing throw sails past above the target, falls, hits the ground and fades.
    miss_frames = f["throw_miss_outro"] - f["throw_miss"]
    for i in range(miss_frames):
        t = (i + 1) / miss_frames
        keys.append(key(f["throw_miss"] + i, tween=i < miss_frames - 1, rotation=1080 * t,
                        x=190 * t, y=-90 * t))
    keys += [key(f["throw_miss_outro"], tween=True, x=190, y=-90, rotation=1080),
             key(f["ground_hit"], tween=True, x=240, y=360, rotation=1440 + 100),
             key(f["ground_hit"] + 6, tween=True, x=250, y=350, rotation=1440 + 95, alpha=1),
             key(TOMAHAWK_FRAMES, alpha=0)]
    return pkg.clip(f"Tomahawk{n}", [child("axe", axe, keys=keys)], frames=TOMAHAWK_FRAMES,
                    labels={name: frame for name, frame in TOMAHAWK_LABELS})


def foreground(pkg):
    ground = [fill("#8b6b3e"), rect(LEFT, GROUND_Y, RIGHT - LEFT, 768 - GROUND_Y), end_fill(),
              fill("#6f9a35"), rect(LEFT, GROUND_Y - 8, RIGHT - LEFT, 16)]
    for x in range(LEFT, RIGHT, 38):
        ground.append(path(f"M {x} {GROUND_Y - 6} L {x + 7} {GROUND_Y - 26} L {x + 14} {GROUND_Y - 6} Z"))
    ground.append(end_fill())
    ground += [fill("#a88a5c")] + [ellipse(x, GROUND_Y + 60 + (x // 11) % 60, 40, 18)
                                   for x in range(LEFT + 100, RIGHT, 330)] + [end_fill()]
    axe = tomahawk(pkg)
    children = [
        child("", pkg.shape("foreground.ground", ground)),
        child("targetBasic", target_tree(pkg), x=TREE_X, y=TARGET_Y),
        child("targetSkull", target_skull(pkg), x=SKULL_X, y=TARGET_Y),
        child("targetPot", target_pot(pkg), x=POT_X, y=TARGET_Y),
        child("targetPumpkin", target_pumpkin(pkg), x=PUMPKIN_X, y=TARGET_Y),
    ]
    for n, x in enumerate([TREE_X, SKULL_X, POT_X, PUMPKIN_X], start=1):
        children.append(child(f"tomahawk{n}", tomahawk_clip(pkg, n, axe), x=x + TOMAHAWK_DX, y=TOMAHAWK_Y))
    return pkg.clip("Foreground", children)


def crosshair(pkg):
    ring = pkg.shape("crosshair.ring", [
        fill("#ffffff", 0.22), line(3, "#ffffff"), circle(0, 0, 45), end_fill(),
        line(6, "#ffffff"), circle(0, 0, 150),
        line(5, "#ffffff"), path("M -190 0 L -110 0 M 110 0 L 190 0 M 0 -190 L 0 -110 M 0 110 L 0 190"),
        line(2, "#c8372d"), path("M -12 0 L 12 0 M 0 -12 L 0 12")])
    return pkg.clip("Crosshair", [child("", ring)])


def aim_dot(pkg):
    dot = pkg.shape("aimDot.dot", [line(3, "#ffffff"), fill("#e0241b"), circle(0, 0, 13), end_fill()])
    return pkg.clip("CrosshairAimDot", [child("", dot)])


def build(definition):
    pkg = Package(frame_rate=60)
    pkg.root(pkg.clip("TomahawkThrowRoot", [
        child("sky", sky(pkg)),
        child("treesDistant", trees_distant(pkg)),
        child("distantMidground", distant_midground(pkg)),
        child("backMidground", back_midground(pkg)),
        child("frontMidground", front_midground(pkg)),
        child("foreground", foreground(pkg)),
        child("crosshair", crosshair(pkg), x=568, y=TARGET_Y),
        child("crosshairAimDot", aim_dot(pkg), x=568, y=TARGET_Y),
    ]))
    return pkg
