"""Saw the log: a forest clearing (sky, treeline and ground, which the intro pan settles), two sawyers
pulling a two-man saw across the round end of a log, a second log waiting off the right edge, the
needle meter at the bottom (bands, from the left: super, green, red, green, super; each band is as
wide as its drawing, so each can be hit), the two-sided super gauge above it, the miss flash, the
super-cut animation, the wood-chip looks and the scoreboard's log icon.

Positions are in the 1136 x 768 design box; the play field `game` has its origin at the box's
horizontal centre, and the logs rest at (0, 88) in it. The scenery reaches well past the box on every
side, so wider screens are covered too."""

from artkit import (Package, child, key, fill, end_fill, rect, round_rect, circle, ellipse, path, line,
                    no_line, label_text)

PATH = "challenges/SawTheLog"
W = 1136
H = 768
LEFT = -400
WIDE = W - 2 * LEFT
LOG_R = 65
LOG_REST = (0, 88)
SAW_HALF = 250
GUY_X = 340
GUY_Y = -40
# The meter: the needle travels between +-(BACK/2 - NEEDLE/2) = +-345.
BACK = 700
NEEDLE = 10
BANDS = [  # name, centre, width, colour, caption
    ("superZoneLeft", -297.5, 95, "#f2c230", "SUPER"),
    ("greenZoneLeft", -175, 150, "#3fae4a", "GOOD"),
    ("redZone", 0, 200, "#d83a2e", "MISS"),
    ("greenZoneRight", 175, 150, "#3fae4a", "GOOD"),
    ("superZoneRight", 297.5, 95, "#f2c230", "SUPER"),
]
METER_TOP = -92
METER_BOTTOM = -28
FACE_FRAMES = 9
INK = "#1b1b24"


def scenery(pkg):
    sky = pkg.clip("Saw.sky", [child("", pkg.shape("Saw.sky.shape", [
        fill("#8fc6e8"), rect(LEFT, -200, WIDE, 1100), end_fill(),
        fill("#b9def2"), rect(LEFT, 120, WIDE, 300), end_fill(),
        fill("#ffffff", 0.85), ellipse(80, 40, 180, 50), ellipse(160, 20, 140, 50), ellipse(760, 70, 220, 56),
        ellipse(860, 50, 150, 50), end_fill()]))])
    draw = [fill("#2e5a2c"), path(f"M {LEFT} 260 L {LEFT} 80 Q 0 20 300 70 Q 600 10 900 60 Q 1200 20 "
                                  f"{LEFT + WIDE} 70 L {LEFT + WIDE} 260 Z"), end_fill(), fill("#1f4420")]
    for x in range(LEFT + 20, LEFT + WIDE, 90):
        draw.append(path(f"M {x} 240 L {x + 40} {30 + (x * 7) % 50} L {x + 80} 240 Z"))
    draw += [end_fill(), fill("#5a3a1e")]
    for x in range(LEFT + 55, LEFT + WIDE, 180):
        draw.append(rect(x, 200, 12, 60))
    draw.append(end_fill())
    trees = pkg.clip("Saw.trees", [child("", pkg.shape("Saw.trees.shape", draw))])
    ground = pkg.clip("Saw.ground", [child("", pkg.shape("Saw.ground.shape", [
        fill("#6b8f3a"), rect(LEFT, 0, WIDE, 700), end_fill(),
        fill("#7d9f45"), ellipse(LEFT + 100, 40, 500, 60), ellipse(500, 120, 600, 70), end_fill(),
        fill("#a07a4a", 0.6), ellipse(300, 150, 540, 70), end_fill()]))])
    return sky, trees, ground


