"""The ship-steering game seen from above: a blue sea with faint accent stripes, green islands and grey
rocks with their hit boxes, brown supply crates (frame 1 is the gold fact crate), the ship with its
five coloured crew, a crew member who falls overboard, splashes, white waves, the shore, the ship's
wheel at the bottom edge, the voyage bar and the scoreboard's crew icon. Pieces are drawn from their
top-left corner, except the ship and the wheel, which turn about their centre."""

from artkit import (Package, child, key, fill, end_fill, rect, round_rect, circle, ellipse, path,
                    line, no_line, label_text)

PATH = "challenges/Mayflower"
SEA_W, SEA_H = 1700, 1100
TILE_H = 280
TILES = 5

# The ship's frames: a gentle forward bob, two turn ranges, the crash and the landing.
SHIP_LABELS = {"forward": 1, "forward_loop": 12, "left_turn": 13, "left_turn_mid": 17, "right_turn": 18,
               "right_turn_mid": 22, "impact_crash": 23, "impact_crash_loop": 52, "impact_finish": 53,
               "impact_finish_loop": 92}
SHIP_FRAMES = 92
CREW = (("crew_a", "#dc65c1", -14, -30), ("crew_b", "#46b84a", 14, -30), ("crew_c", "#db5059", -14, 4),
        ("crew_d", "#fefefb", 14, 4), ("crew_e", "#379798", 0, 34))
CRATE_FRAMES = 5


def sea(pkg):
    water = pkg.shape("bg.water", [fill("#1f6fb2"), rect(0, 0, SEA_W, SEA_H), end_fill()])
    title = label_text(pkg, "bg.title", "Guide the Mayflower", size=22, color="#cfe8ff", width=400, height=32)
    return pkg.clip("Sea", [child("", water), child("", title, x=SEA_W / 2 - 200, y=SEA_H - 300)])


def accent_tile(pkg, i):
    stripes = [fill("#ffffff")] + [rect(0, y, SEA_W, 18) for y in range(20, TILE_H, 70)] + [end_fill()]
    return pkg.clip(f"AccentTile{i}", [child("", pkg.shape(f"accentTile{i}.stripes",
                                                           [fill("#ffffff", 0), rect(0, 0, SEA_W, TILE_H),
                                                            end_fill()] + stripes))])


def collider(pkg, sid, w, h):
    return pkg.clip(sid, [child("", pkg.shape(sid + ".box", [fill("#ff0000", 0.5), rect(0, 0, w, h), end_fill()]))])


def island(pkg, i, w, h):
    sand = pkg.shape(f"island{i}.land", [
        line(3, "#c9a15a"), fill("#e9d08f"), ellipse(0, 0, w, h), end_fill(),
        no_line(), fill("#4f9b3a"), ellipse(w * 0.15, h * 0.15, w * 0.7, h * 0.6), end_fill(),
        fill("#2f6b22"), circle(w * 0.4, h * 0.4, h * 0.14), circle(w * 0.62, h * 0.45, h * 0.12), end_fill()])
    name = label_text(pkg, f"island{i}.label", "ISLAND", size=14, color="#ffffff", width=w, height=20)
    box = collider(pkg, f"island{i}.collider", w * 0.8, h * 0.8)
    return pkg.clip(f"Island{i}", [child("", sand), child("", name, y=h / 2 - 10),
                                   child("collider", box, x=w * 0.1, y=h * 0.1)])


