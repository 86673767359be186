"""Grind the corn: a corn cob hanging over a desert camp, whose kernels the player swipes off, and a
stone bowl below it where the kernels are ground with a hand stone. The scene pans down from the
cob ("shearing", frame 1) to the bowl ("grinding", frame 30). The end scene shows a woman with a tray
of corn cakes by a fire. Positions are in the 1136 x 768 design layout."""

from artkit import (Package, child, key, fill, end_fill, rect, round_rect, circle, ellipse, path, line,
                    no_line, label_text)

PATH = "challenges/GrindTheCorn"
W, H = 1136, 768
PAN_FRAMES = 30

# The corn the camp grew came in many colours.
KERNEL_COLOURS = ["#f2c230", "#f7efd2", "#c8372d", "#3b5ba9", "#7b3f8c", "#e8a33c"]
KERNEL_W, KERNEL_H = 36, 30
KERNEL_COLUMNS, KERNEL_ROWS = 12, 3
# Where kernels lie in the bowl, around the stone's rest point.
BOWL_PLACES = [(-140, 18), (-105, 6), (-70, 22), (-35, 8), (0, 20), (35, 6), (70, 22), (105, 8), (140, 18),
               (0, 0)]


def pan(frame_1, frame_last):
    """Keyframes of a child that moves with the pan, from the cob's view to the bowl's."""
    return [key(1, tween=True, **frame_1), key(PAN_FRAMES, **frame_last)]


def background(pkg):
    sky = pkg.shape("blur.sky", [fill("#9fd3ee"), rect(0, -20, W, 560), end_fill(),
                                 fill("#f6f1d0", 0.8), circle(940, 120, 46), end_fill()])
    mesas = pkg.shape("blur.mesas", [fill("#c98b5a"), path(
        "M 0 520 L 0 430 L 90 430 L 120 380 L 260 380 L 290 440 L 520 440 L 560 400 L 700 400 "
        "L 730 450 L 900 450 L 930 360 L 1060 360 L 1090 420 L 1136 420 L 1136 520 Z"), end_fill()])
    ground = pkg.shape("blur.ground", [fill("#e0b97a"), rect(0, 500, W, 620), end_fill(),
                                       fill("#cfa468"), ellipse(120, 620, 300, 40), ellipse(700, 760, 380, 50),
                                       ellipse(380, 900, 420, 60), end_fill()])
    teepee = pkg.shape("blur.teepee", [line(2, "#6b4a2a"), fill("#d9c29a"),
                                       path("M 0 0 L 50 -110 L 100 0 Z"), end_fill(), no_line(),
                                       fill("#6b4a2a"), path("M 40 0 L 50 -30 L 60 0 Z"), end_fill()])
    return pkg.clip("Scene.blur", [child("", sky), child("", mesas), child("", ground),
                                   child("", teepee, x=820, y=520, scale=0.7),
                                   child("", teepee, x=900, y=530, scale=0.6)])


def kernel(pkg, index):
    colour = KERNEL_COLOURS[index % len(KERNEL_COLOURS)]
    shape = pkg.shape(f"cob.kernel{index}", [line(1, "#5a3a12"), fill(colour),
                                             round_rect(0, 0, KERNEL_W, KERNEL_H, 12), end_fill(), no_line(),
                                             fill("#ffffff", 0.35), ellipse(6, 4, 12, 8), end_fill()])
    return pkg.clip(f"Cob.kernel{index}", [child("", shape)])


def cob(pkg):
    husk = pkg.shape("cob.husk", [line(2, "#2f5a1c"), fill("#6ea44a"),
                                  path("M -270 0 Q -330 -80 -400 -40 Q -340 -10 -400 30 Q -330 80 -270 0 Z"),
                                  end_fill()])
    bare = pkg.shape("cob.bare", [line(2, "#8a6a3a"), fill("#e9d7a4"), ellipse(-290, -62, 580, 124), end_fill(),
                                  fill("#d8c28a"), ellipse(-260, -40, 520, 80), end_fill()])
    children = [child("", husk), child("cob", pkg.clip("Cob.cob", [child("", bare)]))]
    for row in range(KERNEL_ROWS):
        for column in range(KERNEL_COLUMNS):
            index = row * KERNEL_COLUMNS + column
            children.append(child(f"kernel{index:02d}", kernel(pkg, index + row),
                                  x=-252 + 42 * column, y=-50 + 34 * row))
    hint = label_text(pkg, "cob.hint", "Swipe the kernels off the cob!", size=26, color="#3a2410", width=600)
    children.append(child("", hint, x=-300, y=90))
    return pkg.clip("Cob", children)


