"""Cattle roping: a desert field behind a rail fence, one cow walking across it, a lasso spinning in
hand at the bottom, the flying loop, the rope to a roped cow, a cheer and the row of ten cow icons
at the top right. Positions are in the 1136 x 768 design layout. The scene's fence stands at its
final place (y 519): the game reads the landing range from it before the intro pan moves it. The
cow's origin is on its back, 346 px above its feet."""

from artkit import Package, child, key, fill, end_fill, rect, round_rect, circle, ellipse, path, line, \
    no_line, label_text

PATH = "challenges/CattleWrangle"
W, H = 1136, 768
FENCE_Y = 519
FEET = 346
LEG_FRAMES = 60
ICON_SPACING = 56


def scene(pkg):
    sky = pkg.shape("scene.sky", [fill("#f4b66a"), rect(-200, -100, W + 400, 520), end_fill(),
                                  fill("#fbe3a2"), circle(880, 120, 56), end_fill()])
    mesas = pkg.shape("scene.mesas", [fill("#b55e34"), path("M -200 420 L 60 420 L 90 300 L 260 300 L 300 420 "
                                                              "L 700 420 L 730 330 L 900 330 L 940 420 L 1336 420 "
                                                              "L 1336 460 L -200 460 Z"), end_fill()])
    plants = pkg.shape("scene.plants", [line(3, "#2f5a2a"), fill("#4f8a3c")] + [
        path(f"M {x} 0 L {x} -70 Q {x} -84 {x + 12} -84 Q {x + 24} -84 {x + 24} -70 L {x + 24} 0 Z")
        for x in (80, 420, 760, 1040)] + [end_fill(), no_line(), fill("#8aa54a")] + [
        ellipse(x, -18, 60, 24) for x in (200, 560, 900)] + [end_fill()])
    ground = pkg.shape("scene.ground", [fill("#d99b55"), rect(-200, 0, W + 400, 520), end_fill(),
                                        fill("#c98a48"), ellipse(100, 120, 300, 40), ellipse(700, 260, 360, 50),
                                        end_fill()])
    fence = pkg.shape("scene.fence", [line(4, "#4a2c14"), fill("#8a5a2e")] + [
        rect(x, -80, 14, 80) for x in range(-180, W + 200, 120)] + [
        rect(-200, -70, W + 400, 10), rect(-200, -40, W + 400, 10), end_fill()])
    return pkg.clip("Scene", [
        child("sky", pkg.clip("Sky", [child("", sky), child("", mesas)]), y=0),
        child("plants", pkg.clip("Plants", [child("", plants)]), y=247),
        child("ground", pkg.clip("Ground", [child("", ground)]), y=373),
        child("fence", pkg.clip("Fence", [child("", fence)]), y=FENCE_Y),
    ])


def marker(pkg, sid):
    badge = pkg.shape(sid + ".badge", [line(3, "#ffffff"), fill("#3b7dd8"), circle(0, 0, 30), end_fill()])
    q = label_text(pkg, sid + ".q", "?", size=40, width=60, height=50)
    return pkg.clip(sid, [child("", badge), child("", q, x=-30, y=-25)])


def leg(pkg, sid, colour, with_thigh):
    shape = pkg.shape(sid + ".shape", [line(3, "#2a1a0c"), fill(colour), round_rect(-14, 0, 28, 150, 10),
                                       end_fill(), fill("#2a1a0c"), rect(-16, 140, 32, 24), end_fill()])
    children = [child("", shape, keys=[key(1, tween=True, rotation=-22), key(30, tween=True, rotation=22),
                                        key(LEG_FRAMES, rotation=-22)])]
    if with_thigh:
        thigh = pkg.clip(sid + ".thigh", [child("factoid", marker(pkg, sid + ".factoid"), y=-40)])
        children.append(child("thigh_front", thigh))
    return pkg.clip(sid, children, frames=LEG_FRAMES)


def cattle(pkg):
    body = pkg.shape("cattle.body", [line(4, "#2a1a0c"), fill("#8b4a22"), ellipse(-180, 0, 360, 200), end_fill(),
                                     no_line(), fill("#f3ead8"), ellipse(-90, 40, 110, 80), ellipse(60, 90, 80, 60),
                                     end_fill()])
    face = pkg.shape("cattle.face", [line(4, "#2a1a0c"), fill("#8b4a22"), ellipse(-40, -50, 90, 110), end_fill(),
                                     fill("#f0c8b0"), ellipse(-30, 30, 70, 40), end_fill(),
                                     fill("#f3ead8"), path("M -30 -40 Q -60 -80 -40 -90 Q -30 -60 -10 -46 Z"),
                                     path("M 30 -40 Q 60 -80 40 -90 Q 30 -60 10 -46 Z"), end_fill(),
                                     fill("#000000"), circle(-12, -10, 6), circle(22, -10, 6), end_fill()])
    noose = pkg.shape("cattle.noose", [line(8, "#c9a06a"), no_line()] + [line(8, "#c9a06a"),
                                                                        ellipse(-50, 10, 110, 40)])
    head = pkg.clip("Cattle.head", [child("", face), child("", noose, **{"from": 2, "to": 2})], frames=2)
    tip = pkg.shape("cattle.tailTip", [fill("#2a1a0c"), ellipse(-8, 0, 16, 36), end_fill()])
    tail_line = pkg.shape("cattle.tailLine", [line(5, "#2a1a0c"), path("M 0 0 L 0 90")])
    tail = pkg.clip("Cattle.tail", [child("", tail_line), child("tip", pkg.clip("Cattle.tip", [child("", tip)]), y=90)],
                    frames=1)
    run_thigh = pkg.clip("Cattle.thigh", [child("factoid", marker(pkg, "cattle.runFactoid"), y=0)])
    # walk 1-30, run 31-50: the body bobs on both.
    return pkg.clip("Cattle", [
        child("tail", tail, keys=[key(f, tween=f < 50, x=-175, y=50, rotation=r)
                                  for f, r in ((1, -10), (15, 10), (30, -10), (40, 15), (50, -15))]),
        child("hind_leg_back", leg(pkg, "Cattle.hindBack", "#6e3a1a", False), x=-100, y=FEET - 164),
        child("front_leg_back", leg(pkg, "Cattle.frontBack", "#6e3a1a", False), x=110, y=FEET - 164),
        child("", body, keys=[key(1, tween=True, y=0), key(15, tween=True, y=-6), key(30, tween=True, y=0),
                              key(40, tween=True, y=-14), key(50, y=0)]),
        child("hind_leg_front", leg(pkg, "Cattle.hindFront", "#8b4a22", True), x=-130, y=FEET - 164),
        child("front_leg_front", leg(pkg, "Cattle.frontFront", "#8b4a22", False), x=140, y=FEET - 164),
        child("thigh_front", run_thigh, x=-30, y=-40),
        child("head", head, x=210, y=40),
    ], frames=50, labels={"walk_start": 1, "walk_end": 30, "run_start": 31, "run_end": 50})


