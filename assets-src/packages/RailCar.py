"""The hand-car race: a desert under a wide sky (hills, ground and rail, each a strip twice the
screen's width that scrolls and wraps), the pumped hand car with its boost clip, the train waiting in
its tunnel left of the car, the station beyond the right edge, the two needle bars with their boost
gauges (red at the bottom, yellow above, the yellow-gold sweet spot at the top), the race map, the
fact sign, the ground pieces, the boost caption and the crash.

Positions are in the 1136 x 768 design box of the scene. The car stands at the box's centre (x 568);
the tunnel front starts at x 200, so an idle car never brings the train out."""

from artkit import (Package, child, key, fill, end_fill, rect, round_rect, circle, ellipse, path, line,
                    no_line, label_text)

PATH = "challenges/RailCar"
W = 1136
H = 768
RAIL_Y = 560
STRIP = 2 * W + 400
INK = "#1b1b24"
PUMP_FRAMES = 12
# The bars: the needle runs from 0 up to -507; sweet spot above -457, yellow down to -344.
BAR_W = 60
TRAVEL = 507


def strip(pkg, name, draw):
    inner = pkg.clip(f"RC.{name}.strip", [child("", pkg.shape(f"RC.{name}.shape", draw))])
    return pkg.clip(f"RC.{name}", [child(name, inner)])


def scenery(pkg):
    sky = pkg.clip("RC.sky", [child("", pkg.shape("RC.sky.shape", [
        fill("#f3c98b"), rect(0, 0, W, H), end_fill(), fill("#fbe3b4"), rect(0, 250, W, 200), end_fill(),
        fill("#fff4d6"), circle(900, 120, 60), end_fill()]))])
    hill_path = "M 0 420 " + " ".join(f"Q {x + 150} {300 + (x * 13) % 80} {x + 300} 420"
                                     for x in range(0, STRIP, 300)) + f" L {STRIP} 560 L 0 560 Z"
    hills = strip(pkg, "hills", [fill("#c98a4b"), path(hill_path), end_fill()])
    ground_draw = [fill("#d9a860"), rect(0, RAIL_Y - 20, STRIP, 300), end_fill(), fill("#b98848")]
    for x in range(40, STRIP, 170):
        ground_draw.append(ellipse(x, RAIL_Y + 40 + (x * 7) % 60, 60, 14))
    ground_draw.append(end_fill())
    ground = strip(pkg, "ground", ground_draw)
    rail_draw = [fill("#6b4a2b")]
    for x in range(0, STRIP, 40):
        rail_draw.append(rect(x, RAIL_Y, 22, 14))
    rail_draw += [end_fill(), fill("#55595f"), rect(0, RAIL_Y - 4, STRIP, 6), end_fill()]
    rail = strip(pkg, "rail", rail_draw)
    return sky, hills, ground, rail


def wheel(pkg, sid):
    spokes = pkg.shape(f"{sid}.shape", [line(3, INK), fill("#3a3f47"), circle(0, 0, 30), end_fill(),
                                        line(4, "#c9d0d8"), path("M -28 0 L 28 0 M 0 -28 L 0 28"), no_line()])
    inner = pkg.clip(f"{sid}.wheel", [child("", spokes)])
    return pkg.clip(sid, [child("wheel", inner)])


def car_body(pkg, sid):
    return pkg.shape(sid, [line(3, INK), fill("#a0522d"), rect(-120, -70, 240, 40), end_fill(),
                           fill("#7a3a1a"), rect(-8, -150, 16, 80), end_fill()])


