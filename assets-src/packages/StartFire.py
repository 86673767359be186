"""The fire-starting game: a snowy winter evening with a bow drill on a fire board, the particle
looks of its smoke, flames and snow, and the two end scenes (smoke signals rising from the
mountains after a lit fire; a woman by a fire that only smokes after a failed one).

Positions are in the 1136 x 768 design layout. The intro pan moves "sky" (y -50 to 0), "ground"
(y 20 to 88, vertical scale 1.15 to 1) and the scene's "fire" (y 92 to 102), so each is drawn at its
pan's start and reaches past the screen's edges at both ends of the pan."""

from artkit import (Package, child, key, fill, end_fill, rect, round_rect, circle, ellipse, path, line,
                    no_line, label_text)

PATH = "challenges/StartFire"
W, H = 1136, 768
# Where the spindle stands on the board, in the coordinates of the scene's "fire".
DRILL_X, DRILL_Y = 568, 340
BOW_Y = -120          # the bow and its string cross the spindle this far above the board
BOW_HALF = 240        # half the bow's span
PASS_FRAMES = 300     # the pass view settles over its 5 s
FAIL_FRAMES = 210     # the fail view runs its 3.5 s
EXPRESS_FRAME = 60    # the woman's face turns sad from here on
WOMAN_FRAMES = 60
FACE_FRAMES = 20
BLINK_FRAMES = 9

WOOD = "#c89b5f"
WOOD_DARK = "#6b4321"
INK = "#2a1a0c"
SNOW = "#eef3f8"
SNOW_SHADE = "#cdd8e6"


# The play scene --------------------------------------------------------------------------------

def sky(pkg):
    bands = [("#1f2b4a", -150), ("#2c3d63", 60), ("#3f5480", 160), ("#5d6f99", 260), ("#8593b3", 340)]
    draw = []
    for colour, top in bands:
        draw += [fill(colour), rect(-400, top, W + 800, 1100 - top), end_fill()]
    draw += [fill("#f7f1d5"), circle(900, 90, 34), end_fill(),
             fill("#2c3d63"), circle(915, 80, 30), end_fill()]
    # Stars, then far mountains along the horizon.
    for i, (x, y) in enumerate([(80, 40), (190, 110), (300, 30), (420, 90), (610, 50), (700, 120),
                                (780, 20), (1010, 140), (1090, 60), (40, 150), (520, 140)]):
        draw += [fill("#ffffff", 0.8), circle(x, y, 2 if i % 3 else 3), end_fill()]
    draw += [fill("#6e7fa6"), path("M -400 420 L -200 300 L -40 380 L 150 250 L 330 370 L 480 290 "
                                   "L 640 360 L 820 240 L 1000 350 L 1180 280 L 1536 400 L 1536 900 "
                                   "L -400 900 Z"), end_fill(),
             fill("#f3f6fb", 0.8), path("M 150 250 L 195 282 L 170 285 L 150 275 L 128 287 L 108 279 Z"),
             path("M 820 240 L 868 275 L 842 280 L 820 268 L 798 282 L 776 271 Z"), end_fill()]
    return pkg.clip("Scene.sky", [child("", pkg.shape("Scene.sky.shape", draw))])


def factoid(pkg):
    coin = pkg.shape("Factoid.coin", [line(3, "#1d4f91"), fill("#3b7dd8"), circle(0, 0, 30), end_fill()])
    mark = label_text(pkg, "Factoid.mark", "?", size=36, color="#ffffff", width=60, height=50)
    caption = label_text(pkg, "Factoid.caption", "did you know?", size=13, color="#1d4f91", width=120,
                         height=20)
    # Frame 1 waits; a press plays it to its last frame: the token swells and fades away.
    grow = [key(1, tween=True, scale=1, alpha=1), key(6, tween=True, scale=1.3, alpha=1),
            key(15, scale=1.6, alpha=0)]
    return pkg.clip("Scene.factoid", [child("coin", coin, keys=grow),
                                      child("mark", mark, keys=[key(1, tween=True, x=-30, y=-26, alpha=1),
                                                                key(15, x=-30, y=-26, alpha=0)]),
                                      child("caption", caption, x=-60, y=34)], frames=15)


