"""The tea-crate game: the deck of a ship in a harbour, with the city and its docks on the far shore
and three lanes of water between; crates of tea and of wheat (three layers each: lid, body and
shadow), the splash, the Redcoats' rowing boat with its crew, cargo and fact badge, and the
scoreboard's crate icon.

The scene's origin is the top centre of the 1136 x 768 design layout (x from -568 to 568). The
harbour (the backdrop) rocks about that origin by up to 5 degrees and 30 px, so its pictures reach
far past every edge. A crate rests on a deck track with its base on the track's line; a crate that
peaks above y 110 falls into the front lane, above y 0 into the middle one, else into the back."""

from artkit import (Package, child, key, fill, end_fill, rect, round_rect, circle, ellipse, path, line,
                    no_line, label_text)

PATH = "challenges/TeaParty"
W, H = 1136, 768
REACH = 820              # how far the harbour's pictures run past the origin sideways (a wide screen, turned)
BACK_Y, MIDDLE_Y, FRONT_Y = 230, 285, 345   # the water strips' lines, far to near
BULWARK_Y = 430          # the top of the ship's side, in front of the water
TRACK_BACK_Y, TRACK_FRONT_Y = 565, 690
ROW_FRAMES, HIT_FRAMES = 30, 40   # the rowing loop and the capsize, in frames
INK = "#1c140c"


# The harbour --------------------------------------------------------------------------------------

def sky(pkg):
    draw = [fill("#9cc7e8"), rect(-REACH, -150, 2 * REACH, 420), end_fill(),
            fill("#c4def2"), rect(-REACH, 60, 2 * REACH, 200), end_fill(),
            fill("#ffffff", 0.85), ellipse(-420, 20, 180, 40), ellipse(-360, 6, 120, 36),
            ellipse(250, 50, 220, 44), ellipse(330, 34, 130, 36), end_fill()]
    return pkg.shape("Harbour.sky", draw)


def city(pkg):
    draw = [line(2, INK)]
    x = -REACH
    heights = [60, 90, 70, 110, 80, 65, 100, 75, 120, 70, 85, 95, 60, 105, 80, 70]
    colours = ["#b58b6a", "#a87560", "#c2a07c", "#9a6a52", "#b8977a", "#a98266"]
    i = 0
    while x < REACH:
        h = heights[i % len(heights)]
        draw += [fill(colours[i % len(colours)]), rect(x, 215 - h, 150, h), end_fill(),
                 fill("#6e4a34"), path(f"M {x - 6} {215 - h} L {x + 75} {195 - h} L {x + 156} {215 - h} Z"),
                 end_fill()]
        x += 160
        i += 1
    # A church steeple stands out over the roofs.
    draw += [fill("#f1ebdd"), rect(-40, 60, 50, 155), end_fill(),
             fill("#6e4a34"), path("M -46 62 L -15 -10 L 16 62 Z"), end_fill(), no_line()]
    caption = label_text(pkg, "Harbour.city.caption", "the city", size=18, color="#3a2618", width=160)
    return pkg.clip("Harbour.city", [child("", pkg.shape("Harbour.city.shape", draw)),
                                     child("", caption, x=120, y=150)])


def docks(pkg):
    draw = [line(2, INK), fill("#7a5a3a"), rect(-REACH, 210, 2 * REACH, 26), end_fill(), fill("#5b3f26")]
    draw += [rect(x, 236, 10, 24) for x in range(-REACH, REACH, 90)]
    draw += [end_fill(), no_line()]
    return pkg.clip("Harbour.docks", [child("", pkg.shape("Harbour.docks.shape", draw))])


def strip(pkg, name, colour, crest, depth):
    waves = " ".join(f"Q {x + 30} -10 {x + 60} 0" for x in range(-REACH, REACH, 60))
    # Deep enough to reach under the next strip, or the ship's side, however the harbour turns.
    draw = [fill(colour), path(f"M {-REACH} 0 {waves} L {REACH} {depth} L {-REACH} {depth} Z"), end_fill(),
            line(3, crest, 0.8)]
    draw += [path(f"M {x} 22 Q {x + 25} 14 {x + 50} 22") for x in range(-REACH + 40, REACH, 170)]
    draw += [no_line()]
    return pkg.clip("Water." + name, [child("", pkg.shape("Water." + name + ".shape", draw))])


def water(pkg):
    empty = pkg.clip("Water.container")
    return pkg.clip("Harbour.water", [
        child("back", strip(pkg, "back", "#4f87ad", "#cfe6f5", 150), y=BACK_Y),
        child("back_container", empty),
        child("middle", strip(pkg, "middle", "#3b7099", "#cfe6f5", 160), y=MIDDLE_Y),
        child("middle_container", empty),
        child("front", strip(pkg, "front", "#2a5c84", "#d8ecf8", 230), y=FRONT_Y),
        child("front_container", empty),
    ])


def backdrop(pkg):
    return pkg.clip("Harbour", [child("", sky(pkg)), child("city", city(pkg)), child("docks", docks(pkg)),
                                child("water", water(pkg))])


# The ship's deck ----------------------------------------------------------------------------------