def saw(pkg):
    teeth = " ".join(f"L {x + 10} 24 L {x + 20} 12" for x in range(-SAW_HALF + 10, SAW_HALF - 20, 20))
    blade = pkg.shape("Saw.blade", [
        line(2, "#4a4f57"), fill("#c9d0d8"),
        path(f"M {-SAW_HALF} -14 L {SAW_HALF} -14 L {SAW_HALF} 12 L {SAW_HALF - 10} 12 {teeth} "
             f"L {-SAW_HALF + 10} 12 L {-SAW_HALF} 12 Z"), end_fill(), no_line(),
        fill("#eef2f6"), rect(-SAW_HALF + 20, -10, 2 * SAW_HALF - 40, 5), end_fill()])
    name = label_text(pkg, "Saw.label", "two-man saw", size=14, color="#3a3f47", width=160, height=20)
    return pkg.clip("Saw.saw", [child("", blade), child("", name, x=-80, y=-12)])


def log(pkg, i):
    rings = [line(4, "#5a3a1e"), fill("#d9a86a"), circle(0, 0, LOG_R), end_fill(), no_line(),
             line(2, "#b07f45")]
    for r in (48, 32, 16):
        rings.append(circle(0, 0, r))
    rings += [no_line(), fill("#8a5a2e"), circle(0, 0, 4), end_fill()]
    face = pkg.shape(f"Log{i}.face", rings)
    # The shadow hangs from the log's centre, so turning it against the log keeps it under the log.
    shadow = pkg.clip(f"Log{i}.shadow", [child("", pkg.shape(f"Log{i}.shadow.shape", [
        fill("#000000", 0.3), ellipse(-LOG_R, LOG_R - 8, 2 * LOG_R, 18), end_fill()]))])
    coin = pkg.shape(f"Log{i}.badge.coin", [line(4, "#ffffff"), fill("#2f6fd0"), circle(0, 0, 26), end_fill()])
    mark = label_text(pkg, f"Log{i}.badge.mark", "?", size=30, color="#ffffff", width=50, height=40)
    caption = label_text(pkg, f"Log{i}.badge.caption", "fact", size=11, color="#ffffff", width=50, height=16)
    badge = pkg.clip(f"Log{i}.badge", [child("", coin), child("", mark, x=-25, y=-24),
                                       child("", caption, x=-25, y=8)])
    return pkg.clip(f"Saw.log{i}", [child("shadow", shadow), child("", face), child("factoid", badge)])