def ground(pkg):
    draw = [fill(SNOW), path("M -400 360 Q 200 320 568 350 Q 900 375 1536 330 L 1536 1000 L -400 1000 Z"),
            end_fill(),
            fill(SNOW_SHADE), ellipse(-100, 420, 380, 60), ellipse(760, 600, 420, 70), ellipse(180, 640, 300, 50),
            end_fill(),
            # Rocks poking through the snow and a bare bush.
            fill("#6f6a66"), ellipse(120, 470, 90, 40), ellipse(980, 430, 70, 32), end_fill(),
            fill(SNOW), ellipse(130, 462, 70, 16), ellipse(988, 424, 54, 12), end_fill(),
            line(4, "#5a3b22"), path("M 1040 520 L 1020 460 M 1030 492 L 1000 470 M 1032 486 L 1060 455"),
            no_line()]
    return pkg.clip("Scene.ground", [child("", pkg.shape("Scene.ground.shape", draw)),
                                     child("factoid", factoid(pkg), x=300, y=560)])


def board(pkg):
    plank = pkg.shape("Fire.board.shape", [
        line(3, INK), fill("#a87843"), round_rect(-200, -14, 400, 38, 8), end_fill(),
        fill("#8a5f32"), rect(-190, 8, 380, 10), end_fill(),
        # The notch and the charred pit where the spindle turns.
        fill("#2b1a10"), path("M -22 -14 L 22 -14 L 14 4 L -14 4 Z"), end_fill(),
        no_line(), fill("#6a6a6a"), ellipse(-70, 20, 140, 12), end_fill()])
    tinder = pkg.shape("Fire.tinder.shape", [
        line(2, "#7a6a3a"), fill("#d9c27a"),
        path("M -60 26 Q -40 0 -10 20 Q 10 2 30 22 Q 50 6 62 28 Z"), end_fill()])
    caption = label_text(pkg, "Fire.board.caption", "fire board", size=14, color="#4a3016", width=120,
                         height=20)
    return pkg.clip("Fire.board", [child("", tinder, y=10), child("", plank), child("", caption, x=80, y=-8)])


def drill_shadow(pkg):
    # The spindle's shadow falls across the snow to the right; it turns about the spindle's foot.
    return pkg.clip("Fire.drill_shadow", [child("", pkg.shape("Fire.drill_shadow.shape", [
        fill("#3a4a66", 0.3), path("M -10 30 L 230 -20 L 250 0 L 10 44 Z"), end_fill()]))])


def nub(pkg, sid):
    """A striped band of the spindle: turning it about the vertical axis makes the stripes spin."""
    draw = [line(2, INK), fill(WOOD), rect(-13, -12, 26, 24), end_fill(), no_line(),
            fill(WOOD_DARK), rect(-13, -12, 6, 24), rect(1, -12, 5, 24), end_fill()]
    return pkg.clip(sid, [child("", pkg.shape(sid + ".shape", draw))])


def bow(pkg):
    stick = pkg.shape("Drill.bow.stick", [
        line(12, WOOD_DARK), path(f"M {-BOW_HALF} 0 Q 0 -150 {BOW_HALF} 0"), line(6, "#9c6a38"),
        path(f"M {-BOW_HALF + 6} -4 Q 0 -145 {BOW_HALF - 6} -4"), no_line(),
        # Leather grip at the right-hand end, where the player holds the bow.
        fill("#5a2e14"), path(f"M {BOW_HALF - 70} -38 L {BOW_HALF - 20} -10 L {BOW_HALF - 28} 2 "
                              f"L {BOW_HALF - 78} -26 Z"), end_fill()])
    caption = label_text(pkg, "Drill.bow.caption", "bow", size=16, color="#f4e3c1", width=80, height=22)
    inner = pkg.clip("Drill.bow.inner", [child("", stick), child("", caption, x=-BOW_HALF + 20, y=-80)])
    return pkg.clip("Drill.bow", [child("bow", inner)])