def lasso(pkg):
    ring = pkg.shape("lasso.ring", [line(7, "#c9a06a"), ellipse(-80, -30, 160, 60)])
    knot = pkg.clip("Lasso.knot", [child("", pkg.shape("lasso.knotShape", [fill("#8a6a3a"), circle(0, 0, 9),
                                                                            end_fill()]))])
    loop = pkg.clip("Lasso.loop", [child("", ring, keys=[key(1, tween=True, scaleX=1), key(8, tween=True, scaleX=0.9),
                                                         key(16, scaleX=1)]),
                                   child("knot", knot, y=30)], frames=16)
    rope = pkg.shape("lasso.rope", [line(6, "#c9a06a"), path("M 0 0 L 0 -50")])
    hand = pkg.shape("lasso.hand", [line(3, "#3a2410"), fill("#a0643a"), round_rect(-26, -10, 52, 70, 14),
                                    end_fill()])
    return pkg.clip("Lasso", [child("", hand, y=250), child("loop", loop), child("rope", rope, y=250)])


def icon(pkg, i):
    plain = pkg.shape(f"icon{i}.plain", [line(2, "#3a2410"), fill("#ffffff", 0.7), ellipse(-22, -14, 44, 28),
                                         end_fill(), fill("#8b4a22"), circle(20, -14, 10), end_fill()])
    hit = pkg.shape(f"icon{i}.hit", [line(3, "#ffffff"), fill("#4cae4c"), circle(0, 0, 24), end_fill(),
                                     line(5, "#ffffff"), path("M -10 0 L -2 10 L 12 -10")])
    miss = pkg.shape(f"icon{i}.miss", [line(3, "#ffffff"), fill("#c9302c"), circle(0, 0, 24), end_fill(),
                                       line(5, "#ffffff"), path("M -9 -9 L 9 9 M 9 -9 L -9 9")])
    return pkg.clip(f"Icon{i}", [
        child("", plain, **{"from": 1, "to": 1}),
        child("", hit, keys=[key(2, tween=True, scale=0.3), key(12, scale=1)], **{"from": 2, "to": 12}),
        child("", miss, keys=[key(13, tween=True, scale=0.3), key(23, scale=1)], **{"from": 13, "to": 23}),
    ], frames=23, labels={"hit_start": 2, "hit_end": 12, "miss_start": 13, "miss_end": 23})


def icon_panel(pkg):
    back = pkg.shape("iconPanel.back", [fill("#3a2410", 0.55), round_rect(-ICON_SPACING * 10 - 20, 10,
                                                                         ICON_SPACING * 10 + 10, 60, 16), end_fill()])
    return pkg.clip("IconPanel", [child("", back)] + [
        child(f"icon_{i}", icon(pkg, i), x=-ICON_SPACING * (10 - i) + 14, y=40) for i in range(10)])


def build(definition):
    pkg = Package(frame_rate=60)
    throw_loop = pkg.clip("ThrowLoop", [child("", pkg.shape("throwLoop.ring", [line(7, "#c9a06a"),
                                                                               ellipse(-60, -24, 120, 48)]))])
    rope = pkg.clip("Rope", [child("", pkg.shape("rope.line", [line(6, "#c9a06a"), path("M 0 0 L 0 -560")]))])
    cheer = label_text(pkg, "yeehaw.text", "YEEHAW!", size=64, color="#fff4c0", width=400, height=80)
    yeehaw = pkg.clip("Yeehaw", [child("", cheer, keys=[key(1, tween=True, x=-200, y=-40, scale=0.4, alpha=1),
                                                                key(20, tween=True, x=-200, y=-40, scale=1.1, alpha=1),
                                                                key(45, x=-200, y=-40, scale=1, alpha=0)])], frames=45)
    pkg.root(pkg.clip("CattleWrangleRoot", [
        child("scene", scene(pkg)),
        child("lasso", lasso(pkg)),
        child("cattle", cattle(pkg)),
        child("rope", rope),
        child("throw_loop", throw_loop),
        child("yeehaw", yeehaw),
        child("icon_panel", icon_panel(pkg)),
    ]))
    return pkg
