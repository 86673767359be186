"""The war drum: a night camp with a bonfire, the big drum in front of it, two lanes of drum dots
running right to left into their hit rings at the bottom, the multiplier meter on the left and the
scoreboard's drum icon. Positions are in the 1136 x 768 design layout; the code scales and places
the background (top left), the fire (centred, its own y), the drum (its centre), the lanes (their
bottom centre) and the meter (its own x)."""

from artkit import (Package, child, key, fill, end_fill, rect, round_rect, circle, ellipse, path,
                    line, no_line, label_text)

PATH = "challenges/WarDrum"
W, H = 1136, 768

# A marker comes into view on frame 1, stands in its hit ring on "zone" (1.75 s later at 60 fps)
# and runs off the left edge by its last frame.
MARKER_ZONE_FRAME = 106
MARKER_FRAMES = 150
MARKER_START_X = 620
ZONE_X = -330
MARKERS_PER_LANE = 8
HIGH_LANE_Y = -210
LOW_LANE_Y = -120
METER_HEIGHT = 320


def background(pkg):
    sky = pkg.shape("background.sky", [
        fill("#141c3a"), rect(0, 0, W, 300), end_fill(),
        fill("#1f2a4f"), rect(0, 300, W, 180), end_fill(),
        fill("#f3efd2"), circle(930, 110, 42), end_fill(),
        fill("#ffffff", 0.8), circle(150, 80, 2), circle(330, 140, 2), circle(520, 60, 2),
        circle(700, 170, 2), circle(1040, 230, 2), circle(260, 250, 2), end_fill()])
    hills = pkg.shape("background.hills", [
        fill("#0e1428"), path("M 0 480 L 0 360 Q 160 300 320 370 Q 470 300 640 380 Q 820 310 980 360 "
                              "Q 1070 330 1136 350 L 1136 480 Z"), end_fill()])
    trees = pkg.shape("background.trees", [fill("#0a0f1e")] + [
        path(f"M {x} 470 L {x + 40} 330 L {x + 80} 470 Z") for x in (20, 110, 880, 960, 1050)] + [end_fill()])
    ground = pkg.shape("background.ground", [
        fill("#4a3120"), rect(0, 470, W, H - 470), end_fill(),
        fill("#5b3d27"), ellipse(300, 500, 540, 120), end_fill()])
    tipis = pkg.shape("background.tipis", [
        line(2, "#3a2410"), fill("#c9a173"),
        path("M 170 480 L 240 330 L 310 480 Z"), path("M 840 480 L 910 340 L 980 480 Z"), end_fill(),
        no_line(), fill("#3a2410"), path("M 225 480 L 240 430 L 255 480 Z"),
        path("M 895 480 L 910 430 L 925 480 Z"), end_fill()])
    title = label_text(pkg, "background.title", "War Drum", size=26, color="#f3efd2", width=300, height=36)
    return pkg.clip("Background", [child("", sky), child("", hills), child("", trees), child("", ground),
                                   child("", tipis), child("", title, x=W / 2 - 150, y=14)])


def flame_look(pkg, sid, colour, width, height):
    half = width / 2
    return pkg.shape(sid, [fill(colour, 0.9), path(
        f"M 0 {-height} Q {half} {-height * 0.45} {half * 0.7} {-height * 0.1} Q 0 {height * 0.15} "
        f"{-half * 0.7} {-height * 0.1} Q {-half} {-height * 0.45} 0 {-height} Z"), end_fill()])