def bow_string(pkg):
    cord = pkg.shape("Drill.bow_string.cord", [
        line(3, "#efe6cf"), path(f"M {-BOW_HALF} 0 L -16 -6 Q 0 -12 16 -6 L {BOW_HALF} 0"),
        path("M -16 -6 Q 0 6 16 -6"), no_line()])
    return pkg.clip("Drill.bow_string", [child("bow_string", pkg.clip("Drill.bow_string.inner",
                                                                        [child("", cord)]))])


def fire_glow(pkg):
    glow = pkg.shape("Drill.glow.shape", [fill("#ff7a1a", 0.25), circle(0, -10, 130), end_fill(),
                                          fill("#ffa640", 0.35), circle(0, -10, 80), end_fill(),
                                          fill("#ffe08a", 0.5), circle(0, -6, 36), end_fill()])
    return pkg.clip("Drill.fire_glow", [child("glow", pkg.clip("Drill.glow", [child("", glow)]))])


def drill(pkg):
    spindle = pkg.shape("Drill.spindle", [line(2, INK), fill(WOOD), rect(-10, -262, 20, 250), end_fill(),
                                          fill("#dcb27a"), rect(-4, -262, 4, 250), end_fill()])
    block = pkg.shape("Drill.block", [line(3, INK), fill("#7d7f86"), round_rect(-45, -300, 90, 30, 12),
                                      end_fill(), fill("#9a9ca3"), round_rect(-38, -296, 40, 10, 5), end_fill()])
    caption = label_text(pkg, "Drill.caption", "drill", size=14, color="#f4e3c1", width=60, height=20)
    empty = pkg.clip("Drill.particles")
    return pkg.clip("Fire.drill", [
        child("fire_glow", fire_glow(pkg)),
        child("", spindle),
        child("nub_bottom", nub(pkg, "Drill.nub_bottom"), y=-22),
        child("nub_top", nub(pkg, "Drill.nub_top"), y=-252),
        child("", block),
        child("", caption, x=14, y=-80),
        child("bow_string", bow_string(pkg), y=BOW_Y),
        child("bow", bow(pkg), y=BOW_Y),
        child("smoke", empty, y=-4),
        child("fire", empty, y=-4),
    ])


def scene_fire(pkg):
    return pkg.clip("Scene.fire", [
        child("drill_shadow", drill_shadow(pkg), x=DRILL_X, y=DRILL_Y),
        child("board", board(pkg), x=DRILL_X, y=DRILL_Y),
        child("drill", drill(pkg), x=DRILL_X, y=DRILL_Y),
    ])


def scene(pkg):
    hint = label_text(pkg, "Scene.hint", "press and slide the bow back and forth", size=20,
                      color="#3a4a66", width=600, height=28)
    return pkg.clip("Scene", [
        child("sky", sky(pkg), y=-50),
        child("ground", ground(pkg), y=20, scaleY=1.15),
        child("fire", scene_fire(pkg), y=92),
        child("hint", hint, x=(W - 600) / 2, y=540),
    ])


# Particle looks ----------------------------------------------------------------------------------

def looks(pkg, sid, shapes):
    return pkg.clip(sid, [child(f"look{i}", pkg.shape(f"{sid}.{i}", draw)) for i, draw in enumerate(shapes)])


def puff(colour, alpha, r):
    # One fill per circle: overlapping circles in one even-odd fill would leave holes.
    draw = []
    for x, y, radius in [(0, 0, r), (r * 0.6, r * 0.2, r * 0.7), (-r * 0.55, r * 0.25, r * 0.65)]:
        draw += [fill(colour, alpha * 0.6), circle(x, y, radius), end_fill()]
    return draw


def smoke_looks(pkg, sid, colour="#b9bcc2", r=22):
    return looks(pkg, sid, [puff(colour, 0.55, r), puff("#9ea2aa", 0.5, r * 0.8), puff(colour, 0.45, r * 1.2)])


