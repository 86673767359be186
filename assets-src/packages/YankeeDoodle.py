"""The marching rhythm game: a flag bearer, a flute player and a drummer marching over a green
landscape under a blue sky, three coloured lanes (red, yellow, blue) down which the note markers run
into their hit zones near the bottom, the x1-x5 meter on the left and fireworks for the big moments.

Positions are in the 1136 x 768 design layout. The code scales every clip by the scene scale, puts
the design's bottom edge on the screen's bottom edge, and takes the marchers', the fireworks' and the
meter's x from here; the sky, the strips, the layers and the lanes start at x = 0."""

from artkit import (Package, child, key, fill, end_fill, rect, round_rect, circle, ellipse, path, line,
                    no_line, label_text)

PATH = "challenges/YankeeDoodle"
W, H = 1136, 768

# A marker enters at the top on frame 1, sits on its hit zone on "zone" (1.75 s later at 60 fps) and
# runs off the bottom by its last frame, which is more than 0.23 x (zone - 1) frames after "zone", so
# a marker stays on screen through its whole tap window.
MARKER_ZONE_FRAME = 106
MARKER_FRAMES = 150
MARKER_START_Y = -40
ZONE_Y = 690
# Deeper than any lane's markers on screen at once for the song's note data.
MARKERS_PER_LANE = 10
LANES = [("red", "#d9342b", 640), ("yellow", "#f2c14e", 790), ("blue", "#3b6fd8", 940)]
ZONE_W = 120
METER_HEIGHT = 320
TILE_W = 600
TREES_Y = 360
GROUND_Y = 480


def sky(pkg):
    return pkg.clip("SkyTile", [child("", pkg.shape("skyTile.shape", [
        fill("#7fb8e8"), rect(0, 0, W, 200), end_fill(), fill("#a9d2f2"), rect(0, 200, W, 200), end_fill(),
        fill("#cfe6f7"), rect(0, 400, W, 120), end_fill()]))])


def accents(pkg):
    farm = pkg.shape("accents.farm", [
        line(2, "#5a3a1c"), fill("#b5462e"), rect(0, 60, 90, 60), end_fill(), fill("#6b2a1a"),
        path("M -8 60 L 45 20 L 98 60 Z"), end_fill(), no_line()])
    church = pkg.shape("accents.church", [
        line(2, "#555555"), fill("#f2efe6"), rect(0, 50, 60, 70), rect(18, 0, 24, 50), end_fill(),
        fill("#888888"), path("M 14 0 L 30 -40 L 46 0 Z"), end_fill(), no_line()])
    hill = pkg.shape("accents.hill", [fill("#8cbf73"), ellipse(0, 40, 260, 160), end_fill()])
    mill = pkg.shape("accents.mill", [
        line(2, "#5a3a1c"), fill("#c9a173"), path("M 10 120 L 20 30 L 40 30 L 50 120 Z"), end_fill(),
        line(4, "#5a3a1c"), path("M 30 30 L 0 0 M 30 30 L 60 0 M 30 30 L 0 60 M 30 30 L 60 60"), no_line()])
    looks = [("hill", hill), ("farm", farm), ("church", church), ("hill2", hill), ("mill", mill)]
    return pkg.clip("Accents", [child(n, pkg.clip("Accents." + n, [child("", s)])) for n, s in looks])


def clouds(pkg):
    def cloud(sid, scale):
        return pkg.clip(sid, [child("", pkg.shape(sid + ".shape", [
            fill("#ffffff", 0.9), ellipse(0, 20, 120, 50), ellipse(30, 0, 80, 60), ellipse(70, 15, 90, 50),
            end_fill()]), scale=scale)])
    return pkg.clip("Clouds", [child(f"cloud{i}", cloud(f"Clouds.cloud{i}", s))
                               for i, s in enumerate((1, 0.7, 1.2, 0.85))])