def rocks(pkg, i, w, h):
    stones = pkg.shape(f"rocks{i}.stones", [
        line(3, "#3c3c3c"), fill("#8a8a8a"), path(f"M 0 {h * 0.7} L {w * 0.2} {h * 0.1} L {w * 0.55} 0 "
                                                 f"L {w} {h * 0.35} L {w * 0.85} {h} L {w * 0.15} {h} Z"),
        end_fill(), no_line(), fill("#b0b0b0"), circle(w * 0.4, h * 0.35, h * 0.12), end_fill()])
    name = label_text(pkg, f"rocks{i}.label", "ROCKS", size=13, color="#ffffff", width=w, height=18)
    box = collider(pkg, f"rocks{i}.collider", w * 0.8, h * 0.8)
    return pkg.clip(f"Rocks{i}", [child("", stones), child("", name, y=h / 2 - 9),
                                  child("collider", box, x=w * 0.1, y=h * 0.1)])


def crate(pkg, w=48, h=48):
    fact = pkg.shape("crate.fact", [line(3, "#7a5a00"), fill("#f2c14e"), rect(0, 0, w, h), end_fill()])
    fact_q = label_text(pkg, "crate.fact.q", "?", size=28, color="#3b2a00", width=w, height=38)
    looks = []
    for n, colour in enumerate(("#8b5a2b", "#7a4c24", "#9c6a36"), start=2):
        body = pkg.shape(f"crate.look{n}", [line(3, "#4a2c10"), fill(colour), rect(0, 0, w, h), end_fill(),
                                            line(2, "#4a2c10"), path(f"M 0 0 L {w} {h} M {w} 0 L 0 {h}")])
        looks.append(child("", body, **{"from": n, "to": n}))
    value = label_text(pkg, "crate.value", "50", size=16, color="#ffffff", width=w, height=22)
    box = collider(pkg, "crate.collider", w, h)
    return pkg.clip("Crate", [child("", fact, **{"from": 1, "to": 1}),
                              child("", fact_q, y=5, **{"from": 1, "to": 1})] + looks + [
        child("", value, y=h / 2 - 11, **{"from": 2, "to": CRATE_FRAMES - 1}),
        child("collider", box)], frames=CRATE_FRAMES)


def ship(pkg):
    hull = pkg.shape("ship.hull", [line(3, "#3a2410"), fill("#8b5a2b"),
                                   path("M 0 -70 Q 38 -40 34 20 Q 30 60 0 70 Q -30 60 -34 20 Q -38 -40 0 -70 Z"),
                                   end_fill(), no_line(), fill("#b07a45"), ellipse(-22, -50, 44, 100), end_fill()])
    sail = pkg.shape("ship.sail", [line(2, "#9a9a8a"), fill("#f5f1e0"), rect(-44, -8, 88, 16), end_fill()])
    mast = pkg.shape("ship.mast", [fill("#3a2410"), circle(0, 0, 5), end_fill()])
    sail_keys = [key(1, tween=True, scaleX=1), key(6, tween=True, scaleX=0.94), key(12, scaleX=1),
                 key(13, tween=True, rotation=-8), key(17, rotation=-30),
                 key(18, tween=True, rotation=8), key(22, rotation=30),
                 key(23, tween=True, rotation=0, scaleX=1), key(30, tween=True, rotation=-20),
                 key(38, tween=True, rotation=15), key(52, rotation=0),
                 key(53, tween=True, scaleX=1, scaleY=1), key(92, scaleX=0.4, scaleY=0.6)]
    hull_keys = [key(1, x=0), key(23, tween=True, x=-6), key(30, tween=True, x=6), key(38, tween=True, x=-4),
                 key(52, x=0)]
    flash = pkg.shape("ship.crash", [fill("#ff5533", 0.45), circle(0, 0, 60), end_fill()])
    children = [child("", hull, keys=hull_keys), child("", sail, keys=[dict(k, y=-34) for k in sail_keys]), child("", mast, y=-34)]
    for name, colour, x, y in CREW:
        figure = pkg.shape(f"ship.{name}", [line(2, "#1a1a1a"), fill(colour), circle(0, 0, 9), end_fill()])
        children.append(child(name, pkg.clip(f"Ship.{name}", [child("", figure)]), x=x, y=y))
    children.append(child("", flash, **{"from": 23, "to": 40}))
    children.append(child("collider", collider(pkg, "ship.collider", 40, 116), x=-20, y=-58))
    return pkg.clip("Ship", children, frames=SHIP_FRAMES, labels=SHIP_LABELS)


