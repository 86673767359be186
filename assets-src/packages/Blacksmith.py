"""The blacksmith memory game: a colonial forge at night with its four items in a row, each named
on a sign: the fire with its furnace (left), the anvil, the water bucket and the sleeping smith
(right). Each item has its animation, a hit area over it and a tap dot (a ring that the
demonstration plays on the item). Above them hang the instruction panel ("SIMON SAYS", raised from
below the screen's bottom edge) and a dark vignette for the demonstration.

Positions are in the 1136 x 768 design layout; the code places the scene's top left at the design
area's top left on the screen, the panel at the bottom centre and the vignette (drawn about its
centre) over the whole screen. The walls and floor reach well past the design area."""

from artkit import (Package, child, key, fill, end_fill, rect, round_rect, circle, ellipse, path, line,
                    no_line, label_text)

PATH = "challenges/Blacksmith"
W, H = 1136, 768
INK = "#1c120a"

FIRE_X, ANVIL_X, BUCKET_X, SMITH_X = 190, 450, 700, 950
FLOOR_Y = 600

FIRE_FRAMES = 24
ANVIL_FRAMES = 18
DOT_FRAMES = 20
FURNACE_FRAMES = 10
# The dip: rest on 1, "dip_start" to "dip_end", and the rest pose it settles on after.
DIP = {"dip_start": 2, "steam": 10, "dipped": 14, "dip_end": 30}
BUCKET_FRAMES = 31
STEAM_FRAMES = 24
SHOE_FRAMES = 12
# The smith snoozes from 1 to 60 in a loop and flinches from 61 to 84.
SNOOZE = (1, 60)
FLINCH = (61, 84)
SMITH_FRAMES = 84
FACT_FRAMES = 12
PANEL_FRAMES = 16