def fire(pkg):
    logs = pkg.shape("fire.logs", [
        line(2, "#2a170a"), fill("#6b4226"), round_rect(-90, -14, 180, 26, 10), end_fill(),
        fill("#7a4c2c"), path("M -80 12 L 70 -30 L 84 -14 L -66 28 Z"), path("M 80 12 L -70 -30 L -84 -14 L 66 28 Z"),
        end_fill()])
    glow = pkg.shape("fire.glow", [fill("#ff9a2e", 0.25), ellipse(-170, -120, 340, 180), end_fill()])
    # The looks of the flame particles: each is taken out and rasterised by the emitter.
    looks = pkg.clip("FlameParticles", [
        child("", flame_look(pkg, "flame.yellow", "#ffd84a", 50, 90)),
        child("", flame_look(pkg, "flame.orange", "#ff8c1a", 60, 110)),
        child("", flame_look(pkg, "flame.red", "#e5481c", 44, 80)),
    ])
    core = pkg.shape("flames.core", [fill("#ff8c1a"), path("M -60 0 Q -70 -80 -20 -150 Q -10 -90 10 -170 "
                                                         "Q 40 -90 50 -140 Q 80 -70 60 0 Z"), end_fill(),
                                     fill("#ffd84a"), path("M -34 0 Q -36 -60 -6 -100 Q 10 -60 22 -90 "
                                                           "Q 44 -40 34 0 Z"), end_fill()])
    flames = pkg.clip("Flames", [
        child("", core, keys=[key(1, tween=True, scaleY=1, scaleX=1), key(8, tween=True, scaleY=1.12, scaleX=0.94),
                              key(16, scaleY=1, scaleX=1)]),
        child("flameParticles", looks, y=-20),
    ], frames=16)
    burst_disc = pkg.shape("fireBurst.disc", [fill("#fff0a0", 0.55), circle(0, 0, 170), end_fill(),
                                              fill("#ffffff", 0.5), circle(0, 0, 90), end_fill()])
    burst = pkg.clip("FireBurst", [child("", burst_disc, keys=[
        key(1, tween=True, scale=0.85), key(10, tween=True, scale=1.1), key(20, scale=0.85)])], frames=20)
    eagle_body = pkg.shape("eagle.body", [
        line(2, "#1a0f06"), fill("#5a3a1c"),
        path("M 0 0 Q -60 -40 -130 -10 Q -70 -10 -30 20 Z"), path("M 0 0 Q 60 -40 130 -10 Q 70 -10 30 20 Z"),
        end_fill(), fill("#ffffff"), circle(0, -6, 14), end_fill(), fill("#f2c14e"),
        path("M -4 2 L 0 14 L 4 2 Z"), end_fill()])
    eagle_label = label_text(pkg, "eagle.label", "EAGLE", size=18, color="#ffffff", width=120, height=26)
    eagle = pkg.clip("Eagle", [
        child("", eagle_body, keys=[key(1, tween=True, y=-40, scale=0.4), key(30, tween=True, y=-260, scale=1.1),
                                    key(60, y=-420, scale=0.7)]),
        child("", eagle_label, keys=[key(1, tween=True, x=-60, y=-20, alpha=0), key(30, tween=True, x=-60, y=-230,
                                                                                    alpha=1),
                                     key(60, x=-60, y=-390, alpha=0)]),
    ], frames=60)
    return pkg.clip("Fire", [
        child("", glow), child("fireBurst", burst, y=-80), child("flames", flames), child("", logs),
        child("eagle", eagle),
    ], frames=2)


def drum(pkg):
    # Drawn above its origin, so it stands between the fire and the lanes.
    body = pkg.shape("drum.body", [
        line(3, "#2a170a"), fill("#8b5a2b"), path("M -120 -120 L -104 -40 Q 0 -16 104 -40 L 120 -120 Z"),
        end_fill(), no_line(), fill("#c23b22"), rect(-116, -96, 232, 12), end_fill(),
        line(2, "#e8d9b0")] + [path(f"M {x} -112 L {x + 16} -44") for x in (-96, -48, 0, 48)] + [no_line()])
    skin = pkg.shape("drum.skin", [line(3, "#2a170a"), fill("#e8d9b0"), ellipse(-120, -22, 240, 44), end_fill()])
    flash = pkg.shape("drum.flash", [fill("#ffffff", 0.7), ellipse(-90, -14, 180, 28), end_fill()])
    label = label_text(pkg, "drum.label", "DRUM", size=22, color="#f3efd2", width=200, height=30)
    # Struck on frame 1: the skin dips and flashes, then settles by the last frame.
    return pkg.clip("Drum", [
        child("", body),
        child("", skin, keys=[key(1, tween=True, y=-116, scaleY=0.7), key(10, y=-120, scaleY=1)]),
        child("", flash, keys=[key(1, tween=True, y=-118, alpha=1), key(8, y=-120, alpha=0)]),
        child("", label, x=-100, y=-80),
    ], frames=12)


def marker_state(pkg, sid, colour, with_factoid):
    normal = pkg.shape(sid + ".normal", [line(3, "#1a0f06"), fill(colour), circle(0, 0, 30), end_fill(),
                                         fill("#ffffff", 0.35), circle(-9, -9, 10), end_fill()])
    hit = pkg.shape(sid + ".hit", [line(5, "#ffffff"), fill("#5cd65c"), circle(0, 0, 38), end_fill(),
                                   no_line(), fill("#ffffff"), path("M -16 0 L -4 14 L 18 -12 L 12 -16 L -4 4 "
                                                                    "L -10 -6 Z"), end_fill()])
    miss = pkg.shape(sid + ".miss", [line(3, "#333333"), fill("#777777", 0.8), circle(0, 0, 26), end_fill(),
                                     line(6, "#d9342b"), path("M -12 -12 L 12 12 M 12 -12 L -12 12")])
    children = [child("", normal, **{"from": 1, "to": 1}), child("", hit, **{"from": 2, "to": 2}),
                child("", miss, **{"from": 3, "to": 3})]
    if with_factoid:
        badge = pkg.shape(sid + ".factoid.badge", [line(3, "#ffffff"), fill("#3b7dd8"), circle(0, -58, 22),
                                                   end_fill()])
        q = label_text(pkg, sid + ".factoid.q", "?", size=30, width=44, height=40)
        factoid = pkg.clip(sid + ".factoid", [child("", badge), child("", q, x=-22, y=-78)])
        children.append(child("factoid", factoid, visible=False))
    return pkg.clip(sid, children, frames=3, labels={"normal": 1, "hit": 2, "miss": 3})