def fireworks(pkg):
    bursts = []
    for i, (x, y, colour) in enumerate(((-250, 0, "#ff5050"), (0, -60, "#ffe066"), (250, 10, "#66b3ff"))):
        rays = pkg.shape(f"fireworks.burst{i}", [line(4, colour)] + [
            path(f"M 0 0 L {dx} {dy}") for dx, dy in ((60, 0), (-60, 0), (0, 60), (0, -60), (42, 42),
                                                      (-42, 42), (42, -42), (-42, -42))] + [no_line()])
        start = 1 + i * 8
        keys = [key(1, x=x, y=y, scale=0.01, alpha=0)] if start > 1 else []
        keys += [key(start, tween=True, x=x, y=y, scale=0.1, alpha=1), key(start + 24, x=x, y=y + 20, scale=1.6,
                                                                           alpha=0)]
        bursts.append(child("", rays, keys=keys))
    label = label_text(pkg, "fireworks.label", "FIREWORKS!", size=30, color="#ffe066", width=300, height=42)
    bursts.append(child("", label, keys=[key(1, tween=True, x=-150, y=60, alpha=1), key(48, x=-150, y=40, alpha=0)]))
    return pkg.clip("Fireworks", bursts, frames=48)


def trees(pkg):
    shapes = [fill("#2f6b2f")]
    for x in (30, 150, 290, 420, 530):
        shapes.append(ellipse(x - 45, 10, 90, 100))
    shapes += [end_fill(), fill("#5a3a1c")] + [rect(x - 6, 100, 12, 30) for x in (30, 150, 290, 420, 530)]
    shapes += [end_fill(), fill("#3d7d3d"), rect(0, 120, TILE_W, 10), end_fill()]
    return pkg.clip("Trees", [child("", pkg.shape("trees.shape", shapes))])


def ground(pkg):
    return pkg.clip("GroundTile", [child("", pkg.shape("groundTile.shape", [
        fill("#6fae4f"), rect(0, 0, TILE_W, H - GROUND_Y), end_fill(),
        fill("#c9a66b"), rect(0, 110, TILE_W, 70), end_fill(),
        fill("#b08d55"), rect(60, 135, 40, 6), rect(300, 150, 60, 6), rect(480, 128, 30, 6), end_fill(),
        fill("#5d9a42"), path("M 20 40 L 26 20 L 32 40 Z M 220 60 L 226 40 L 232 60 Z M 420 30 L 426 10 "
                              "L 432 30 Z"), end_fill()]))])


def marker_state(pkg, sid, colour):
    normal = pkg.shape(sid + ".normal", [line(3, "#1a1a1a"), fill(colour), circle(0, 0, 34), end_fill(),
                                         fill("#ffffff", 0.4), circle(-10, -10, 10), end_fill(),
                                         line(4, "#1a1a1a"), path("M 8 14 L 8 -22 L 22 -14"), no_line(),
                                         fill("#1a1a1a"), ellipse(-6, 8, 16, 12), end_fill()])
    error = pkg.shape(sid + ".error", [line(3, "#333333"), fill("#888888", 0.8), circle(0, 0, 30), end_fill(),
                                       line(6, "#d9342b"), path("M -13 -13 L 13 13 M 13 -13 L -13 13"), no_line()])
    badge = pkg.shape(sid + ".factoid.badge", [line(3, "#ffffff"), fill("#1f4e9c"), circle(44, -40, 22), end_fill()])
    q = label_text(pkg, sid + ".factoid.q", "?", size=30, width=44, height=40)
    factoid = pkg.clip(sid + ".factoid", [child("", badge), child("", q, x=22, y=-60)])
    return pkg.clip(sid, [child("", normal, **{"from": 1, "to": 1}), child("", error, **{"from": 2, "to": 2}),
                          child("factoid", factoid, visible=False)],
                    frames=2, labels={"normal": 1, "error": 2})


def marker(pkg, sid, colour, x):
    state = marker_state(pkg, sid + ".state", colour)
    slope = (ZONE_Y - MARKER_START_Y) / (MARKER_ZONE_FRAME - 1)
    end_y = ZONE_Y + slope * (MARKER_FRAMES - MARKER_ZONE_FRAME)
    return pkg.clip(sid, [child("state", state, keys=[
        key(1, tween=True, x=x, y=MARKER_START_Y), key(MARKER_ZONE_FRAME, tween=True, x=x, y=ZONE_Y),
        key(MARKER_FRAMES, x=x, y=end_y)])], frames=MARKER_FRAMES, labels={"zone": MARKER_ZONE_FRAME})


