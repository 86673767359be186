"""The golden spike: a desert rail line where two trains pull in, the spike between the two workers
with the crosshair target over its head, the power meter with its four cells and button on the right,
the sparks of a strike and the "Power Swing!" banner. Positions are in the 1136 x 768 design layout;
the ground clip's origin is its top edge once the intro has moved it up to y 618."""

from artkit import Package, child, key, fill, end_fill, rect, round_rect, circle, ellipse, path, line, no_line, label_text

PATH = "challenges/GoldenSpike"
W, H = 1136, 768
SPIKE_X = 568
INTRO_FRAMES = 60
DEPTH_STEPS = 10

# A worker's frames: swing up, the miss, the strike (every "_down" label before every "_up" one so one
# swing lands once), the recovery, and the idle segment last.
SWING = (1, 6)
MISS_START, HIT_GROUND, MISS_FINISH = 7, 10, 12
HIT_START = 13
DOWN = {n: HIT_START + n for n in range(1, DEPTH_STEPS + 1)}
UP = {n: HIT_START + DEPTH_STEPS + n for n in range(1, DEPTH_STEPS + 1)}
RECOVER_END = UP[DEPTH_STEPS] + 3
IDLE_START, IDLE_END = RECOVER_END + 1, RECOVER_END + 8
WORKER_FRAMES = IDLE_END


def sky(pkg):
    return pkg.clip("Sky", [child("", pkg.shape("sky.fill", [
        fill("#f2b66d"), rect(0, 0, W, 820), end_fill(), fill("#ffe08a"), circle(900, 140, 60), end_fill()]))])


def hills(pkg):
    return pkg.clip("Hills", [child("", pkg.shape("hills.fill", [
        fill("#b5653a"), path("M 0 120 L 160 20 L 330 110 L 520 0 L 700 100 L 880 30 L 1136 110 L 1136 260 L 0 260 Z"),
        end_fill()]))])


def worker(pkg, sid, shirt, facing):
    body = pkg.shape(f"{sid}.body", [
        line(3, "#2a1a0a"), fill("#3a3a6a"), rect(-16, -40, 12, 40), rect(4, -40, 12, 40), end_fill(),
        fill(shirt), round_rect(-20, -100, 40, 62, 10), end_fill(),
        fill("#e0b088"), circle(0, -118, 16), end_fill(), fill("#5a3a1a"), rect(-18, -136, 36, 8), end_fill()])
    hammer = pkg.shape(f"{sid}.hammer", [
        line(3, "#2a1a0a"), fill("#8a5a2a"), rect(-4, 0, 8, 90), end_fill(),
        fill("#707070"), rect(-18, 84, 36, 20), end_fill()])
    # The hammer swings about the shoulder; 0 degrees points it at the spike.
    down = -70 * facing
    up = 110 * facing
    ground = -40 * facing
    keys = [key(SWING[0], tween=True, rotation=down), key(SWING[1], rotation=up),
            key(MISS_START, tween=True, rotation=up), key(HIT_GROUND, rotation=ground),
            key(MISS_FINISH, rotation=ground),
            key(HIT_START, tween=True, rotation=up), key(DOWN[DEPTH_STEPS], rotation=down),
            key(UP[1], rotation=down), key(RECOVER_END, rotation=down),
            key(IDLE_START, tween=True, rotation=down), key(IDLE_START + 4, rotation=down - 8 * facing),
            key(IDLE_END, rotation=down)]
    labels = {"swing_start": SWING[0], "swing_top": SWING[1], "miss_start": MISS_START,
              "hit_ground": HIT_GROUND, "miss_finish": MISS_FINISH, "hit_start": HIT_START,
              "idle_start": IDLE_START, "idle_end": IDLE_END}
    for n in range(1, DEPTH_STEPS + 1):
        labels[f"hit_{n}_down"] = DOWN[n]
        labels[f"hit_{n}_up"] = UP[n]
    for k in keys:
        k.update(x=0, y=-90)
    return pkg.clip(sid, [child("", body), child("hammer", hammer, keys=keys)],
                    frames=WORKER_FRAMES, labels=labels)


def spike(pkg):
    return pkg.clip("Spike", [child("", pkg.shape("spike.fill", [
        line(2, "#7a5a00"), fill("#ffd23a"), rect(-7, 0, 14, 110), path("M -7 110 L 0 130 L 7 110 Z"), end_fill(),
        fill("#ffd23a"), rect(-14, -6, 28, 8), end_fill()]))])


def target(pkg):
    cross = pkg.shape("target.cross", [line(3, "#ffffff", 0.8), circle(0, 0, 35),
                                       path("M -50 0 L 50 0 M 0 -50 L 0 50"), no_line()])
    colours = ["#d9342b", "#f08a24", "#f0d024", "#3ccf4e"]
    face = pkg.clip("Target.dotface", [child("", pkg.shape(f"target.dot{i}", [
        line(2, "#202020"), fill(c), circle(0, 0, 12), end_fill()]), **{"from": i + 1, "to": i + 1})
        for i, c in enumerate(colours)], frames=4)
    ring = pkg.clip("Target.ring", [child("", pkg.shape(f"target.ring{i}", [
        line(5, c), circle(0, 0, 22)]), **{"from": i + 1, "to": i + 1}) for i, c in enumerate(colours)], frames=4)
    dot = pkg.clip("Target.dot", [child("ring", ring), child("dot", face)])
    return pkg.clip("Target", [child("", cross), child("dot", dot)])