def bowl(pkg):
    opening = pkg.shape("bowl.opening", [line(3, "#4a433a"), fill("#5e564c"), ellipse(-230, -10, 460, 80),
                                         end_fill()])
    body = pkg.shape("bowl.body", [line(3, "#4a433a"), fill("#8d8478"),
                                   path("M -230 30 Q -225 175 0 180 Q 225 175 230 30 Q 0 95 -230 30 Z"),
                                   end_fill(), no_line(), fill("#a39a8c"),
                                   path("M -170 80 Q 0 120 170 80 Q 150 140 0 150 Q -150 140 -170 80 Z"),
                                   end_fill()])
    heap = pkg.shape("meal.heap", [fill("#f3d98b"), ellipse(-160, -16, 320, 44), end_fill(),
                                   fill("#fbe9b0"), ellipse(-90, -12, 180, 20), end_fill()])
    meal = pkg.clip("Game.meal.meal", [child("", heap)])
    meal_holder = pkg.clip("Game.meal", [child("meal", meal)])
    marker = pkg.shape("bowl.marker", [fill("#f2c230"), circle(0, 0, 8), end_fill()])
    places = [child(f"place{i}", pkg.clip(f"Game.place{i}", [child("", marker)]), x=x, y=y)
              for i, (x, y) in enumerate(BOWL_PLACES)]
    layer = pkg.clip("Game.kernals.kernals", places)
    layer_holder = pkg.clip("Game.kernals", [child("kernals", layer)])
    shadow = pkg.clip("Game.pestle_shadow", [child("", pkg.shape("pestle_shadow.shape", [
        fill("#000000", 0.3), ellipse(-95, 30, 190, 28), end_fill()]))])
    stone = pkg.shape("pestle.stone", [line(3, "#3e3a34"), fill("#b5ada0"), round_rect(-100, -48, 200, 54, 46),
                                       end_fill(), no_line(), fill("#d3ccc0"), round_rect(-80, -40, 120, 14, 8),
                                       end_fill()])
    stone_label = label_text(pkg, "pestle.label", "STONE", size=18, color="#3e3a34", width=120)
    pestle = pkg.clip("Game.pestle", [child("", stone), child("", stone_label, x=-60, y=-30)])
    hint = label_text(pkg, "bowl.hint", "Drag the stone back and forth!", size=26, color="#3a2410", width=600)
    return pkg.clip("Game", [child("", opening), child("meal", meal_holder, y=70),
                             child("kernals", layer_holder), child("", body), child("", hint, x=-300, y=200),
                             child("pestle_shadow", shadow), child("pestle", pestle)])


def teepees_front(pkg):
    teepee = pkg.shape("front.teepee", [line(3, "#5a3a1a"), fill("#e6cfa3"), path("M 0 0 L 90 -200 L 180 0 Z"),
                                        end_fill(), fill("#b0302a"), path("M 22 -50 L 158 -50 L 166 -34 L 14 -34 Z"),
                                        end_fill(), fill("#5a3a1a"), path("M 70 0 L 90 -60 L 110 0 Z"), end_fill(),
                                        no_line(), line(4, "#5a3a1a"),
                                        path("M 90 -200 L 70 -235 M 90 -200 L 112 -232"), no_line()])
    smoke = pkg.clip("Front.smoke", [])
    badge = pkg.shape("factoid.badge", [line(3, "#ffffff"), fill("#3b7dd8"), circle(0, 0, 30), end_fill()])
    mark = label_text(pkg, "factoid.mark", "?", size=36, width=60, height=50)
    # Frames 1 to the last are the collect animation: the badge swells and fades away.
    factoid = pkg.clip("Front.factoid", [
        child("", badge, keys=[key(1, tween=True, scale=1, alpha=1), key(12, scale=1.8, alpha=0)]),
        child("", mark, keys=[key(1, tween=True, x=-30, y=-25, scale=1, alpha=1),
                              key(12, x=-54, y=-45, scale=1.8, alpha=0)])], frames=12)
    return pkg.clip("TeepeesFront", [child("", teepee, x=30, y=748), child("", teepee, x=170, y=768, scale=0.8),
                                     child("smoke", smoke, x=120, y=540),
                                     child("factoid", factoid, x=300, y=700)])


def scene(pkg):
    return pkg.clip("Scene", [
        child("blur", background(pkg), keys=pan({"y": 0}, {"y": -240})),
        child("cob", cob(pkg), keys=pan({"x": W / 2, "y": 300}, {"x": W / 2, "y": -420})),
        child("game", bowl(pkg), keys=pan({"x": W / 2, "y": 1010}, {"x": W / 2, "y": 440})),
        child("teepees_front", teepees_front(pkg), keys=pan({"y": 0}, {"y": -300})),
    ], frames=PAN_FRAMES, labels={"shearing": 1, "grinding": PAN_FRAMES})