def hand_car(pkg):
    # The pump lever rocks through one full stroke over the clip's frames.
    lever = pkg.shape("RC.lever", [line(4, INK), fill("#d4a017"), rect(-110, -8, 220, 16), end_fill()])
    frames = [key(1, tween=True, y=-150, rotation=-25), key(PUMP_FRAMES // 2, tween=True, y=-150, rotation=25),
              key(PUMP_FRAMES, y=-150, rotation=-25)]
    riders = pkg.shape("RC.riders", [line(2, INK), fill("#2874a6"), rect(-95, -150, 30, 80), fill("#c0392b"),
                                     rect(65, -150, 30, 80), end_fill(), fill("#e9c29a"), circle(-80, -168, 16),
                                     circle(80, -168, 16), end_fill()])
    name = label_text(pkg, "RC.car.label", "HAND CAR", size=18, color="#ffffff", width=200, height=24)
    return pkg.clip("RC.handCar", [
        child("", car_body(pkg, "RC.car.body")), child("", riders),
        child("lever", pkg.clip("RC.lever.clip", [child("", lever)]), keys=frames),
        child("", name, x=-100, y=-64),
        child("wheel_left", wheel(pkg, "RC.car.wl"), x=-80, y=-30),
        child("wheel_right", wheel(pkg, "RC.car.wr"), x=80, y=-30)], frames=PUMP_FRAMES)


def boost_view(pkg):
    spark = pkg.shape("RC.spark", [fill("#ffd23f"), path("M 0 -20 L 6 -4 L 22 0 L 6 4 L 0 20 L -6 4 L -22 0 "
                                                          "L -6 -4 Z"), end_fill()])
    sparks = pkg.clip("RC.sparks", [child("", spark, keys=[key(1, tween=True, x=-140, y=-20, scale=0.5),
                                                   key(6, x=-140, y=-20, scale=1.4)])], frames=6)
    flame = pkg.shape("RC.flame", [fill("#ff7a1a", 0.8), path("M -120 -60 L -260 -45 L -120 -30 Z"), end_fill()])
    return pkg.clip("RC.boostView", [
        child("", car_body(pkg, "RC.boost.body")), child("", flame),
        child("sparks", sparks),
        child("wheel_left", wheel(pkg, "RC.boost.wl"), x=-80, y=-30),
        child("wheel_right", wheel(pkg, "RC.boost.wr"), x=80, y=-30)],
        frames=30, labels={"boost_loop": 10, "boost_loop_end": 20})


def train(pkg):
    body = pkg.shape("RC.train.body", [line(3, INK), fill("#2b2b2b"), rect(-520, -190, 420, 150), end_fill(),
                                       fill("#b0302a"), rect(-200, -260, 100, 80), rect(-560, -60, 480, 20),
                                       end_fill(), fill("#111111"), circle(-460, -30, 34), circle(-340, -30, 34),
                                       circle(-190, -30, 34), end_fill(), fill("#ffe08a"), circle(-96, -150, 14),
                                       end_fill()])
    name = label_text(pkg, "RC.train.label", "TRAIN", size=30, color="#ffffff", width=300, height=40)
    return pkg.clip("RC.train", [child("", body), child("", name, x=-460, y=-140)])


def station(pkg):
    house = pkg.shape("RC.station.shape", [line(3, INK), fill("#8d6e63"), rect(0, -220, 360, 220), end_fill(),
                                           fill("#5d4037"), path("M -20 -220 L 180 -300 L 380 -220 Z"),
                                           end_fill(), fill("#f4e3c1"), rect(40, -160, 80, 60), end_fill()])
    name = label_text(pkg, "RC.station.label", "STATION", size=30, color="#ffffff", width=360, height=40)
    return pkg.clip("RC.station", [child("", house), child("", name, y=-80)])


def tunnel(pkg, part):
    if part == "front":
        draw = [line(3, INK), fill("#8a6b4a"), path("M -300 0 L -300 -320 L 40 -320 L 40 0 L -20 0 "
                                                    "L -20 -240 Q -130 -330 -240 -240 L -240 0 Z"), end_fill()]
    else:
        draw = [fill("#2a1a10"), rect(-240, -280, 220, 280), end_fill()]
    return pkg.clip(f"RC.tunnel.{part}", [child("", pkg.shape(f"RC.tunnel.{part}.shape", draw))])


def meter_bar(pkg, side):
    sid = f"RC.bar.{side}"
    back = pkg.shape(f"{sid}.back", [line(4, INK), fill("#d83a2e"), rect(-BAR_W / 2, -344, BAR_W, 344), end_fill(),
                                     fill("#f2c230"), rect(-BAR_W / 2, -457, BAR_W, 113), end_fill(),
                                     fill("#3fae4a"), rect(-BAR_W / 2, -TRAVEL - 10, BAR_W, 60), end_fill()])
    needle = pkg.clip(f"{sid}.needle", [child("", pkg.shape(f"{sid}.needle.shape", [
        line(2, INK), fill("#ffffff"), rect(-BAR_W / 2 - 12, -5, BAR_W + 24, 10), end_fill()]))])
    tracer = pkg.clip(f"{sid}.tracer", [child("", pkg.shape(f"{sid}.tracer.shape", [
        fill("#1b1b24", 0.6), rect(-BAR_W / 2, -2, BAR_W, 4), end_fill()]))])
    mask = pkg.clip(f"{sid}.mask", [child("", pkg.shape(f"{sid}.mask.shape", [
        fill("#2f6fd0"), rect(-10, -120, 20, 120), end_fill()]))])
    meter = pkg.clip(f"{sid}.meter", [child("", pkg.shape(f"{sid}.slot", [line(2, INK), fill("#f4e3c1"),
                                                                         rect(-12, -122, 24, 124), end_fill()])),
                                      child("boost_mask", mask)])
    gauge = pkg.clip(f"{sid}.gauge", [child("meter", meter)], frames=3, labels={"open": 1, "close": 2, "boost": 3})
    gx = BAR_W if side == "left" else -BAR_W
    return pkg.clip(sid, [child("", back), child("needle_tracer", tracer), child("needle", needle),
                          child("boost_meter", gauge, x=gx, y=-100)])


def progress_map(pkg):
    track = pkg.shape("RC.map.track", [line(3, INK), fill("#f4e3c1"), round_rect(0, 0, 1060, 40, 20), end_fill(),
                                       line(4, "#55595f"), path("M 101 20 L 957 20"), no_line(),
                                       fill("#8d6e63"), rect(950, 4, 30, 32), end_fill()])
    engine = pkg.clip("RC.map.engine", [child("", pkg.shape("RC.map.engine.shape", [
        fill("#2b2b2b"), rect(-14, 8, 28, 24), end_fill()]))])
    rowers = pkg.clip("RC.map.rowers", [child("", pkg.shape("RC.map.rowers.shape", [
        fill("#a0522d"), rect(-12, 10, 24, 20), end_fill()]))])
    return pkg.clip("RC.map", [child("", track), child("engine", engine), child("rowers", rowers)])


def factoid(pkg):
    post = pkg.shape("RC.sign.post", [fill("#6b4a2b"), rect(-6, -120, 12, 120), end_fill(), line(3, INK),
                                      fill("#2f6fd0"), round_rect(-60, -200, 120, 90, 12), end_fill()])
    mark = label_text(pkg, "RC.sign.mark", "FACT?", size=26, color="#ffffff", width=120, height=36)
    return pkg.clip("RC.sign", [child("", post), child("", mark, x=-60, y=-174)])


def ground_pieces(pkg):
    looks = []
    for i, (colour, size) in enumerate([("#8a6b4a", 10), ("#b98848", 14), ("#6b4a2b", 8)]):
        looks.append(child("", pkg.clip(f"RC.piece{i}", [child("", pkg.shape(f"RC.piece{i}.shape", [
            fill(colour), ellipse(0, 0, size * 2, size), end_fill()]))])))
    return pkg.clip("RC.pieces", looks)


def boost_caption(pkg):
    text = label_text(pkg, "RC.boost.text", "POWER BOOST!", size=56, color="#ffd23f", width=600, height=80)
    return pkg.clip("RC.boost", [child("", text, keys=[key(1, tween=True, x=-300, y=-40, scale=0.3),
                                                     key(12, tween=True, x=-300, y=-40, scale=1.1),
                                                     key(40, x=-300, y=-40, alpha=0)])], frames=40)


def explosion(pkg):
    bg = pkg.clip("RC.boom.bg", [child("", pkg.shape("RC.boom.bg.shape", [fill("#3a1a10"), rect(-50, -50, 100, 100),
                                                                            end_fill()]))])
    white = pkg.clip("RC.boom.white", [child("", pkg.shape("RC.boom.white.shape", [
        fill("#ffffff"), rect(-50, -50, 100, 100), end_fill()]))])
    flash = pkg.clip("RC.boom.flash", [child("background", white)])
    burst = pkg.shape("RC.boom.burst", [fill("#ff7a1a"), circle(0, 0, 160), end_fill(), fill("#ffd23f"),
                                        circle(0, 0, 90), end_fill()])
    text = label_text(pkg, "RC.boom.text", "CAUGHT!", size=64, color="#ffffff", width=500, height=90)
    return pkg.clip("RC.boom", [child("background", bg), child("flash", flash, keys=[key(1, tween=True, alpha=1),
                                                                                    key(20, alpha=0)]),
                                child("", burst, keys=[key(1, tween=True, scale=0.2), key(30, scale=1.2)]),
                                child("", text, x=-250, y=-45)], frames=60)


def build(definition):
    pkg = Package(frame_rate=60)
    sky, hills, ground, rail = scenery(pkg)
    scene = pkg.clip("RC.scene", [
        child("sky", sky),
        child("hills", hills),
        child("ground", ground),
        child("ground_particles_back", pkg.clip("RC.backBox", []), y=RAIL_Y),
        child("train_station", station(pkg), x=W, y=RAIL_Y),
        child("tunnel_back", tunnel(pkg, "back"), x=200, y=RAIL_Y),
        child("train", train(pkg), x=-1400, y=RAIL_Y),
        child("tunnel_front", tunnel(pkg, "front"), x=200, y=RAIL_Y),
        child("rail", rail),
        child("handCar", hand_car(pkg), x=W / 2, y=RAIL_Y),
        child("boost_view", boost_view(pkg), x=W / 2, y=RAIL_Y),
        child("ground_particles", pkg.clip("RC.pieceBox", [child("", pkg.clip("RC.stray", []))]), x=W,
              y=RAIL_Y + 60),
    ])
    pkg.root(pkg.clip("RailCarRoot", [
        child("scene", scene),
        child("ground_particles", ground_pieces(pkg)),
        child("factoid", factoid(pkg)),
        child("meter_left", meter_bar(pkg, "left")),
        child("meter_right", meter_bar(pkg, "right")),
        child("progress_map", progress_map(pkg)),
        child("boost", boost_caption(pkg)),
        child("explosion", explosion(pkg)),
    ]))
    return pkg