def sparks(pkg):
    burst = pkg.shape("sparks.burst", [line(4, "#fff2a0"), path(
        "M 0 0 L -40 -30 M 0 0 L 40 -30 M 0 0 L -55 -5 M 0 0 L 55 -5 M 0 0 L -20 -45 M 0 0 L 20 -45")])
    return pkg.clip("Sparks", [child("", burst, keys=[key(1, tween=True, scale=0.3, alpha=1),
                                                      key(12, scale=1.2, alpha=0)])], frames=12)


def train(pkg, sid, facing, with_factoid):
    car = pkg.shape(f"{sid}.car", [
        line(4, "#1a1a1a"), fill("#2a2a2a"), rect(-150, -150, 300, 110), end_fill(),
        fill("#8a1a1a"), rect(-150 if facing > 0 else 60, -200, 90, 60), end_fill(),
        fill("#3a3a3a"), rect(-110 * facing - 15, -210, 30, 60), end_fill(),
        fill("#555555"), circle(-100, -30, 28), circle(0, -30, 28), circle(100, -30, 28), end_fill()])
    children = [child("", car)]
    if with_factoid:
        mark = pkg.shape(f"{sid}.factoid", [line(3, "#202020"), fill("#ffffff"), circle(0, 0, 26), end_fill(),
                                            fill("#2a6ad9"), rect(-4, -4, 8, 18), circle(0, -13, 5), end_fill()])
        factoid = pkg.clip("Train.factoid", [child("", mark, keys=[key(1, tween=True, scale=1, alpha=1),
                                                                   key(10, scale=1.8, alpha=0)])], frames=10)
        children.append(child("factoid", factoid, x=0, y=-100))
    return pkg.clip(sid, children)


def ground(pkg):
    earth = pkg.shape("ground.earth", [fill("#c9924a"), rect(0, 0, W, 180), end_fill(),
                                       fill("#6a4a2a"), rect(0, 10, W, 14), end_fill(),
                                       fill("#9a9a9a"), rect(0, 4, W, 6), end_fill()])
    front = pkg.shape("ground.front", [fill("#c9924a"), rect(SPIKE_X - 40, 24, 80, 156), end_fill(),
                                       fill("#6a4a2a"), rect(SPIKE_X - 40, 10, 80, 14), end_fill()])
    return pkg.clip("Ground", [
        child("", earth),
        child("train_left", train(pkg, "TrainLeft", 1, True),
              keys=[key(1, tween=True, x=-350, y=10), key(INTRO_FRAMES, x=240, y=10)]),
        child("train_right", train(pkg, "TrainRight", -1, False),
              keys=[key(1, tween=True, x=W + 350, y=10), key(INTRO_FRAMES, x=W - 240, y=10)]),
        child("goldenSpike", spike(pkg), x=SPIKE_X, y=-10),
        child("", front),
        child("pym", worker(pkg, "Pym", "#2a8a4a", 1), x=SPIKE_X - 100, y=40),
        child("hank", worker(pkg, "Hank", "#2a5ad9", -1), x=SPIKE_X + 100, y=40),
        child("target", target(pkg), x=SPIKE_X, y=-10),
        child("sparks", sparks(pkg), x=SPIKE_X, y=-10),
    ], frames=INTRO_FRAMES)


def power_meter(pkg):
    back = pkg.shape("meter.back", [line(4, "#202020"), fill("#3a2a1a"), round_rect(-40, -210, 80, 210, 12), end_fill()])
    colours = ["#d9342b", "#f08a24", "#f0d024", "#3ccf4e"]
    children = [child("", back)]
    for i, name in enumerate(["cell_25", "cell_50", "cell_75", "cell_100"]):
        cell = pkg.clip(f"Meter.{name}", [child("", pkg.shape(f"meter.{name}", [
            fill(colours[i]), rect(-28, -40, 56, 40), end_fill()]), keys=[
            key(1, tween=True, scaleX=0.05, alpha=0.3), key(6, scaleX=1, alpha=1)])], frames=6)
        children.append(child(name, cell, y=-10 - 50 * i))
    needle = pkg.shape("meter.needle", [line(2, "#202020"), fill("#ffffff"), path("M -60 0 L -40 -10 L -40 10 Z"), end_fill()])
    children.append(child("needle", pkg.clip("Meter.needle", [child("", needle)])))
    up = pkg.shape("meter.button_up", [line(4, "#202020"), fill("#d9342b"), circle(0, 0, 44), end_fill()])
    down = pkg.shape("meter.button_down", [line(4, "#202020"), fill("#8a1a1a"), circle(0, 4, 40), end_fill()])
    label = label_text(pkg, "meter.button_label", "HOLD", size=22, color="#ffffff", width=80, height=30)
    button = pkg.clip("Meter.button", [child("", up, **{"from": 1, "to": 1}), child("", down, **{"from": 2, "to": 2}),
                                       child("", label, x=-40, y=-14)], frames=2, labels={"up": 1, "down": 2})
    children.append(child("button", button, y=60))
    return pkg.clip("PowerMeter", children)


def power_swing(pkg):
    text = label_text(pkg, "powerSwing.text", "POWER SWING!", size=56, color="#ffd23a", width=520, height=70)
    return pkg.clip("PowerSwing", [child("", text, keys=[key(1, tween=True, x=-260, y=-35, alpha=1),
                                                         key(40, x=-260, y=-55, alpha=0)])], frames=40)


def build(definition):
    pkg = Package(frame_rate=60)
    scene = pkg.clip("Scene", [child("sky", sky(pkg)), child("hills", hills(pkg), y=600),
                               child("ground", ground(pkg), y=738)])
    pkg.root(pkg.clip("GoldenSpikeRoot", [
        child("scene", scene),
        child("power_meter", power_meter(pkg)),
        child("power_swing", power_swing(pkg)),
    ]))
    return pkg