def sawyer(pkg, side, shirt, pants):
    sid = f"Guy{side}"
    pin = pkg.clip(f"{sid}.pin", [child("", pkg.shape(f"{sid}.pin.shape", [fill("#ff00ff"), circle(0, 0, 2),
                                                                            end_fill()]))])

    def rigid(name, length, thick, colour):
        body = pkg.shape(f"{sid}.{name}.shape", [line(2, INK), fill(colour),
                                                 round_rect(-thick / 2, -thick / 2, length + thick, thick,
                                                            thick / 2), end_fill()])
        return pkg.clip(f"{sid}.{name}", [child("", body), child("pin", pin, x=length)])

    def squishy(name, length, thick, colour):
        # The body starts `thick / 2` behind the joint it hangs from and is stretched by its width.
        body = pkg.clip(f"{sid}.{name}.body", [child("", pkg.shape(f"{sid}.{name}.body.shape", [
            fill(colour), rect(0, -thick / 2, length + thick / 2, thick), end_fill()]))])
        return pkg.clip(f"{sid}.{name}", [child("squishy", body, x=-thick / 2), child("pin", pin, x=length)])

    torso_shape = pkg.shape(f"{sid}.torso.shape", [line(2, INK), fill(shirt), round_rect(-12, -22, 100, 44, 14),
                                                   end_fill(), fill("#6b4a2b"), rect(20, -22, 6, 44),
                                                   rect(52, -22, 6, 44), end_fill()])
    torso = pkg.clip(f"{sid}.torso", [child("", torso_shape), child("pin", pin, x=80)])
    skin = pkg.shape(f"{sid}.head.skin", [line(2, INK), fill("#e9c29a"), circle(0, 0, 22), end_fill(),
                                          fill("#7a4a22"), ellipse(-14, 8, 28, 14), end_fill()])
    hat = pkg.shape(f"{sid}.head.hat", [fill("#3b2a1a"), rect(-28, -20, 56, 7), rect(-17, -38, 34, 20),
                                        end_fill()])
    eyes = pkg.shape(f"{sid}.head.eyes", [fill(INK), circle(-8, -3, 3.5), circle(8, -3, 3.5), end_fill()])
    # One face per frame: the eyes look from the saw's left end (frame 1) to its right end.
    head = pkg.clip(f"{sid}.head", [child("", skin), child("", hat),
                                    child("", eyes, keys=[key(1, tween=True, x=-7), key(FACE_FRAMES, x=7)])],
                    frames=FACE_FRAMES)
    hand = pkg.clip(f"{sid}.hand", [child("", pkg.shape(f"{sid}.hand.shape", [line(2, INK), fill("#e9c29a"),
                                                                              circle(0, 0, 8), end_fill()]))])
    grip = pkg.shape(f"{sid}.handle.grip", [line(2, "#3a2410"), fill("#9a6a36"), round_rect(-7, -24, 14, 48, 6),
                                            end_fill()])
    handle = pkg.clip(f"{sid}.handle", [child("", grip), child("hand_back", hand, x=0, y=10),
                                        child("hand_front", hand, x=0, y=-10)])
    boot = pkg.shape(f"{sid}.shin.shape", [line(2, INK), fill(pants), rect(-8, 0, 16, 52), end_fill(),
                                           fill("#2a1a10"), round_rect(-10, 50, 26, 12, 4), end_fill()])
    shin = pkg.clip(f"{sid}.shin", [child("", boot)])
    shadow = pkg.clip(f"{sid}.shadow", [child("", pkg.shape(f"{sid}.shadow.shape", [
        fill("#000000", 0.25), ellipse(0, -6, 100, 12), end_fill()]))])
    return pkg.clip(f"Saw.guy{side}", [
        child("shadow", shadow, x=-40, y=192),
        child("thigh_back", squishy("thigh_back", 55, 18, pants), x=6, y=75, rotation=70),
        child("shin_back", shin, x=25, y=130),
        child("bicep_back", rigid("bicep_back", 40, 14, shirt), x=-4, y=2, rotation=60),
        child("forarm_back", squishy("forarm_back", 40, 12, "#e9c29a"), x=10, y=35),
        child("torso", torso, x=0, y=75, rotation=-90),
        child("thigh_front", squishy("thigh_front", 55, 18, pants), x=-6, y=75, rotation=110),
        child("shin_front", shin, x=-25, y=130),
        child("head", head, x=0, y=-32),
        child("handle", handle, x=90, y=40),
        child("bicep_front", rigid("bicep_front", 40, 14, shirt), x=4, y=2, rotation=60),
        child("forarm_front", squishy("forarm_front", 40, 12, "#e9c29a"), x=20, y=35),
    ])


def meter(pkg):
    bar = [line(4, INK), fill("#3a2a1c"), round_rect(-BACK / 2 - 14, METER_TOP - 12, BACK + 28,
                                                    METER_BOTTOM - METER_TOP + 24, 12), end_fill(), no_line()]
    for _, centre, width, colour, _ in BANDS:
        bar += [fill(colour), rect(centre - width / 2, METER_TOP, width, METER_BOTTOM - METER_TOP), end_fill()]
    children = [child("", pkg.shape("Meter.bar", bar))]
    for name, centre, width, _, caption in BANDS:
        text = label_text(pkg, f"Meter.{name}.caption", caption, size=16, color=INK, width=width, height=24)
        children.append(child("", text, x=centre - width / 2, y=METER_TOP + 20))
    for name, centre, width, colour, _ in BANDS:
        band = pkg.clip(f"Meter.{name}", [child("", pkg.shape(f"Meter.{name}.shape", [
            fill(colour), rect(-width / 2, METER_TOP, width, METER_BOTTOM - METER_TOP), end_fill()]))])
        children.append(child(name, band, x=centre))
    back = pkg.clip("Meter.back", [child("", pkg.shape("Meter.back.shape", [
        fill("#000000"), rect(-BACK / 2, METER_TOP, BACK, METER_BOTTOM - METER_TOP), end_fill()]))])
    needle = pkg.clip("Meter.needle", [child("", pkg.shape("Meter.needle.shape", [
        line(2, "#ffffff"), fill(INK), rect(-NEEDLE / 2, METER_TOP - 10, NEEDLE, METER_BOTTOM - METER_TOP + 20),
        end_fill()]))])
    tracer = pkg.clip("Meter.tracer", [child("", pkg.shape("Meter.tracer.shape", [
        fill("#ffffff"), path(f"M -9 {METER_TOP - 26} L 9 {METER_TOP - 26} L 0 {METER_TOP - 13} Z"),
        end_fill()]))])
    children += [child("back", back), child("tracer", tracer), child("needle", needle)]
    return pkg.clip("Saw.meter", children)