def flame(outer, inner, w, h):
    return [fill(outer), path(f"M 0 {-h} Q {w} {-h * 0.4} {w * 0.7} {-h * 0.1} Q 0 {h * 0.15} {-w * 0.7} "
                              f"{-h * 0.1} Q {-w} {-h * 0.4} 0 {-h} Z"), end_fill(),
            fill(inner), path(f"M 0 {-h * 0.55} Q {w * 0.5} {-h * 0.25} {w * 0.35} {-h * 0.08} "
                              f"Q 0 {h * 0.05} {-w * 0.35} {-h * 0.08} Q {-w * 0.5} {-h * 0.25} 0 {-h * 0.55} Z"),
            end_fill()]


def flame_looks(pkg):
    return looks(pkg, "Particles.flame", [flame("#ff6a00", "#ffd23f", 20, 60), flame("#ff8c1a", "#fff08a", 16, 46),
                                          flame("#e84a00", "#ffb020", 24, 70)])


def snow_looks(pkg):
    return looks(pkg, "Particles.snow", [[fill("#ffffff", 0.95), circle(0, 0, r), end_fill()] for r in (3, 4.5, 6)])


# The end scenes ----------------------------------------------------------------------------------

def empty_clip(pkg, sid):
    """An empty container clip, defined once however often it is placed."""
    return sid if sid in pkg.symbols else pkg.clip(sid)


def mountain(pkg, sid, colour, snow_colour, outline, peaks, plumes):
    draw = [fill(colour), path(outline), end_fill(), fill(snow_colour, 0.9)]
    for px, py in peaks:
        draw.append(path(f"M {px} {py} L {px + 40} {py + 34} L {px + 14} {py + 30} L {px} {py + 40} "
                         f"L {px - 16} {py + 30} L {px - 40} {py + 34} Z"))
    draw.append(end_fill())
    # Each plume rises from a small fire on the mountain; the container's scale sets its depth.
    children = [child("", pkg.shape(sid + ".shape", draw))]
    empty = empty_clip(pkg, "Payoff.plume")
    for name, x, y, scale in plumes:
        ember = pkg.shape(f"{sid}.{name}.ember", [fill("#ff9a2a"), circle(0, 0, 6 * scale + 2), end_fill()])
        children += [child("", ember, x=x, y=y), child(name, empty, x=x, y=y, scale=scale)]
    return pkg.clip(sid, children)


def payoff_success(pkg):
    cloud_draw = []
    for x, y, w in [(-150, 90, 260), (260, 60, 220), (620, 110, 300), (1000, 70, 240), (1320, 100, 260)]:
        cloud_draw += [fill("#f6d6c8", 0.7), ellipse(x, y, w, w * 0.22), end_fill(),
                       fill("#f6d6c8", 0.7), ellipse(x + w * 0.2, y - w * 0.08, w * 0.5, w * 0.2), end_fill()]
    clouds = pkg.clip("Payoff.clouds", [child("", pkg.shape("Payoff.clouds.shape", cloud_draw))])
    sky_draw = []
    for colour, top in [("#3b3f74", -100), ("#6b5a8e", 120), ("#b07590", 240), ("#e8a07a", 340), ("#f6c78a", 420)]:
        sky_draw += [fill(colour), rect(-300, top, W + 600, 1000 - top), end_fill()]
    sky_clip = pkg.clip("Payoff.sky", [child("", pkg.shape("Payoff.sky.shape", sky_draw)), child("clouds", clouds)])
    back = mountain(pkg, "Payoff.mtn_back", "#8a7fa8", "#f2eef7",
                    "M -300 520 L 150 260 L 420 420 L 700 230 L 1000 400 L 1436 300 L 1436 900 L -300 900 Z",
                    [(150, 260), (700, 230)], [("plume_front", 690, 262, 0.5), ("plume_back", 160, 292, 0.4)])
    middle = mountain(pkg, "Payoff.mtn_middle", "#5e557d", "#e6e1ef",
                      "M -300 600 L 60 450 L 300 540 L 880 330 L 1436 560 L 1436 900 L -300 900 Z",
                      [(880, 330)], [("plume", 870, 370, 0.7)])
    front = mountain(pkg, "Payoff.mtn_front", "#33304d", "#c9c5dd",
                     "M -300 700 L 200 560 L 520 640 L 760 600 L 1436 690 L 1436 900 L -300 900 Z",
                     [], [("plume", 300, 590, 1.0)])
    lighting = pkg.clip("Payoff.lighting", [child("", pkg.shape("Payoff.lighting.shape", [
        fill("#ff9a40", 0.16), rect(-300, -100, W + 600, H + 300), end_fill()]))])
    caption = label_text(pkg, "Payoff.success.caption", "The fire is lit! Smoke signals rise over the hills.",
                         size=30, color="#fff6e0", width=900, height=44)
    settle = lambda dy: [key(1, tween=True, y=dy), key(PASS_FRAMES, y=0)]
    return pkg.clip("Payoff.success", [
        child("sky", sky_clip),
        child("mtn_back", back, keys=settle(20)),
        child("mtn_middle", middle, keys=settle(45)),
        child("mtn_front", front, keys=settle(80)),
        child("lighting", lighting),
        child("caption", caption, keys=[key(1, tween=True, x=(W - 900) / 2, y=20, alpha=0),
                                        key(60, y=40, alpha=1)]),
    ], frames=PASS_FRAMES)