def falling_guy(pkg):
    frames = 24

    def tinted(sid, draw):
        tint = pkg.clip(sid + ".tint", [child("", pkg.shape(sid + ".tint.shape", draw))])
        return pkg.clip(sid, [child("tint", tint)])

    hat = tinted("fallingGuy.hat", [fill("#ffffff"), rect(-10, -24, 20, 8), end_fill()])
    shirt = tinted("fallingGuy.shirt", [fill("#ffffff"), round_rect(-9, -4, 18, 20, 6), end_fill()])
    face = pkg.shape("fallingGuy.face", [line(2, "#1a1a1a"), fill("#f1c9a0"), circle(0, -10, 8), end_fill()])
    guy = pkg.clip("FallingGuy.guy", [
        child("", face), child("hat", hat), child("shirt", shirt)],
        frames=frames, labels={"done": frames})
    shade = pkg.shape("fallingGuy.shadow.shape", [fill("#000000", 0.3), ellipse(-12, -4, 24, 8), end_fill()])
    shadow = pkg.clip("FallingGuy.shadow", [child("", shade, keys=[key(1, tween=True, scale=1),
                                                                   key(frames, scale=0.5)])],
                      frames=frames, labels={"done": frames})
    return pkg.clip("FallingGuy", [child("shadow", shadow, y=26), child("guy", guy)])


def splash(pkg):
    ring = pkg.shape("splash.ring", [line(4, "#e8f6ff"), circle(0, 0, 16), no_line()])
    drop = pkg.shape("splash.drops", [fill("#e8f6ff"), circle(-14, -10, 4), circle(12, -12, 4), circle(0, 14, 4),
                                      end_fill()])
    return pkg.clip("Splash", [child("", ring, keys=[key(1, tween=True, scale=0.3, alpha=1),
                                                     key(20, scale=2, alpha=0.1)]),
                               child("", drop, keys=[key(1, tween=True, scale=0.5), key(20, scale=1.8)])],
                    frames=20, labels={"start": 1, "end": 20})


def wave(pkg, i, w):
    crest = pkg.shape(f"waves{i}.crest", [line(4, "#e8f6ff"), path(f"M 0 20 Q {w / 4} 0 {w / 2} 20 Q {w * 3 / 4} 0 {w} 20"),
                                          no_line()])
    return pkg.clip(f"Waves{i}", [child("", crest)])


def shore(pkg, w=SEA_W, h=420):
    land = pkg.shape("shore.land", [
        fill("#4f9b3a"), rect(0, 0, w, h - 120), end_fill(),
        fill("#e9d08f"), path(f"M 0 {h - 140} Q {w / 4} {h - 90} {w / 2} {h - 120} Q {w * 3 / 4} {h - 150} {w} {h - 110} "
                              f"L {w} {h} L 0 {h} Z"), end_fill(),
        fill("#2f6b22")] + [circle(x, y, 34) for x, y in ((300, 80), (420, 150), (1180, 90), (1320, 170),
                                                           (760, 60))] + [end_fill(),
        fill("#8b5a2b"), rect(w / 2 - 70, 120, 140, 80), end_fill(),
        fill("#aa3333"), path(f"M {w / 2 - 80} 120 L {w / 2} 70 L {w / 2 + 80} 120 Z"), end_fill()])
    name = label_text(pkg, "shore.label", "NEW WORLD", size=30, color="#ffffff", width=400, height=42)
    return pkg.clip("Shore", [child("", land), child("", name, x=w / 2 - 200, y=210)])