def hit_effect(pkg, sid, colour, x):
    ring = pkg.shape(sid + ".ring", [line(6, colour), circle(0, 0, 40), no_line()])
    flash = pkg.shape(sid + ".flash", [fill("#ffffff", 0.8), circle(0, 0, 36), end_fill()])
    return pkg.clip(sid, [child("", flash, keys=[key(1, tween=True, x=x, y=ZONE_Y, alpha=1),
                                                 key(10, x=x, y=ZONE_Y, alpha=0)]),
                          child("", ring, keys=[key(1, tween=True, x=x, y=ZONE_Y, scale=1, alpha=1),
                                                key(16, x=x, y=ZONE_Y, scale=1.8, alpha=0)])], frames=16)


def beat_ui(pkg):
    children = []
    for name, colour, x in LANES:
        column = pkg.shape(f"beatUI.{name}Column", [fill(colour, 0.18), rect(x - ZONE_W / 2, 0, ZONE_W, H), end_fill()])
        children.append(child("", column))
    for name, colour, x in LANES:
        zone = pkg.shape(f"beatUI.{name}HitZone.shape", [
            fill(colour, 0.35), round_rect(x - ZONE_W / 2, ZONE_Y - 45, ZONE_W, 90, 20), end_fill(),
            line(5, "#ffffff"), circle(x, ZONE_Y, 38), no_line()])
        tap = label_text(pkg, f"beatUI.{name}HitZone.tap", "TAP", size=14, color="#ffffff", width=60, height=20)
        children.append(child(f"{name}HitZone", pkg.clip(f"BeatUI.{name}HitZone", [
            child("", zone), child("", tap, x=x - 30, y=ZONE_Y + 46)])))
    for name, colour, x in LANES:
        children.append(child(f"{name}HitEffect", hit_effect(pkg, f"BeatUI.{name}HitEffect", colour, x)))
    for name, colour, x in LANES:
        m = marker(pkg, f"BeatUI.{name}Marker", colour, x)
        # Every child of a pool is a marker, nothing else.
        pool = pkg.clip(f"BeatUI.{name}Notes", [child(f"note{i}", m) for i in range(MARKERS_PER_LANE)])
        children.append(child(f"{name}Notes", pool))
    return pkg.clip("BeatUI", children)


def face(pkg, sid, skin):
    return pkg.shape(sid, [line(2, "#3a2410"), fill(skin), circle(0, 0, 26), end_fill(), no_line()])


def eyes(pkg, sid):
    open_ = pkg.shape(sid + ".open", [fill("#1a1a1a"), circle(-9, 0, 4), circle(9, 0, 4), end_fill()])
    shut = pkg.shape(sid + ".shut", [line(2, "#1a1a1a"), path("M -13 0 L -5 0 M 5 0 L 13 0"), no_line()])
    # Open most of the time, a blink near the end of the loop.
    return pkg.clip(sid, [child("", open_, **{"from": 1, "to": 54}), child("", shut, **{"from": 55, "to": 60})],
                    frames=60)


def eyebrows(pkg, sid):
    # Frame 1 calm, the last frame a deep frown: stepped by the miss weight.
    brow = pkg.shape(sid + ".brow", [line(3, "#3a2410"), path("M -16 0 L -4 0 M 4 0 L 16 0"), no_line()])
    left = pkg.shape(sid + ".left", [line(3, "#3a2410"), path("M -16 0 L -4 0"), no_line()])
    right = pkg.shape(sid + ".right", [line(3, "#3a2410"), path("M 4 0 L 16 0"), no_line()])
    return pkg.clip(sid, [child("", left, keys=[key(1, tween=True, rotation=0), key(6, rotation=25, y=2)]),
                          child("", right, keys=[key(1, tween=True, rotation=0), key(6, rotation=-25, y=2)]),
                          child("", brow, alpha=0)], frames=6)


def legs(pkg, sid, colour):
    leg = pkg.shape(sid + ".leg", [fill(colour), rect(-7, 0, 14, 60), end_fill(), fill("#1a1a1a"),
                                   rect(-9, 56, 22, 8), end_fill()])
    return [child("", leg, keys=[key(1, tween=True, x=-10, rotation=-15), key(12, tween=True, x=-10, rotation=15),
                                 key(24, x=-10, rotation=-15)]),
            child("", leg, keys=[key(1, tween=True, x=10, rotation=15), key(12, tween=True, x=10, rotation=-15),
                                 key(24, x=10, rotation=15)])]


def hat(pkg, sid):
    return pkg.shape(sid, [fill("#1a1a1a"), path("M -34 -18 L 0 -46 L 34 -18 Z"), end_fill()])