def deck(pkg):
    draw = [line(3, INK), fill("#8a5a32"), rect(-REACH, BULWARK_Y, 2 * REACH, 60), end_fill(),
            fill("#6b4321"), rect(-REACH, BULWARK_Y - 12, 2 * REACH, 16), end_fill(),
            fill("#c89b5f"), rect(-REACH, BULWARK_Y + 60, 2 * REACH, 560), end_fill(), no_line(),
            fill("#b78a52")]
    draw += [rect(-REACH, y, 2 * REACH, 4) for y in range(BULWARK_Y + 100, BULWARK_Y + 600, 44)]
    # The two deck tracks the crates slide along: a groove under each track's line.
    draw += [end_fill(), fill("#5a3a1c"), rect(-REACH, TRACK_BACK_Y, 2 * REACH, 10),
             rect(-REACH, TRACK_FRONT_Y, 2 * REACH, 10), end_fill()]
    draw += [fill("#6b4321")] + [rect(x, BULWARK_Y - 40, 14, 40) for x in range(-REACH, REACH, 120)]
    draw += [end_fill()]
    caption = label_text(pkg, "Deck.caption", "fling the tea crates over the side!", size=18, color="#3a2618",
                         width=400)
    return pkg.clip("Deck", [child("", pkg.shape("Deck.shape", draw)),
                             child("", caption, x=-200, y=BULWARK_Y + 18),
                             child("track_back", pkg.clip("Deck.track"), y=TRACK_BACK_Y),
                             child("track_front", "Deck.track", y=TRACK_FRONT_Y)])


def crate_stack(pkg, sid, side):
    draw = [line(3, INK)]
    for x, y in ((0, -70), (70, -70), (0, -140)):
        left = x if side > 0 else -x - 70
        draw += [fill("#9c6a38"), rect(left, y, 70, 70), end_fill(), fill("#7a4f28"),
                 path(f"M {left} {y} L {left + 70} {y + 70} M {left + 70} {y} L {left} {y + 70}"), end_fill()]
    draw += [no_line()]
    return pkg.clip(sid, [child("", pkg.shape(sid + ".shape", draw))])


# Crates -------------------------------------------------------------------------------------------

def crate(pkg, sid, body, band, word):
    shadow = pkg.shape(sid + ".shadow", [fill("#000000", 0.3), ellipse(-52, -10, 104, 20), end_fill()])
    box = pkg.shape(sid + ".box", [line(3, INK), fill(body), rect(-45, -70, 90, 70), end_fill(),
                                   fill(band), rect(-45, -46, 90, 22), end_fill(), no_line()])
    text = label_text(pkg, sid + ".word", word, size=18, color="#ffffff", width=90, height=24)
    lid = pkg.shape(sid + ".lid", [line(3, INK), fill(body), rect(-49, -14, 98, 14), end_fill(), no_line()])
    bottom = pkg.clip(sid + ".bottom", [child("", box), child("", text, x=-45, y=-47)])
    top = pkg.clip(sid + ".top", [child("", lid)])
    return pkg.clip(sid, [child("shadow", shadow), child("bottom", bottom), child("top", top, y=-70)])


def splash(pkg):
    drops = pkg.shape("Splash.drops", [
        fill("#ffffff", 0.9), path("M -70 0 Q -60 -90 -20 -150 Q -30 -70 -10 0 Z"),
        path("M 70 0 Q 60 -90 20 -150 Q 30 -70 10 0 Z"), path("M -15 0 Q 0 -180 15 0 Z"), end_fill(),
        fill("#bfe3f7", 0.9), ellipse(-90, -20, 180, 30), end_fill()])
    return pkg.clip("Splash", [child("", drops, keys=[key(1, tween=True, scaleY=0.2, scaleX=0.6, alpha=1),
                                                       key(10, tween=True, scaleY=1, scaleX=1, alpha=1),
                                                       key(24, scaleY=0.6, scaleX=1.3, alpha=0)])], frames=24)


# The Redcoats' boat -------------------------------------------------------------------------------

def factoid(pkg, sid):
    # A star on a blue coin: it reads the same when the boat is mirrored.
    star = " ".join(f"{'M' if i == 0 else 'L'} {x} {y}" for i, (x, y) in enumerate(
        ((0, -15), (4, -5), (14, -5), (6, 2), (9, 13), (0, 6), (-9, 13), (-6, 2), (-14, -5), (-4, -5)))) + " Z"
    return pkg.clip(sid, [child("", pkg.shape(sid + ".coin", [
        line(3, "#1d4f91"), fill("#3b7dd8"), circle(0, 0, 22), end_fill(), no_line(), fill("#ffffff"), path(star),
        end_fill()]))])


def hull(pkg, sid, badge):
    shape = pkg.shape(sid + ".shape", [line(3, INK), fill("#7b3b22"),
                                       path("M -140 -40 L 140 -40 L 110 20 L -110 20 Z"), end_fill(),
                                       fill("#a4552f"), rect(-140, -40, 280, 10), end_fill(), no_line()])
    return pkg.clip(sid, [child("", shape), child("factoid", badge, x=-100, y=-80)])