def super_meter(pkg):
    def side(name, direction):
        slot = pkg.shape(f"Gauge.{name}.slots", [line(3, "#ffffff"), fill("#000000", 0.35),
                                                 rect(0 if direction > 0 else -120, -14, 120, 28), end_fill()])
        bar = pkg.clip(f"Gauge.{name}.bar", [child("", pkg.shape(f"Gauge.{name}.bar.shape", [
            fill("#f2c230"), rect(0 if direction > 0 else -120, -12, 120, 24), end_fill()]))])
        keys = [key(1, tween=True, scaleX=0.001), key(8, tween=True, scaleX=0.5), key(16, scaleX=1)]
        return pkg.clip(f"Gauge.{name}", [child("", slot), child("", bar, keys=keys)], frames=16,
                        labels={"begin": 1, "level_1": 8, "level_2": 16})

    panel = pkg.shape("Gauge.panel", [line(3, INK), fill("#5a3a1e"), round_rect(-190, -30, 380, 60, 14),
                                      end_fill()])
    title = label_text(pkg, "Gauge.title", "SUPER", size=18, color="#ffe9a8", width=90, height=26)
    body = pkg.clip("Gauge.body", [child("", panel), child("", title, x=-45, y=-13)])
    # Opening grows the gauge in, closing fades it out, the boost swells and fades it.
    keys = [key(1, tween=True, alpha=0, scale=0.6), key(10, alpha=1, scale=1),
            key(11, tween=True, alpha=1, scale=1), key(20, alpha=0, scale=1),
            key(21, tween=True, alpha=1, scale=1), key(28, tween=True, alpha=1, scale=1.25),
            key(36, alpha=0, scale=1.25)]
    return pkg.clip("Saw.superMeter", [
        child("", body, keys=keys),
        child("meter_left", side("meter_left", -1), keys=[dict(k, x=-50) for k in keys]),
        child("meter_right", side("meter_right", 1), keys=[dict(k, x=50) for k in keys]),
    ], frames=36, labels={"open_start": 1, "open_end": 10, "close_start": 11, "close_end": 20,
                          "boost_start": 21, "boost_end": 36})


def error_flash(pkg):
    vignette = pkg.clip("Flash.vignette", [child("", pkg.shape("Flash.vignette.shape", [
        fill("#d83a2e", 0.35), rect(-50, -50, 100, 100), end_fill()]))])
    broken = pkg.shape("Flash.saw.blade", [line(3, "#4a4f57"), fill("#c9d0d8"),
                                           path("M -90 -12 L -6 -12 L -14 0 L -4 12 L -90 12 Z"),
                                           path("M 6 -12 L 90 -12 L 90 12 L 14 12 L 4 0 Z"), end_fill()])
    word = label_text(pkg, "Flash.saw.word", "MISS!", size=40, color="#ffffff", width=200, height=56)
    anim = pkg.clip("Flash.saw", [
        child("", broken, keys=[key(1, tween=True, rotation=-12, scale=0.8), key(8, tween=True, rotation=8, scale=1.1),
                                key(14, tween=True, rotation=-4, scale=1), key(20, rotation=0, scale=1)]),
        child("", word, keys=[key(1, tween=True, x=-100, y=20, alpha=0), key(6, x=-100, y=20, alpha=1),
                              key(20, x=-100, y=20, alpha=1)])], frames=20)
    return pkg.clip("Saw.errorFlash", [child("vignette", vignette), child("saw", anim)])