def wheel(pkg, r=120):
    rim = pkg.shape("shipWheel.rim", [
        line(6, "#3a2410")] + [path(f"M 0 0 L {x} {y}") for x, y in
                               ((0, -r - 20), (r + 20, 0), (0, r + 20), (-r - 20, 0), (90, 90), (-90, 90),
                                (90, -90), (-90, -90))] + [
        fill("#8b5a2b", 0), circle(0, 0, r), end_fill(), no_line(), fill("#6b4226"), circle(0, 0, 22), end_fill(),
        fill("#f2c14e"), circle(0, -r - 20, 10), end_fill()])
    return pkg.clip("ShipWheel", [child("", rim)])


def scoreboard_icon(pkg):
    icon = pkg.shape("scoreboard_icon.crew", [line(2, "#1a1a1a"), fill("#f1c9a0"), circle(0, -10, 10), end_fill(),
                                              fill("#db5059"), round_rect(-12, 2, 24, 20, 6), end_fill()])
    return pkg.clip("ScoreboardIcon", [child("", icon)])


def progress_bar(pkg):
    def bar(sid, w):
        return pkg.shape(sid, [line(2, "#0d3a66"), fill("#cfe8ff", 0.85), round_rect(0, -10, w, 20, 10), end_fill()])
    marker = pkg.shape("progressBar.marker", [line(2, "#3a2410"), fill("#8b5a2b"),
                                              path("M -14 -8 L 14 -8 L 8 8 L -8 8 Z"), end_fill(),
                                              fill("#f5f1e0"), rect(-3, -18, 10, 10), end_fill()])
    goal = pkg.shape("progressBar.goal", [fill("#4f9b3a"), rect(0, -16, 34, 32), end_fill(), line(2, "#3a2410"),
                                          path("M 10 10 L 10 -20"), no_line(), fill("#d9342b"),
                                          path("M 10 -20 L 28 -14 L 10 -8 Z"), end_fill()])
    return pkg.clip("ProgressBar", [
        child("bg_shortest", pkg.clip("ProgressBar.shortest", [child("", bar("progressBar.shortest.bar", 200))])),
        child("bg_short", pkg.clip("ProgressBar.short", [child("", bar("progressBar.short.bar", 340))])),
        child("bg_long", pkg.clip("ProgressBar.long", [child("", bar("progressBar.long.bar", 480))])),
        child("goal", pkg.clip("ProgressBar.goalClip", [child("", goal)])),
        child("marker", pkg.clip("ProgressBar.markerClip", [child("", marker)])),
    ])


def build(definition):
    pkg = Package(frame_rate=60)
    children = [child("bg", sea(pkg))]
    children += [child(f"accentTile_{i}", accent_tile(pkg, i)) for i in range(1, TILES + 1)]
    for i in range(1, 9):
        children.append(child(f"island_{i}", island(pkg, i, 120 + (i % 3) * 14, 92 + (i % 2) * 12)))
    for i in range(1, 7):
        children.append(child(f"rocks_{i}", rocks(pkg, i, 74 + (i % 2) * 10, 62)))
    c = crate(pkg)
    children += [child(f"barrel_{i}", c) for i in range(1, 5)]
    s = splash(pkg)
    children += [child(f"splash_{i}", s) for i in range(1, 4)]
    children.append(child("wake_1", pkg.clip("Wake", [child("", pkg.shape("wake.shape", [
        fill("#ffffff", 0.4), ellipse(-20, 0, 40, 80), end_fill()]))])))
    children += [child(f"waves_{i}", wave(pkg, i, 90 + i * 12)) for i in range(1, 7)]
    children += [
        child("shore", shore(pkg)),
        child("ship", ship(pkg)),
        child("fallingGuy", falling_guy(pkg)),
        child("shipWheel", wheel(pkg)),
        child("scoreboard_icon", scoreboard_icon(pkg)),
        child("progressBar", progress_bar(pkg), x=40, y=40),
    ]
    pkg.root(pkg.clip("MayflowerRoot", children))
    return pkg