def soldier(pkg, sid):
    return pkg.shape(sid, [line(2, INK), fill("#c8242b"), rect(-16, -70, 32, 40), end_fill(),
                           line(3, "#ffffff"), path("M -14 -68 L 14 -34 M 14 -68 L -14 -34"), no_line()])


def red_coat(pkg):
    arm_keys = [key(1, tween=True, rotation=-30), key(10, tween=True, rotation=25), key(20, rotation=-30)]
    oar = pkg.shape("RedCoat.oar", [line(5, "#5a3a1c"), path("M 0 0 L 70 50"), no_line(),
                                     fill("#5a3a1c"), ellipse(60, 40, 30, 16), end_fill()])
    arm = pkg.clip("RedCoat.arm", [child("", oar, keys=arm_keys)], frames=20)
    head_shape = pkg.shape("RedCoat.head.shape", [line(2, INK), fill("#f2c9a0"), circle(0, 0, 14), end_fill(),
                                                  fill("#111111"), path("M -22 -6 L 0 -28 L 22 -6 Z"), end_fill(),
                                                  no_line()])
    head = pkg.clip("RedCoat.head", [child("", head_shape, keys=[key(1, tween=True, y=0), key(10, tween=True, y=-4),
                                                                 key(20, y=0)])], frames=20)
    cargo = pkg.clip("RedCoat.cargo", [child("", pkg.shape("RedCoat.cargo.shape", [
        line(2, INK), fill("#9c6a38"), rect(-16, -28, 32, 28), end_fill(), fill("#2f6b3a"), rect(-16, -18, 32, 8),
        end_fill(), no_line()]))])
    slot = pkg.clip("RedCoat.slot", [child("crate", cargo)])
    crash_boat = pkg.clip("RedCoat.crash.boat", [
        child("", "RedCoat.boat.shape", rotation=180, y=-10), child("factoid", factoid(pkg, "RedCoat.crash.factoid"),
                                                                    x=-60, y=-60)])
    crash = pkg.clip("RedCoat.crash", [child("boat", crash_boat), child("", "Splash.drops", scale=0.8)])
    last = ROW_FRAMES + HIT_FRAMES
    rowing = {"from": 1, "to": ROW_FRAMES}
    # The parts the code holds stand on every frame (a part that leaves the timeline and comes back
    # is a new one); the rowing boat and the capsized one take turns by their visibility.
    shown_rowing = [key(1, visible=True), key(ROW_FRAMES + 1, visible=False)]
    children = [
        child("boat", hull(pkg, "RedCoat.boat", factoid(pkg, "RedCoat.boat.factoid")), keys=shown_rowing),
        child("crash", crash, keys=[key(1, visible=False), key(ROW_FRAMES + 1, tween=True, visible=True, y=0),
                                    key(last, visible=True, rotation=35, y=50)]),
        child("", soldier(pkg, "RedCoat.soldier"), x=-70, y=-10, **rowing),
        child("", "RedCoat.soldier", x=-10, y=-10, **rowing),
        child("head", head, keys=[key(1, x=-40, y=-96, visible=True), key(ROW_FRAMES + 1, x=-40, y=-96, visible=False)]),
        child("arm", arm, keys=[key(1, x=-40, y=-60, visible=True), key(ROW_FRAMES + 1, x=-40, y=-60, visible=False)]),
    ]
    for i, (x, y) in enumerate(((40, -40), (76, -40), (58, -68), (94, -68))):
        children.append(child(f"crate_{i}", slot, x=x, y=y))
    clip = pkg.clip("RedCoat.red_coat", children, frames=last,
                    labels={"row": 1, "end_row": ROW_FRAMES, "hit": ROW_FRAMES + 1, "end_hit": last})
    return pkg.clip("RedCoat", [child("red_coat", clip)])


def scoreboard_icon(pkg):
    icon = pkg.shape("scoreboard_icon.crate", [line(2, INK), fill("#9c6a38"), rect(-20, -20, 40, 40), end_fill(),
                                               fill("#2f6b3a"), rect(-20, -6, 40, 12), end_fill(), no_line()])
    return pkg.clip("ScoreboardIcon", [child("", icon)])


def build(definition):
    pkg = Package(frame_rate=60)
    scene = pkg.clip("Scene", [
        child("backdrop", backdrop(pkg)),
        child("boat", deck(pkg)),
        child("crates_left", crate_stack(pkg, "Scene.crates_left", 1)),
        child("crates_right", crate_stack(pkg, "Scene.crates_right", -1)),
    ])
    pkg.root(pkg.clip("TeaPartyRoot", [
        child("scene", scene),
        child("crate", crate(pkg, "Crate.tea", "#9c6a38", "#2f6b3a", "TEA")),
        child("wheat", crate(pkg, "Crate.wheat", "#d9b25a", "#a3781f", "WHEAT")),
        child("splash", splash(pkg)),
        child("red_coats", pkg.clip("RedCoats", [child("", red_coat(pkg))])),
        child("scoreboard_icon", scoreboard_icon(pkg)),
    ]))
    return pkg