def eye(pkg, side):
    white = pkg.shape(f"Woman.eye_{side}.white", [line(1.5, INK), fill("#ffffff"), ellipse(-8, -6, 16, 12), end_fill()])
    inner = pkg.clip(f"Woman.eye_{side}.pupil.inner", [child("", pkg.shape(f"Woman.eye_{side}.pupil.dot", [
        fill("#2b1a10"), circle(0, 0, 4), end_fill()]))])
    pupil = pkg.clip(f"Woman.eye_{side}.pupil", [child("pupil", inner)])
    lid = pkg.shape(f"Woman.eye_{side}.lid", [fill("#b9825a"), rect(-9, 0, 18, 14), end_fill()])
    # One blink: the lid comes down over the eye and goes back up.
    return pkg.clip(f"Woman.eye_{side}", [
        child("", white), child("pupil", pupil, x=1, y=-1),
        child("lid", lid, keys=[key(1, tween=True, y=-7, scaleY=0.08), key(5, tween=True, y=-7, scaleY=1),
                                key(BLINK_FRAMES, y=-7, scaleY=0.08)]),
    ], frames=BLINK_FRAMES)


def head(pkg):
    face = pkg.shape("Woman.face", [line(3, INK), fill("#b9825a"), ellipse(-42, -52, 84, 100), end_fill(),
                                    no_line(), fill("#2b1a10"), path("M -46 -10 Q -50 -64 0 -62 Q 50 -64 46 -10 "
                                                                     "L 40 -30 Q 0 -50 -40 -30 Z"), end_fill()])
    braid = pkg.shape("Woman.braids", [line(3, INK), fill("#2b1a10"), round_rect(-52, -20, 14, 110, 7),
                                       round_rect(38, -20, 14, 110, 7), end_fill()])
    smile = pkg.shape("Woman.smile", [line(3, "#6b2a1a"), path("M -14 26 Q 0 34 14 26"), no_line()])
    frown = pkg.shape("Woman.frown", [line(3, "#6b2a1a"), path("M -14 32 Q 0 22 14 32"), no_line()])
    brow = pkg.shape("Woman.brow", [line(3, "#2b1a10"), path("M -9 0 L 9 0"), no_line()])
    half = FACE_FRAMES // 2
    return pkg.clip("Woman.head", [
        child("", braid), child("", face),
        child("eye_left", eye(pkg, "left"), x=-17, y=0),
        child("eye_right", eye(pkg, "right"), x=17, y=0),
        child("brow_left", brow, keys=[key(1, tween=True, x=-17, y=-13, rotation=0),
                                       key(FACE_FRAMES, x=-17, y=-15, rotation=-14)]),
        child("brow_right", brow, keys=[key(1, tween=True, x=17, y=-13, rotation=0),
                                        key(FACE_FRAMES, x=17, y=-15, rotation=14)]),
        child("smile", smile, **{"from": 1, "to": half}),
        child("frown", frown, **{"from": half + 1, "to": FACE_FRAMES}),
    ], frames=FACE_FRAMES)


