"""Gold panning: a river seen from above, a gold pan in the middle of it (the scene's origin is the
screen's centre, where the pan rests), the water meter with its dip button on the left, and the
nuggets: the mega nugget is big and bright, the others smaller and each a shade of its own. Positions
are in the 1136 x 768 design layout, about the scene's origin."""

from artkit import (Package, child, key, fill, end_fill, rect, round_rect, circle, ellipse, path, line,
                    no_line, label_text)

PATH = "challenges/PanningGold"
W, H = 1136, 768
# Spots for nuggets in the pan, about its middle.
SPOTS = [(-70, -40), (0, -70), (70, -40), (-70, 40), (0, 70), (70, 40), (0, 0)]
# Nugget looks by size: radius, colour and the ounces it is worth (printed on it).
NUGGETS = [(34, "#ffd700", "10"), (12, "#e8b923", "1"), (22, "#f0c419", "4"), (15, "#d9a520", "2"),
           (18, "#f5c542", "3")]
METER_H = 660
RIPPLE_FRAMES = 20
BANNER_FRAMES = 90


def nugget(pkg, size):
    r, colour, ounces = NUGGETS[size]
    body = pkg.shape(f"nugget{size}.body", [
        line(2, "#7a5a10"), fill(colour),
        path(f"M {-r} 0 Q {-r} {-r} 0 {-r * 0.9} Q {r} {-r} {r} {-r * 0.2} Q {r * 1.1} {r} 0 {r * 0.9} "
             f"Q {-r * 1.1} {r} {-r} 0 Z"), end_fill(),
        no_line(), fill("#fff6c0", 0.8), circle(-r * 0.35, -r * 0.4, max(2, r * 0.2)), end_fill()])
    label = label_text(pkg, f"nugget{size}.label", ounces, size=max(10, int(r * 0.8)), color="#5a3a00",
                       width=r * 2, height=max(14, int(r)))
    return pkg.clip(f"Nugget{size}", [child("", body), child("", label, x=-r, y=-r * 0.45)])


def scene(pkg):
    # One picture for the banks, the river and its stones: drawn once and copied whole.
    ground = pkg.shape("scene.ground", [
        fill("#7a9a4a"), rect(-900, -600, 1800, 1200), end_fill(),
        fill("#3f7fb0"), path("M -380 -600 Q -260 0 -420 600 L 420 600 Q 300 0 420 -600 Z"), end_fill(),
        fill("#8c8275"), ellipse(-520, -200, 90, 50), ellipse(480, 150, 110, 60), ellipse(-480, 300, 70, 40),
        ellipse(520, -330, 80, 46), end_fill()])
    vignette = pkg.shape("scene.vignette", [fill("#1c4f78", 0.35), ellipse(-240, -300, 480, 600), end_fill()])
    ripple_holder = pkg.clip("Stream.water", [])
    stream = pkg.clip("Stream", [child("vignette", pkg.clip("Vignette", [child("", vignette)])),
                                 child("water", ripple_holder)])
    shadow = pkg.shape("pan.shadow", [fill("#0b2540", 0.45), circle(0, 0, 170), end_fill()])
    underwater = pkg.shape("pan.underwater", [fill("#2a5f8a", 0.8), circle(0, 0, 165), end_fill(),
                                              fill("#6fa8d0", 0.5), circle(0, 0, 120), end_fill()])
    pan_body = pkg.shape("pan.body", [
        line(6, "#3d3d3d"), fill("#8a8a8a"), circle(0, 0, 160), end_fill(),
        no_line(), fill("#6d6458"), circle(0, 0, 130), end_fill(),
        fill("#a89a80"), circle(0, 0, 110), end_fill()])
    water_look = pkg.shape("pan.water", [fill("#5fa3d6", 0.6), circle(0, 0, 125), end_fill()])
    wave = pkg.shape("pan.wave", [line(3, "#d8efff", 0.8), path("M -90 0 Q -45 -20 0 0 Q 45 20 90 0")])
    water_clip = pkg.clip("PanWater.water", [
        child("", water_look),
        child("", wave, keys=[key(1, tween=True, scale=0.3, alpha=1), key(RIPPLE_FRAMES, scale=1.3, alpha=0)]),
    ], frames=RIPPLE_FRAMES)
    marker = pkg.shape("pan.spot", [fill("#ffffff", 0.01), circle(0, 0, 4), end_fill()])
    spots = pkg.clip("PanContents.nuggets", [child(f"spot{i}", marker, x=x, y=y) for i, (x, y) in enumerate(SPOTS)])
    return pkg.clip("Scene", [
        child("", ground),
        child("stream", stream),
        child("pan_shadow", pkg.clip("PanShadow", [child("", shadow)]), x=0, y=0),
        child("pan_underwater", pkg.clip("PanUnderwater", [child("", underwater)])),
        child("pan", pkg.clip("Pan", [child("", pan_body)])),
        child("pan_water", pkg.clip("PanWater", [child("water", water_clip)])),
        child("pan_contents", pkg.clip("PanContents", [child("nuggets", spots)])),
    ])