def flagger(pkg):
    flag = []
    cloth_up = pkg.shape("flagger.flag.up", [fill("#ffffff"), rect(0, 0, 90, 56), end_fill(), fill("#d9342b")] +
                         [rect(0, y, 90, 8) for y in (0, 16, 32, 48)] +
                         [end_fill(), fill("#1f4e9c"), rect(0, 0, 36, 28), end_fill()])
    flag.append(child("", cloth_up, keys=[key(1, tween=True, rotation=0, scaleY=1), key(6, rotation=70, scaleY=0.7)]))
    flag_clip = pkg.clip("Flagger.flag", flag, frames=6)
    pole = pkg.shape("flagger.pole", [fill("#5a3a1c"), rect(-3, -190, 6, 170), end_fill()])
    body = pkg.shape("flagger.body", [line(2, "#1a1a1a"), fill("#1f4e9c"), rect(-22, 0, 44, 70), end_fill(),
                                      fill("#f3efd2"), rect(-22, 0, 44, 10), end_fill(), no_line()])
    upper = pkg.clip("Flagger.upperBody", [
        child("", body), child("", face(pkg, "flagger.face", "#f2c9a0"), y=-28),
        child("", hat(pkg, "flagger.hat"), y=-30),
        child("eyes", eyes(pkg, "Flagger.eyes"), y=-30), child("eyebrows", eyebrows(pkg, "Flagger.eyebrows"), y=-40)])
    name = label_text(pkg, "flagger.name", "FLAG", size=16, color="#ffffff", width=80, height=22)
    return pkg.clip("Flagger", legs(pkg, "flagger", "#f3efd2") + [
        child("upperBody", upper, keys=[key(1, tween=True, y=-70), key(12, tween=True, y=-74), key(24, y=-70)]),
        child("", pole, x=30), child("flag", flag_clip, x=33, y=-190),
        child("", name, x=-40, y=66)], frames=24)


def piper(pkg):
    body = pkg.shape("piper.body", [line(2, "#1a1a1a"), fill("#b5462e"), rect(-22, 0, 44, 70), end_fill(),
                                    no_line()])
    flute = pkg.shape("piper.flute", [fill("#d8c28a"), rect(0, -4, 70, 7), end_fill(), fill("#5a3a1c"),
                                      circle(20, 0, 2), circle(32, 0, 2), circle(44, 0, 2), end_fill()])
    oops = label_text(pkg, "piper.oops", "OOPS!", size=18, color="#d9342b", width=90, height=24)
    # "mistake" first (a stumble, the flute dropped), then the "streak_live" march loop to the end.
    upper = pkg.clip("Piper.upperBody", [
        child("", body), child("", face(pkg, "piper.face", "#e8b890"), y=-28), child("", hat(pkg, "piper.hat"), y=-30),
        child("", flute, keys=[key(1, tween=True, x=10, y=-10, rotation=40), key(20, x=10, y=-14, rotation=0),
                               key(21, tween=True, x=10, y=-14, rotation=0), key(30, tween=True, x=10, y=-20,
                                                                                   rotation=-8),
                               key(40, x=10, y=-14, rotation=0)]),
        child("", oops, x=-45, y=-90, **{"from": 1, "to": 20}),
    ], frames=40, labels={"mistake": 1, "streak_live": 21})
    ring = pkg.shape("piper.streakEffect.ring", [line(6, "#ffe066"), circle(0, 0, 60), no_line()])
    streak = pkg.clip("Piper.streakEffect", [child("", ring, keys=[key(1, tween=True, y=-60, scale=0.3, alpha=1),
                                                                   key(24, y=-60, scale=1.6, alpha=0)])], frames=24)
    note = pkg.shape("piper.note", [fill("#1a1a1a"), ellipse(-8, 0, 14, 10), rect(4, -26, 3, 30), end_fill()])
    notes = pkg.clip("Piper.streakEffectNotes", [
        child("", note, keys=[key(1, tween=True, x=x, y=-60, alpha=1), key(24, x=x + 20, y=-170, alpha=0)])
        for x in (-30, 0, 30)], frames=24)
    name = label_text(pkg, "piper.name", "FLUTE", size=16, color="#ffffff", width=80, height=22)
    return pkg.clip("Piper", legs(pkg, "piper", "#f3efd2") + [
        child("upperBody", upper, keys=[key(1, tween=True, y=-70), key(12, tween=True, y=-74), key(24, y=-70)]),
        child("streakEffect", streak), child("streakEffectNotes", notes), child("", name, x=-40, y=66)],
        frames=24)