def looks(pkg, sid, shapes):
    return pkg.clip(sid, [child(f"look{i}", pkg.clip(f"{sid}.look{i}", [child("", s)]))
                          for i, s in enumerate(shapes)])


def particles(pkg):
    smoke = [pkg.shape(f"smoke.puff{i}", [fill("#dcdcdc", 0.7), circle(0, 0, r), end_fill()])
             for i, r in enumerate((14, 18, 22))]
    payoff_smoke = [pkg.shape(f"payoff.puff{i}", [fill("#8a8a8a", 0.7), circle(0, 0, r), end_fill()])
                    for i, r in enumerate((20, 26, 32))]
    flames = [pkg.shape(f"flame.tongue{i}", [fill(c, 0.85), path(f"M -{w} 0 Q -{w} -{h // 2} 0 -{h} "
                                                                   f"Q {w} -{h // 2} {w} 0 Z"), end_fill()])
              for i, (c, w, h) in enumerate((("#ffb020", 18, 60), ("#ff7a1a", 14, 46), ("#ffe060", 10, 36)))]
    corn = [pkg.shape(f"corn.look{i}", [line(1, "#5a3a12"), fill(c), ellipse(-17, -13, 34, 26), end_fill()])
            for i, c in enumerate(KERNEL_COLOURS[:5])]
    return (looks(pkg, "SmokeParticles", smoke), looks(pkg, "SmokeParticlesPayoff", payoff_smoke),
            looks(pkg, "FlameParticles", flames), looks(pkg, "CornParticles", corn))


def scoreboard_icon(pkg):
    cake = pkg.shape("icon.cake", [line(2, "#8a5a14"), fill("#e6b04a"), circle(0, 0, 24), end_fill(), no_line(),
                                   fill("#b9822a"), circle(-8, -6, 4), circle(7, -3, 3), circle(-1, 9, 4),
                                   end_fill()])
    return pkg.clip("ScoreboardIcon", [child("", cake)])


def eye(pkg, side):
    white = pkg.shape(f"eye.{side}.white", [line(2, "#3a2410"), fill("#ffffff"), ellipse(-11, -9, 22, 18),
                                            end_fill()])
    pupil_dot = pkg.shape(f"eye.{side}.dot", [fill("#2a1a0a"), circle(0, 0, 4), end_fill()])
    pupil = pkg.clip(f"Eye.{side}.pupil.pupil", [child("", pupil_dot)])
    holder = pkg.clip(f"Eye.{side}.pupil", [child("pupil", pupil)])
    lid = pkg.shape(f"eye.{side}.lid", [line(2, "#3a2410"), fill("#b07a52"), ellipse(-12, -10, 24, 20), end_fill()])
    # One blink: the lid closes over frames 3 to 5.
    return pkg.clip(f"Eye.{side}", [child("", white), child("pupil", holder, x=-1, y=6),
                                    child("", lid, **{"from": 3, "to": 5})], frames=7)


def head(pkg):
    face = pkg.shape("head.face", [line(2, "#3a2410"), fill("#b07a52"), ellipse(-40, -48, 80, 92), end_fill()])
    hair = pkg.shape("head.hair", [fill("#1e140c"), path("M -44 -10 Q -46 -62 0 -60 Q 46 -62 44 -10 "
                                                         "Q 30 -44 0 -46 Q -30 -44 -44 -10 Z"),
                                   rect(-46, -14, 10, 80), rect(36, -14, 10, 80), end_fill()])
    smile = pkg.shape("head.smile", [line(4, "#5a1a10"), path("M -18 18 Q 0 34 18 18")])
    frown = pkg.shape("head.frown", [line(4, "#5a1a10"), path("M -16 28 Q 0 14 16 28")])
    return pkg.clip("Woman.head", [
        child("", face), child("", hair),
        child("eye_left", eye(pkg, "left"), x=-15, y=-10),
        child("eye_right", eye(pkg, "right"), x=15, y=-10),
        child("", smile, **{"from": 1, "to": 10}, keys=[key(1, tween=True, scaleY=0.4), key(10, scaleY=1)]),
        child("", frown, **{"from": 11, "to": 20}, keys=[key(11, tween=True, scaleY=0.4), key(20, scaleY=1.2)]),
    ], frames=20, labels={"start_happy": 1, "happy": 10, "start_sad": 11, "sad": 20})