def cooling(frames, hot="#ff6a1a", cold="#4a4a4a"):
    """One key a frame, from red-hot iron on frame 1 to cold iron on the last."""
    a = [int(hot[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(cold[i:i + 2], 16) for i in (1, 3, 5)]
    out = []
    for f in range(1, frames + 1):
        t = (f - 1) / (frames - 1)
        out.append(key(f, tint="#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(a, b))))
    return out


def room(pkg):
    wall = pkg.shape("room.wall", [
        fill("#3b2a20"), rect(-400, -300, W + 800, FLOOR_Y + 300), end_fill(),
        fill("#4a3628"), rect(-400, 120, W + 800, 24), rect(-400, 330, W + 800, 20), end_fill(),
        fill("#2b1d15")] + [rect(x, -300, 26, FLOOR_Y + 300) for x in (-200, 330, 820, 1300)] + [end_fill(),
        fill("#1a2740"), rect(560, 40, 160, 110), end_fill(),
        fill("#f3efd2", 0.9), circle(680, 75, 16), end_fill(),
        line(6, "#2b1d15"), path("M 640 40 L 640 150 M 560 95 L 720 95"), no_line()])
    floor = pkg.shape("room.floor", [
        fill("#5a4332"), rect(-400, FLOOR_Y, W + 800, 600), end_fill(),
        line(2, "#4a3628")] + [path(f"M -400 {FLOOR_Y + d} L {W + 400} {FLOOR_Y + d}") for d in (40, 95, 160)]
        + [no_line()])
    tools = pkg.shape("room.tools", [
        line(5, "#777777"), path("M 300 170 L 300 300 M 340 170 L 350 290 M 380 170 L 370 300"), no_line(),
        fill("#888888"), rect(286, 290, 28, 14), rect(340, 284, 24, 12), end_fill(),
        fill("#6b4226"), rect(270, 160, 130, 12), end_fill()])
    title = label_text(pkg, "room.title", "The Blacksmith's Forge", size=26, color="#f3d9a0", width=420,
                       height=36)
    return pkg.clip("Room", [child("", wall), child("", floor), child("", tools),
                             child("", title, x=130, y=60)])


def sign(pkg, sid, text):
    board = pkg.shape(sid + ".board", [line(2, INK), fill("#c9a173"), round_rect(-70, -18, 140, 36, 8), end_fill()])
    words = label_text(pkg, sid + ".text", text, size=20, color=INK, width=140, height=28)
    return pkg.clip(sid, [child("", board), child("", words, x=-70, y=-14)])


def hit_area(pkg, sid, w, h):
    # Drawn fully transparent by the code; it still takes the pointer.
    box = pkg.shape(sid + ".box", [fill("#ffffff"), rect(-w / 2, -h, w, h), end_fill()])
    return pkg.clip(sid, [child("", box)])


def tap_dot(pkg, sid):
    ring = pkg.shape(sid + ".ring", [line(6, "#ffe066"), fill("#ffffff", 0.25), circle(0, 0, 34), end_fill(),
                                     no_line(), fill("#ffe066"), circle(0, 0, 9), end_fill()])
    # Unseen at rest (frames 1 and last): a ring that pops up and widens while it fades.
    return pkg.clip(sid, [child("", ring, keys=[key(1, tween=True, scale=0.4, alpha=0),
                                                key(4, tween=True, scale=1, alpha=1),
                                                key(DOT_FRAMES, scale=1.8, alpha=0)])], frames=DOT_FRAMES)


def furnace(pkg):
    body = pkg.shape("furnace.body", [
        line(3, INK), fill("#7a5a48"), path("M -120 0 L -120 -170 Q 0 -250 120 -170 L 120 0 Z"), end_fill(),
        fill("#8a6a56"), rect(-140, -20, 280, 24), end_fill()])
    arch = pkg.shape("furnace.arch", [line(4, "#ff9a2e"), path("M -70 -10 L -70 -100 Q 0 -150 70 -100 L 70 -10"),
                                      no_line()])
    interior = pkg.shape("furnace.interior", [fill("#2a0f05"), path("M -66 0 L -66 -96 Q 0 -142 66 -96 L 66 0 Z"),
                                              end_fill()])
    coals = pkg.shape("furnace.coals", [fill("#ff5a1f")] + [circle(x, -12, 14) for x in (-44, -16, 12, 40)]
                      + [end_fill(), fill("#ffd84a")] + [circle(x, -16, 6) for x in (-30, 0, 28)] + [end_fill()])
    glow_shape = pkg.shape("furnace.glow", [fill("#ffb347", 0.55), ellipse(-100, -150, 200, 160), end_fill()])
    # Frame 1 is the fully glowing end, the last frame the glow at rest (gone).
    glow = pkg.clip("Furnace.glow", [child("", glow_shape, keys=[key(1, tween=True, alpha=1, scale=1.15),
                                                                 key(FURNACE_FRAMES, alpha=0.1, scale=0.8)])],
                    frames=FURNACE_FRAMES)
    shoe_shape = pkg.shape("furnace.shoe", [line(8, "#ffffff"), path("M -22 0 L -22 -26 Q 0 -56 22 -26 L 22 0"),
                                            no_line()])
    # Red hot on frame 1, cold iron on the last.
    shoe = pkg.clip("Furnace.horseshoe", [child("", shoe_shape, keys=cooling(FURNACE_FRAMES))],
                    frames=FURNACE_FRAMES)
    return pkg.clip("Furnace", [
        child("", body),
        child("interior", pkg.clip("Furnace.interior", [child("", interior)]), y=-4),
        child("coals_flicker", pkg.clip("Furnace.coals", [child("", coals)])),
        child("glow", glow),
        child("arch_flicker", pkg.clip("Furnace.arch", [child("", arch)])),
        child("horseshoe", shoe, y=-40),
    ])


def fire_animation(pkg):
    bellows = pkg.shape("fire.bellows", [line(3, INK), fill("#8b5a2b"), path("M 0 -20 L 90 -40 L 90 40 L 0 20 Z"),
                                         end_fill(), fill("#6b4226"), rect(90, -8, 40, 16), end_fill()])
    flame = pkg.shape("fire.flame", [fill("#ff8c1a", 0.9), path("M -50 0 Q -60 -70 -10 -130 Q 0 -70 20 -150 "
                                                                "Q 50 -70 50 0 Z"), end_fill(),
                                     fill("#ffd84a"), path("M -26 0 Q -30 -50 0 -86 Q 20 -40 26 0 Z"), end_fill()])
    # A puff of the bellows: the flame leaps up and settles, the bellows squeeze.
    return pkg.clip("FireAnimation", [
        child("furnace", furnace(pkg)),
        child("", flame, keys=[key(1, tween=True, y=-40, scale=0.6), key(8, tween=True, y=-60, scale=1.5),
                               key(FIRE_FRAMES, y=-40, scale=0.6)]),
        child("", bellows, keys=[key(1, tween=True, x=130, y=-40, scaleX=1), key(8, tween=True, x=130, y=-40,
                                                                                scaleX=0.6),
                                 key(FIRE_FRAMES, x=130, y=-40, scaleX=1)]),
    ], frames=FIRE_FRAMES)


def anvil_animation(pkg):
    anvil = pkg.shape("anvil.body", [
        line(3, INK), fill("#4d4d55"),
        path("M -110 -110 L 90 -110 Q 130 -108 150 -90 L 60 -80 L 40 -40 L 70 0 L -70 0 L -40 -40 L -60 -80 "
             "L -110 -86 Z"), end_fill(),
        fill("#6b4226"), rect(-80, 0, 160, 60), end_fill()])
    hammer = pkg.shape("anvil.hammer", [line(3, INK), fill("#8b5a2b"), rect(-6, -10, 12, 110), end_fill(),
                                        fill("#777777"), rect(-30, -30, 60, 26), end_fill()])
    spark = pkg.shape("anvil.spark", [fill("#ffe066")] + [circle(x, y, 5) for x, y in
                                                           ((-40, -20), (30, -34), (0, -50), (50, -10), (-60, -4))]
                      + [end_fill()])
    # The hammer comes down on frame 6, sparks fly, and it rises again.
    return pkg.clip("AnvilAnimation", [
        child("", anvil),
        child("", hammer, keys=[key(1, tween=True, x=-10, y=-260, rotation=-40), key(6, tween=True, x=-10, y=-150,
                                                                                   rotation=0),
                                key(ANVIL_FRAMES, x=-10, y=-260, rotation=-40)]),
        child("", spark, **{"from": 6, "to": 14}, keys=[key(6, tween=True, x=-10, y=-120, scale=0.5, alpha=1),
                                                        key(14, x=-10, y=-150, scale=1.6, alpha=0)]),
    ], frames=ANVIL_FRAMES)


def bucket_animation(pkg):
    back = pkg.shape("bucket.back", [line(3, INK), fill("#6b4226"), ellipse(-80, -150, 160, 40), end_fill(),
                                     fill("#3b7dd8"), ellipse(-70, -146, 140, 30), end_fill()])
    front = pkg.shape("bucket.front", [
        line(3, INK), fill("#8b5a2b"), path("M -80 -130 L -66 0 L 66 0 L 80 -130 Q 0 -100 -80 -130 Z"), end_fill(),
        no_line(), fill("#444444"), rect(-76, -100, 152, 8), rect(-70, -36, 140, 8), end_fill()])
    tongs = pkg.shape("bucket.tongs", [line(5, "#444444"), path("M 0 0 L 70 -110 M 8 0 L 84 -104"), no_line()])
    shoe_shape = pkg.shape("bucket.shoe", [line(8, "#ffffff"), path("M -20 0 L -20 -24 Q 0 -52 20 -24 L 20 0"),
                                           no_line()])
    # Frame 1 is the shoe as it comes from the fire; the last is the quenched, steaming shoe.
    shoe = pkg.clip("Bucket.horseshoe", [child("", shoe_shape, keys=cooling(SHOE_FRAMES))],
                    frames=SHOE_FRAMES)
    puff = pkg.shape("bucket.puff", [fill("#eeeeee", 0.8), circle(-20, 0, 22), circle(10, -14, 26), circle(30, 6, 18),
                                     end_fill()])
    steam = pkg.clip("Bucket.steam", [child("", puff, keys=[key(1, tween=True, y=0, alpha=0, scale=0.5),
                                                            key(4, tween=True, y=-20, alpha=1, scale=0.8),
                                                            key(STEAM_FRAMES, y=-120, alpha=0, scale=1.6)])],
                     frames=STEAM_FRAMES)
    s, d, e = DIP["dip_start"], DIP["dipped"], DIP["dip_end"]
    down = [key(1, tween=True, x=60, y=-220), key(s, tween=True, x=60, y=-220), key(d, tween=True, x=10, y=-110),
            key(e, tween=True, x=60, y=-220), key(BUCKET_FRAMES, x=60, y=-220)]
    tong_keys = [dict(k, x=k["x"] - 10, y=k["y"] + 10) for k in down]
    return pkg.clip("BucketAnimation", [
        child("", back),
        child("horseshoe", shoe, keys=down),
        child("", tongs, keys=tong_keys),
        child("", front),
        child("steam", steam, y=-150),
    ], frames=BUCKET_FRAMES, labels=DIP)


def smith_head(pkg):
    face = pkg.shape("smith.face", [line(3, INK), fill("#e0b48a"), circle(0, 0, 40), end_fill(),
                                    fill("#3a2410"), path("M -40 -6 Q 0 -70 40 -6 Q 20 -30 -40 -6 Z"), end_fill(),
                                    fill("#6b4a30"), path("M -30 14 Q 0 50 30 14 Q 0 24 -30 14 Z"), end_fill()])
    closed = pkg.shape("smith.eyes.closed", [line(3, INK), path("M -22 0 Q -14 6 -6 0 M 6 0 Q 14 6 22 0"), no_line()])
    wide = pkg.shape("smith.eyes.open", [line(2, INK), fill("#ffffff"), circle(-14, -2, 8), circle(14, -2, 8),
                                         end_fill(), no_line(), fill(INK), circle(-14, -2, 3), circle(14, -2, 3),
                                         end_fill()])
    z = label_text(pkg, "smith.z", "Z z z", size=24, color="#f3efd2", width=90, height=32)
    a, b = SNOOZE
    f, g = FLINCH
    return pkg.clip("SmithHead", [
        child("", face),
        child("", closed, **{"from": a, "to": b}),
        child("", wide, **{"from": f, "to": g}),
        child("", z, **{"from": a, "to": b}, keys=[key(a, tween=True, x=30, y=-50, alpha=0),
                                                    key(b // 2, tween=True, x=50, y=-90, alpha=1),
                                                    key(b, x=70, y=-130, alpha=0)]),
    ], frames=SMITH_FRAMES, labels={"snooze_start": a, "flinch_start": f})


def blacksmith_animation(pkg):
    stool = pkg.shape("smith.stool", [line(3, INK), fill("#6b4226"), rect(-60, -70, 120, 16), end_fill(),
                                      line(8, "#6b4226"), path("M -50 -54 L -60 0 M 50 -54 L 60 0"), no_line()])
    body = pkg.shape("smith.body", [line(3, INK), fill("#8a5a3a"), path("M -55 -70 L -45 -190 Q 0 -210 45 -190 "
                                                                        "L 55 -70 Z"), end_fill(),
                                    fill("#4a3a2a"), path("M -40 -180 L 40 -180 L 46 -80 L -46 -80 Z"), end_fill()])
    a, b = SNOOZE
    f, g = FLINCH
    mid = (f + g) // 2
    head_keys = [key(a, tween=True, x=0, y=-220, rotation=20), key(b // 2, tween=True, x=4, y=-214, rotation=26),
                 key(b, x=0, y=-220, rotation=20),
                 key(f, tween=True, x=0, y=-240, rotation=-6), key(mid, tween=True, x=0, y=-250, rotation=4),
                 key(g, x=0, y=-222, rotation=18)]
    body_keys = [key(a, tween=True, scaleY=1), key(b // 2, tween=True, scaleY=1.04), key(b, scaleY=1),
                 key(f, tween=True, scaleY=1.08), key(g, scaleY=1)]
    return pkg.clip("BlacksmithAnimation", [
        child("", stool), child("", body, keys=body_keys), child("head", smith_head(pkg), keys=head_keys),
    ], frames=SMITH_FRAMES, labels={"snooze_start": a, "snooze_end": b, "flinch_start": f, "flinch_end": g})


def factoid(pkg):
    badge = pkg.shape("factoid.badge", [line(3, "#ffffff"), fill("#3b7dd8"), circle(0, 0, 30), end_fill()])
    mark = label_text(pkg, "factoid.mark", "?", size=36, width=60, height=50)
    # Frames 1 to the last are the collect animation: the badge swells and fades away.
    return pkg.clip("Factoid", [
        child("", badge, keys=[key(1, tween=True, scale=1, alpha=1), key(FACT_FRAMES, scale=1.8, alpha=0)]),
        child("", mark, keys=[key(1, tween=True, x=-30, y=-25, scale=1, alpha=1),
                              key(FACT_FRAMES, x=-54, y=-45, scale=1.8, alpha=0)])], frames=FACT_FRAMES)


def scene(pkg):
    items = [("fire", FIRE_X, "FIRE", fire_animation(pkg), 260, 300),
             ("anvil", ANVIL_X, "ANVIL", anvil_animation(pkg), 240, 240),
             ("bucket", BUCKET_X, "BUCKET", bucket_animation(pkg), 200, 230),
             ("blacksmith", SMITH_X, "SMITH", blacksmith_animation(pkg), 200, 300)]
    children = [child("", room(pkg))]
    for name, x, text, anim, hw, hh in items:
        children.append(child(name + "_animation", anim, x=x, y=FLOOR_Y))
    for name, x, text, anim, hw, hh in items:
        children.append(child("", sign(pkg, "Sign." + name, text), x=x, y=FLOOR_Y + 50))
        children.append(child("tap_" + name, tap_dot(pkg, "TapDot." + name), x=x, y=FLOOR_Y - hh / 2))
    # The hit areas lie over everything else of their item, so a press on the item reaches them.
    for name, x, text, anim, hw, hh in items:
        children.append(child(name + "_hit", hit_area(pkg, "Hit." + name, hw, hh), x=x, y=FLOOR_Y + 20))
    children.append(child("factoid", factoid(pkg), x=1060, y=160))
    return pkg.clip("Scene", children)


def instructions(pkg):
    board = pkg.shape("instructions.board", [line(4, INK), fill("#c9a173"), round_rect(-240, -110, 480, 96, 18),
                                            end_fill(), fill("#a57c4f"), round_rect(-226, -98, 452, 72, 12),
                                            end_fill()])
    shadow = pkg.text("instructions.tField_0", size=46, color=INK, bold=True, align="center", width=440, height=60)
    text = pkg.text("instructions.tField_1", size=46, color="#fff6dc", bold=True, align="center", width=440,
                    height=60)
    panel = pkg.clip("Instructions.panel", [child("", board), child("tField_0", shadow, x=-217, y=-89),
                                            child("tField_1", text, x=-220, y=-92)])
    # "down" (1): below the screen; rising to "up" (15); "start" (16) stands raised, from where the
    # panel is played back down to "down".
    return pkg.clip("Instructions", [
        child("panel", panel, keys=[key(1, tween=True, y=130), key(15, y=0), key(PANEL_FRAMES, y=0)]),
    ], frames=PANEL_FRAMES, labels={"down": 1, "up": 15, "start": PANEL_FRAMES})


def vignette(pkg):
    dark = pkg.shape("vignette.shape", [
        fill("#000000", 0.3), rect(-W / 2, -H / 2, W, H), end_fill(),
        fill("#000000", 0.35), rect(-W / 2, -H / 2, W, 90), rect(-W / 2, H / 2 - 90, W, 90),
        rect(-W / 2, -H / 2 + 90, 90, H - 180), rect(W / 2 - 90, -H / 2 + 90, 90, H - 180), end_fill()])
    return pkg.clip("SimonVignette", [child("", dark)])


def build(definition):
    pkg = Package(frame_rate=60)
    pkg.root(pkg.clip("BlacksmithRoot", [
        child("scene", scene(pkg)),
        child("instructions", instructions(pkg), x=W / 2, y=H),
        child("simon_vignette", vignette(pkg), x=W / 2, y=H / 2),
    ]))
    return pkg