def super_saw(pkg):
    burst = pkg.shape("SuperSaw.burst", [line(4, "#ffffff"), fill("#f2c230"),
                                         path("M 0 -70 L 22 -26 L 70 -30 L 34 4 L 52 50 L 0 26 L -52 50 L -34 4 "
                                              "L -70 -30 L -22 -26 Z"), end_fill()])
    word = label_text(pkg, "SuperSaw.word", "SUPER CUT!", size=36, color="#ffffff", width=300, height=50)
    # It rests on its last frame, where nothing shows.
    return pkg.clip("Saw.superSaw", [
        child("", burst, keys=[key(1, tween=True, scale=0.3, alpha=1), key(10, tween=True, scale=1.3, alpha=1),
                               key(30, tween=True, scale=1.0, alpha=1), key(40, scale=1.0, alpha=0)]),
        child("", word, keys=[key(1, tween=True, x=-150, y=-25, alpha=0), key(8, x=-150, y=-25, alpha=1),
                              key(30, tween=True, x=-150, y=-25, alpha=1), key(40, x=-150, y=-25, alpha=0)])],
        frames=40)


def chips(pkg):
    looks = []
    for i, (w, h, colour) in enumerate([(12, 6, "#d9a86a"), (8, 8, "#c08a50"), (14, 5, "#e8c08a")]):
        looks.append(child(f"chip{i}", pkg.clip(f"Chip{i}", [child("", pkg.shape(f"Chip{i}.shape", [
            line(1, "#7a5a30"), fill(colour), rect(-w / 2, -h / 2, w, h), end_fill()]))])))
    return pkg.clip("Saw.woodParticles", looks)


def score_icon(pkg):
    return pkg.clip("Saw.scoreIcon", [child("", pkg.shape("ScoreIcon.log", [
        line(3, "#5a3a1e"), fill("#d9a86a"), circle(22, 22, 20), end_fill(), no_line(), line(2, "#b07f45"),
        circle(22, 22, 12), circle(22, 22, 5), no_line()]))])


def build(definition):
    pkg = Package(frame_rate=60)
    sky, trees, ground = scenery(pkg)
    chip_box = pkg.clip("Saw.chipBox", [])
    game = pkg.clip("Saw.game", [
        child("log_0", log(pkg, 0), x=1200, y=LOG_REST[1] + 80),
        child("guy_left", sawyer(pkg, "Left", "#c0392b", "#34495e"), x=-GUY_X, y=GUY_Y),
        child("guy_right", sawyer(pkg, "Right", "#2874a6", "#5d4037"), x=GUY_X, y=GUY_Y),
        child("saw", saw(pkg), x=0, y=0),
        child("log_1", log(pkg, 1), x=LOG_REST[0], y=LOG_REST[1]),
        child("woodParticles", chip_box, x=0, y=20),
    ])
    scene = pkg.clip("Saw.scene", [
        child("sky", sky),
        child("trees", trees, y=110),
        child("ground", ground, y=285),
        child("game", game, x=W / 2, y=316),
    ])
    pkg.root(pkg.clip("SawTheLogRoot", [
        child("scene", scene),
        child("meter", meter(pkg)),
        child("super_meter", super_meter(pkg)),
        child("error_flash", error_flash(pkg)),
        child("super_saw", super_saw(pkg)),
        child("scoreboard_icon", score_icon(pkg)),
        child("wood_particles", chips(pkg)),
    ]))
    return pkg