def tray(pkg):
    board = pkg.shape("tray.board", [line(2, "#5a3a1a"), fill("#9a6a3a"), round_rect(-80, -8, 160, 16, 6),
                                     end_fill()])
    cake = pkg.shape("tray.cake", [line(2, "#8a5a14"), fill("#e6b04a"), ellipse(-22, -12, 44, 16), end_fill()])
    crumbs = pkg.shape("tray.crumbs", [fill("#e6b04a"), circle(-20, -11, 3), circle(14, -10, 2), end_fill()])
    # Frame 1: a tray of corn cakes; frame 2: an empty tray.
    return pkg.clip("Woman.tray", [child("", board),
                                   child("", cake, x=-45, y=-6, **{"from": 1, "to": 1}),
                                   child("", cake, x=0, y=-12, **{"from": 1, "to": 1}),
                                   child("", cake, x=45, y=-6, **{"from": 1, "to": 1}),
                                   child("", crumbs, **{"from": 2, "to": 2})], frames=2)


def woman(pkg):
    dress = pkg.shape("woman.dress", [line(3, "#3a2410"), fill("#a0522d"), path("M -60 200 L -35 0 L 35 0 L 60 200 Z"),
                                      end_fill(), fill("#e8d6a8"), rect(-38, 40, 76, 10), rect(-48, 130, 96, 10),
                                      end_fill()])
    arm = pkg.shape("woman.arm", [line(12, "#b07a52"), path("M 0 0 L 50 40")])
    return pkg.clip("Woman", [
        child("", dress, y=-120),
        child("", arm, x=-30, y=-110, scaleX=-1),
        child("", arm, x=30, y=-110),
        child("tray", tray(pkg), keys=[key(1, tween=True, x=0, y=-70), key(10, x=0, y=-110, tween=True),
                                       key(20, x=0, y=-50)]),
        child("head", head(pkg), keys=[key(1, tween=True, y=-170), key(10, y=-178, tween=True), key(20, y=-162)]),
    ], frames=20, labels={"start": 1, "happy": 10, "sad": 20})


def fire(pkg):
    logs = pkg.shape("fire.logs", [line(2, "#3a2410"), fill("#6b4a2a"), round_rect(-70, -14, 140, 22, 10),
                                   end_fill(), fill("#7d5634"), round_rect(-50, -24, 100, 18, 8), end_fill()])
    glow = pkg.clip("Fire.glow", [child("", pkg.shape("fire.glow.shape", [
        fill("#ffb347", 0.45), ellipse(-120, -110, 240, 150), end_fill(), fill("#ffd27a", 0.5),
        ellipse(-70, -80, 140, 90), end_fill()]))])
    glow_holder = pkg.clip("Fire.fire_glow", [child("glow", glow)])
    inner = pkg.clip("Fire.fire", [child("fire_glow", glow_holder), child("", logs),
                                   child("smoke", pkg.clip("Fire.smoke", []), y=-20),
                                   child("fire", pkg.clip("Fire.flames", []), y=-10)])
    return pkg.clip("Fire", [child("fire", inner)])


def payoff(pkg):
    dusk = pkg.shape("payoff.dusk", [fill("#f0a35e"), rect(0, 0, W, 480), end_fill(), fill("#f7d08a"),
                                     circle(200, 420, 70), end_fill(), fill("#b98450"), rect(0, 460, W, H - 460),
                                     end_fill(), fill("#a8743f"), ellipse(520, 600, 480, 90), end_fill()])
    teepee = pkg.shape("payoff.teepee", [line(3, "#5a3a1a"), fill("#e6cfa3"), path("M 0 0 L 110 -240 L 220 0 Z"),
                                         end_fill()])
    # The woman walks in to "express", then the scene holds while she reacts.
    return pkg.clip("Payoff", [
        child("", dusk), child("", teepee, x=860, y=470),
        child("fire", fire(pkg), x=720, y=590),
        child("woman", woman(pkg), keys=[key(1, tween=True, x=-150, y=600), key(20, x=430, y=600)]),
    ], frames=40, labels={"express": 20})


def build(definition):
    pkg = Package(frame_rate=60)
    smoke, payoff_smoke, flames, corn = particles(pkg)
    pkg.root(pkg.clip("GrindTheCornRoot", [
        child("scene", scene(pkg)),
        child("smoke_particles", smoke, visible=False),
        child("corn_particles", corn, visible=False),
        child("scoreboard_icon", scoreboard_icon(pkg)),
        child("payoff", payoff(pkg)),
        child("smoke_particles_payoff", payoff_smoke, visible=False),
        child("flame_particles", flames, visible=False),
    ]))
    return pkg