def ripples(pkg):
    looks = []
    for i, (w, a) in enumerate([(80, 0.5), (120, 0.4), (60, 0.6)]):
        looks.append(child("", pkg.shape(f"ripple{i}", [line(3, "#cfe8fa", a), path(
            f"M {-w / 2} 0 Q {-w / 4} -10 0 0 Q {w / 4} 10 {w / 2} 0")])))
    return pkg.clip("StreamParticles", looks)


def sparkle(pkg, sid):
    star = pkg.shape(sid + ".star", [fill("#fffbe0"), path(
        "M 0 -24 L 6 -6 L 24 0 L 6 6 L 0 24 L -6 6 L -24 0 L -6 -6 Z"), end_fill()])
    rays = pkg.shape(sid + ".rays", [line(2, "#ffe27a", 0.8), path(
        "M 0 -40 L 0 -28 M 0 28 L 0 40 M -40 0 L -28 0 M 28 0 L 40 0 M -28 -28 L -20 -20 M 20 20 L 28 28 "
        "M 28 -28 L 20 -20 M -20 20 L -28 28")])
    return (pkg.clip(sid + ".Sparkle", [child("", star)]), pkg.clip(sid + ".Rays", [child("", rays)]))


def meter(pkg):
    tube = pkg.shape("meter.tube", [line(4, "#3a2a18"), fill("#e8dcc0", 0.5),
                                    round_rect(-45, -METER_H + 20, 90, METER_H - 120, 20), end_fill()])
    ticks = pkg.shape("meter.ticks", [line(2, "#3a2a18")] +
                      [path(f"M -45 {y} L -30 {y}") for y in range(-600, -140, 92)])
    # Wide, so its sideways slosh still fills the tube, which masks it.
    water = pkg.shape("meter.water", [fill("#3f8fd0", 0.85), rect(-420, 0, 840, 613), end_fill(),
                                      fill("#bfe3ff"), rect(-420, 0, 840, 6), end_fill()])
    window = pkg.shape("meter.window", [fill("#000000"), round_rect(-43, -METER_H + 22, 86, METER_H - 124, 18),
                                        end_fill()])
    face = pkg.shape("meter.button", [line(3, "#3a2a18"), fill("#d04a2a"), circle(0, 0, 44), end_fill()])
    word = label_text(pkg, "meter.dip", "DIP", size=22, color="#ffffff", width=80, height=28)
    button = pkg.clip("MeterButton", [
        child("face", pkg.clip("MeterButton.face", [child("", face), child("", word, x=-40, y=-14)]),
              keys=[key(1, scale=1), key(2, tween=True, scale=0.9), key(6, scale=1)])],
        frames=6, labels={"tap": 2, "tap_end": 6})
    title = label_text(pkg, "meter.title", "WATER", size=16, color="#3a2a18", width=90, height=22)
    return pkg.clip("WaterMeter", [
        child("", tube),
        child("window", window),
        child("water", pkg.clip("Meter.water", [child("", water)]), x=0, y=-613, mask="window"),
        child("", ticks), child("", title, x=-45, y=-METER_H + 26),
        child("button", button, x=0, y=-50),
    ])


def banner(pkg):
    plate = pkg.shape("banner.plate", [line(4, "#7a5a10"), fill("#ffd700"), round_rect(-210, -40, 420, 80, 24),
                                       end_fill()])
    word = label_text(pkg, "banner.text", "MEGA NUGGET!", size=34, color="#5a3a00", width=400, height=44)
    star, rays = sparkle(pkg, "banner")
    return pkg.clip("MegaNugget", [
        child("rays", pkg.clip("Banner.rays", [child("rays", rays, scale=3)])),
        child("sparkle", pkg.clip("Banner.sparkle", [child("sparkle", star, scale=3)])),
        child("", pkg.clip("Banner.plate", [child("", plate), child("", word, x=-200, y=-22)]),
              keys=[key(1, tween=True, scale=0.2), key(12, scale=1), key(BANNER_FRAMES, scale=1)]),
    ], frames=BANNER_FRAMES)


def build(definition):
    pkg = Package()
    fact_body = pkg.shape("factoid.body", [line(3, "#2a4a7a"), fill("#9fd0ff"), circle(0, 0, 26), end_fill()])
    fact_mark = label_text(pkg, "factoid.mark", "?", size=30, color="#112233", width=40, height=36)
    factoid = pkg.clip("Factoid", [child("", fact_body), child("", fact_mark, x=-20, y=-18)])
    looks = [nugget(pkg, s) for s in range(len(NUGGETS))]
    icon = pkg.clip("ScoreboardIcon", [child("", looks[2], scale=1.2)])
    star, rays = sparkle(pkg, "sparkle")
    nuggets = pkg.clip("NuggetAssets", [child(f"nugget_{s}", look) for s, look in enumerate(looks)])
    root = pkg.clip("Root", [
        child("scene", scene(pkg)),
        child("stream_particles", ripples(pkg)),
        child("factoid", factoid),
        child("water_meter", meter(pkg)),
        child("mega_nugget", banner(pkg)),
        child("scoreboard_icon", icon),
        child("sparkle", pkg.clip("Sparkle", [child("sparkle", star), child("rays", rays)])),
        child("nugget_assets", nuggets),
    ])
    pkg.root(root)
    return pkg