def drummer(pkg):
    body = pkg.shape("drummer.body", [line(2, "#1a1a1a"), fill("#1f4e9c"), rect(-22, 0, 44, 70), end_fill(),
                                      no_line()])
    drum = pkg.shape("drummer.drum", [line(2, "#5a3a1c"), fill("#c23b22"), rect(-30, 40, 60, 40), end_fill(),
                                      fill("#e8d9b0"), ellipse(-30, 34, 60, 14), end_fill(), no_line()])
    stick = pkg.shape("drummer.stick", [line(3, "#5a3a1c"), path("M 0 0 L 24 30"), no_line()])
    upper = pkg.clip("Drummer.upperBody", [
        child("", body), child("", drum), child("", face(pkg, "drummer.face", "#f2c9a0"), y=-28),
        child("", hat(pkg, "drummer.hat"), y=-30),
        child("", stick, keys=[key(1, tween=True, x=-26, y=10, rotation=-20), key(10, tween=True, x=-26, y=10,
                                                                                   rotation=10),
                               key(20, x=-26, y=10, rotation=-20)]),
        child("eyes", eyes(pkg, "Drummer.eyes"), y=-30), child("eyebrows", eyebrows(pkg, "Drummer.eyebrows"), y=-40),
    ], frames=20)
    name = label_text(pkg, "drummer.name", "DRUM", size=16, color="#ffffff", width=80, height=22)
    return pkg.clip("Drummer", legs(pkg, "drummer", "#f3efd2") + [
        child("upperBody", upper, keys=[key(1, tween=True, y=-70), key(12, tween=True, y=-74), key(24, y=-70)]),
        child("", name, x=-40, y=66)], frames=24)


def meter(pkg):
    bar = pkg.shape("meter.bar", [
        line(3, "#1a0f06"), fill("#3a2410"), round_rect(0, 0, 36, METER_HEIGHT, 12), end_fill(), no_line()]
        + [cmd for i, c in enumerate(("#e5481c", "#ff8c1a", "#f2c14e", "#9bd35a", "#5cb85c"))
           for cmd in (fill(c), rect(6, 6 + i * (METER_HEIGHT - 12) / 5, 24, (METER_HEIGHT - 12) / 5 - 2))]
        + [end_fill()])
    numbers = []
    for n in range(1, 6):
        t = label_text(pkg, f"meter.x{n}", f"x{n}", size=26, color="#ffffff", width=70, height=36)
        numbers.append(child("", t, x=14, y=-18, **{"from": n, "to": n}))
    numbers_clip = pkg.clip("Meter.numbers", numbers, frames=5)
    pointer = pkg.shape("meter.pointer", [line(2, "#1a0f06"), fill("#1f4e9c"),
                                          path("M 0 0 L 16 -16 L 90 -16 L 90 16 L 16 16 Z"), end_fill()])
    arrow = pkg.clip("Meter.arrow", [
        child("", pointer, keys=[key(1, tween=True, scale=1), key(4, tween=True, scale=1.3), key(12, scale=1)]),
        child("numbers", numbers_clip),
    ], frames=12)
    # The arrow's y is the meter's level: 10 at a full meter, 10 + 0.95 x the meter's height when empty.
    # It is drawn mid-bar, inside the bar's height, so the meter's own height is the bar's.
    return pkg.clip("Meter", [child("", bar), child("arrow", arrow, x=38, y=METER_HEIGHT / 2)])


def build(definition):
    pkg = Package(frame_rate=60)
    pkg.root(pkg.clip("YankeeDoodleRoot", [
        child("skyTile", sky(pkg)),
        child("accents", accents(pkg), y=230),
        child("clouds", clouds(pkg), y=30),
        child("fireworks", fireworks(pkg), x=W / 2, y=220),
        child("trees", trees(pkg), y=TREES_Y),
        child("groundTile", ground(pkg), y=GROUND_Y),
        child("beatUI", beat_ui(pkg)),
        child("flagger", flagger(pkg), x=190, y=600),
        child("piper", piper(pkg), x=320, y=610),
        child("drummer", drummer(pkg), x=450, y=600),
        child("meter", meter(pkg), x=24, y=220),
    ]))
    return pkg