def marker(pkg, sid, colour, with_factoid):
    state = marker_state(pkg, sid + ".state", colour, with_factoid)
    slope = (ZONE_X - MARKER_START_X) / (MARKER_ZONE_FRAME - 1)
    end_x = ZONE_X + slope * (MARKER_FRAMES - MARKER_ZONE_FRAME)
    return pkg.clip(sid, [child("state", state, keys=[
        key(1, tween=True, x=MARKER_START_X), key(MARKER_ZONE_FRAME, tween=True, x=ZONE_X),
        key(MARKER_FRAMES, x=end_x)])], frames=MARKER_FRAMES, labels={"zone": MARKER_ZONE_FRAME})


def lane(pkg, sid, colour, with_factoid):
    m = marker(pkg, sid + ".marker", colour, with_factoid)
    # Every child of a lane is a marker of its pool, nothing else.
    return pkg.clip(sid, [child(f"note{i}", m) for i in range(MARKERS_PER_LANE)])


def beat_ui(pkg):
    strips = pkg.shape("beatUI.strips", [
        fill("#000000", 0.35), round_rect(-W / 2, HIGH_LANE_Y - 40, W, 80, 20),
        round_rect(-W / 2, LOW_LANE_Y - 40, W, 80, 20), end_fill()])
    rings = pkg.shape("beatUI.rings", [
        line(5, "#f2c14e"), circle(ZONE_X, HIGH_LANE_Y, 38), circle(ZONE_X, LOW_LANE_Y, 38), no_line()])
    high_label = label_text(pkg, "beatUI.high", "HIGH", size=16, color="#ffd9a0", width=80, height=24)
    low_label = label_text(pkg, "beatUI.low", "LOW", size=16, color="#a0d0ff", width=80, height=24)
    return pkg.clip("BeatUI", [
        child("", strips), child("", rings),
        child("", high_label, x=ZONE_X - 140, y=HIGH_LANE_Y - 12),
        child("", low_label, x=ZONE_X - 140, y=LOW_LANE_Y - 12),
        child("highBeats", lane(pkg, "HighBeats", "#ff8c1a", False), y=HIGH_LANE_Y),
        child("lowBeats", lane(pkg, "LowBeats", "#3b9be0", True), y=LOW_LANE_Y),
    ])


def meter(pkg):
    bar = pkg.shape("meter.bar", [
        line(3, "#1a0f06"), fill("#3a2410"), round_rect(0, 0, 36, METER_HEIGHT, 12), end_fill(), no_line()]
        + [cmd for i, c in enumerate(("#5cb85c", "#9bd35a", "#f2c14e", "#ff8c1a", "#e5481c"))
           for cmd in (fill(c), rect(6, 6 + i * (METER_HEIGHT - 12) / 5, 24, (METER_HEIGHT - 12) / 5 - 2))]
        + [end_fill()])
    numbers = []
    for n in range(1, 6):
        t = label_text(pkg, f"meter.x{n}", f"x{n}", size=26, color="#ffffff", width=70, height=36)
        numbers.append(child("", t, x=14, y=-18, **{"from": n, "to": n}))
    numbers_clip = pkg.clip("Meter.numbers", numbers, frames=5)
    pointer = pkg.shape("meter.pointer", [line(2, "#1a0f06"), fill("#f3efd2"),
                                          path("M 0 0 L 16 -16 L 90 -16 L 90 16 L 16 16 Z"), end_fill()])
    arrow = pkg.clip("Meter.arrow", [
        child("", pointer, keys=[key(1, tween=True, scale=1.3), key(12, scale=1)]),
        child("numbers", numbers_clip),
    ], frames=12)
    # The arrow's y is the meter's level: 10 at a full meter, lower down as it empties.
    return pkg.clip("Meter", [child("", bar), child("arrow", arrow, x=38, y=10)])


def scoreboard_icon(pkg):
    icon = pkg.shape("scoreboard_icon.drum", [
        line(2, "#2a170a"), fill("#8b5a2b"), path("M -22 -6 L -18 18 Q 0 24 18 18 L 22 -6 Z"), end_fill(),
        fill("#e8d9b0"), ellipse(-22, -14, 44, 14), end_fill()])
    return pkg.clip("ScoreboardIcon", [child("", icon)])


def build(definition):
    pkg = Package(frame_rate=60)
    pkg.root(pkg.clip("WarDrumRoot", [
        child("background", background(pkg)),
        child("fire", fire(pkg), x=W / 2, y=330),
        child("drum", drum(pkg), x=W / 2, y=0.7 * H),
        child("beatUI", beat_ui(pkg), x=W / 2, y=H),
        child("meter", meter(pkg), x=40, y=95),
        child("scoreboard_icon", scoreboard_icon(pkg)),
    ]))
    return pkg