def woman(pkg):
    body = pkg.shape("Woman.body", [line(3, INK), fill("#8c4a2a"), path("M -60 200 L -40 40 Q 0 20 40 40 L 60 200 Z"),
                                    end_fill(), fill("#e0c28a"), rect(-50, 150, 100, 14), end_fill(),
                                    fill("#b9825a"), path("M -40 50 L -80 140 L -66 146 L -30 70 Z"),
                                    path("M 40 50 L 80 140 L 66 146 L 30 70 Z"), end_fill()])
    # Her whole figure breathes in a loop; the head bobs a little with it.
    return pkg.clip("Payoff.woman", [
        child("", body, keys=[key(1, tween=True, scaleY=1), key(WOMAN_FRAMES // 2, tween=True, scaleY=1.02),
                              key(WOMAN_FRAMES, scaleY=1)]),
        child("head", head(pkg), keys=[key(1, tween=True, y=-20), key(WOMAN_FRAMES // 2, tween=True, y=-24),
                                       key(WOMAN_FRAMES, y=-20)]),
    ], frames=WOMAN_FRAMES)


def payoff_fail(pkg):
    bg = pkg.shape("Payoff.fail.bg", [fill("#1c2540"), rect(-300, -100, W + 600, 500), end_fill(),
                                      fill("#35436a"), rect(-300, 380, W + 600, 60), end_fill(),
                                      fill(SNOW_SHADE), path("M -300 430 Q 500 400 1436 440 L 1436 900 L -300 900 Z"),
                                      end_fill()])
    pit = pkg.shape("Payoff.fail.pit", [
        line(2, INK), fill("#5b5654"), ellipse(-110, -10, 50, 30), ellipse(-60, 0, 50, 30), ellipse(0, 4, 50, 30),
        ellipse(55, -2, 50, 30), end_fill(),
        fill("#3a2414"), path("M -80 -10 L 70 -40 L 76 -26 L -74 4 Z"), path("M -70 -40 L 80 -8 L 74 6 L -76 -26 Z"),
        end_fill(), no_line(), fill("#1a1a1a", 0.6), ellipse(-40, -30, 80, 20), end_fill()])
    empty = pkg.clip("Payoff.fail.smoke")
    fire_clip = pkg.clip("Payoff.fail.fire", [child("", pit), child("smoke", empty, y=-30)])
    caption = label_text(pkg, "Payoff.fail.caption", "Only smoke... bow faster next time!", size=30,
                         color="#fff6e0", width=800, height=44)
    return pkg.clip("Payoff.fail", [
        child("", bg),
        child("woman", woman(pkg), x=380, y=330),
        child("fire", fire_clip, x=700, y=560),
        child("caption", caption, keys=[key(1, tween=True, x=(W - 800) / 2, y=30, alpha=0),
                                        key(EXPRESS_FRAME, y=50, alpha=1)]),
    ], frames=FAIL_FRAMES, labels={"express": EXPRESS_FRAME})


def build(definition):
    pkg = Package(frame_rate=60)
    pkg.root(pkg.clip("StartFireRoot", [
        child("scene", scene(pkg)),
        child("smoke_particles", smoke_looks(pkg, "Particles.smoke")),
        child("flame_particles", flame_looks(pkg)),
        child("snowflake_particles", snow_looks(pkg)),
        child("payoff_success", payoff_success(pkg)),
        child("payoff_fail", payoff_fail(pkg)),
        child("smoke_particles_payoff", smoke_looks(pkg, "Particles.smoke_payoff", "#8d9098", 26)),
        # Far plumes are drawn larger: their containers' small scales shrink them again.
        child("mtn_plume_particles_0", smoke_looks(pkg, "Particles.plume0", "#e9e4ee", 28)),
        child("mtn_plume_particles_1", smoke_looks(pkg, "Particles.plume1", "#ded8e6", 34)),
        child("mtn_plume_particles_2", smoke_looks(pkg, "Particles.plume2", "#d4cfe0", 44)),
        child("mtn_plume_particles_3", smoke_looks(pkg, "Particles.plume3", "#cfc9dc", 46)),
    ]))
    return pkg
