"""The narrator: a figure that walks on from the left, a head that turns to the player and talks, and
a hat and hair for each look (the welcome film and the five eras). One file for every definition,
under assets/dakota/.

Body frames, in this order so that a speak after the quick walk-on plays forwards into the talk loop:
1 (off stage) ... "walkout" < "quickwalkout" < "quickwalkout_end" < "talk" < "talk_end".
Head frames: 1 (at rest) < "open" (end of its entrance) < "talk" < "talk_end"."""

from artkit import Package, child, key, fill, end_fill, rect, round_rect, circle, ellipse, path, line, no_line

PATH = "Dakota"
FOLDER = "dakota"

LOOKS = ["welcome", "earlyamerica", "colonies", "revolution", "frontier", "goldrush"]

OFF_X, ON_X = -220, 170            # where the figure stands before and after its walk-on
WALKOUT = 40                       # the long walk-on runs from frame 1 to here
QUICK, QUICK_END = 41, 52          # the quick walk-on
TALK, TALK_END = 53, 68            # the body's talk loop
BODY_LABELS = {"walkout": WALKOUT, "quickwalkout": QUICK, "quickwalkout_end": QUICK_END,
               "talk": TALK, "talk_end": TALK_END}
HEAD_OPEN, HEAD_TALK, HEAD_TALK_END = 10, 11, 20
HEAD_Y = -70

SKIN, SHIRT, TROUSERS, INK = "#c98b5a", "#3f7d4e", "#5b4632", "#2e1f12"


def hats(pkg):
    """One hat per look, each on the frame labelled with the look."""
    draws = {
        "welcome": [fill("#c8372d"), rect(-62, -62, 124, 14), end_fill(),
                    fill("#f2c14e"), path("M 20 -60 L 34 -118 L 44 -60 Z"), end_fill()],
        "earlyamerica": [fill("#8d5b2c"), rect(-62, -62, 124, 14), end_fill(),
                         fill("#ffffff"), path("M 18 -60 L 28 -125 L 40 -60 Z"), end_fill()],
        "colonies": [fill("#222222"), rect(-80, -62, 160, 12), rect(-48, -120, 96, 60), end_fill(),
                     fill("#d9b44a"), rect(-14, -76, 28, 14), end_fill()],
        "revolution": [fill("#1f2a5a"), path("M -84 -58 L 0 -112 L 84 -58 L 0 -74 Z"), end_fill()],
        "frontier": [fill("#7a4a22"), ellipse(-92, -72, 184, 26), round_rect(-46, -118, 92, 56, 24), end_fill()],
        "goldrush": [fill("#9a9a9a"), ellipse(-70, -96, 140, 60), end_fill(),
                     fill("#f2e06b"), circle(0, -88, 12), end_fill()],
    }
    children = []
    for i, look in enumerate(LOOKS, start=1):
        children.append(child("", pkg.shape(f"hat.{look}", draws[look]), **{"from": i, "to": i}))
    return pkg.clip("Hat", children, frames=len(LOOKS), labels={look: i for i, look in enumerate(LOOKS, 1)})


def hair(pkg):
    colours = {"welcome": "#2b1a0e", "earlyamerica": "#14100c", "colonies": "#6b4423",
               "revolution": "#e8e2d0", "frontier": "#8a5a2b", "goldrush": "#4a3020"}
    children = []
    for i, look in enumerate(LOOKS, start=1):
        draw = [fill(colours[look]), path(f"M -66 {HEAD_Y - 20} Q -80 {HEAD_Y + 60} -54 {HEAD_Y + 90} "
                                          f"L -40 {HEAD_Y + 10} Z"),
                path(f"M 66 {HEAD_Y - 20} Q 80 {HEAD_Y + 60} 54 {HEAD_Y + 90} L 40 {HEAD_Y + 10} Z"), end_fill()]
        if look == "revolution":  # a tied-back queue
            draw += [fill(colours[look]), ellipse(-90, HEAD_Y + 10, 30, 24), end_fill()]
        children.append(child("", pkg.shape(f"hair.{look}", draw), **{"from": i, "to": i}))
    return pkg.clip("Hair", children, frames=len(LOOKS), labels={look: i for i, look in enumerate(LOOKS, 1)})


def head(pkg):
    face = pkg.shape("head.face", [line(3, INK), fill(SKIN), circle(0, 0, 60), end_fill(), no_line(),
                                   fill(INK), circle(-20, -12, 7), circle(20, -12, 7), end_fill()])
    closed = pkg.shape("head.mouthClosed", [line(4, INK), path("M -18 24 Q 0 32 18 24"), no_line()])
    opened = pkg.shape("head.mouthOpen", [fill("#7a1f1f"), ellipse(-16, 16, 32, 24), end_fill()])
    hat = hats(pkg)
    # The mouth: closed at rest and during the entrance, then opening and closing while talking.
    mouths = [child("", closed, **{"from": 1, "to": HEAD_TALK})]
    frame = HEAD_TALK + 1
    while frame <= HEAD_TALK_END:
        last = min(frame + 1, HEAD_TALK_END)
        mouths.append(child("", opened if (frame - HEAD_TALK) % 4 < 2 else closed,
                            **{"from": frame, "to": last}))
        frame = last + 1
    return pkg.clip("Head", [
        # The entrance turns the face towards the player.
        child("", face, keys=[key(1, tween=True, scaleX=0.7), key(HEAD_OPEN, scaleX=1)]),
        *mouths,
        child("hat", hat),
    ], frames=HEAD_TALK_END, labels={"open": HEAD_OPEN, "talk": HEAD_TALK, "talk_end": HEAD_TALK_END})


def walk_keys(y_offset=0):
    """One x path for every part of the figure: the long walk-on, the quick one, then a bob while talking."""
    return [key(1, tween=True, x=OFF_X, y=y_offset), key(WALKOUT, x=ON_X),
            key(QUICK, tween=True, x=OFF_X), key(QUICK_END, x=ON_X),
            key(TALK, tween=True, y=y_offset), key((TALK + TALK_END) // 2, tween=True, y=y_offset - 6),
            key(TALK_END, y=y_offset)]


def build(definition):
    pkg = Package(frame_rate=60)
    torso = pkg.shape("body.torso", [
        line(3, INK), fill(TROUSERS), rect(-40, 150, 32, 120), rect(8, 150, 32, 120), end_fill(),
        fill(SHIRT), round_rect(-55, -5, 110, 165, 24), end_fill(),
        fill(SKIN), round_rect(-78, 10, 24, 110, 10), round_rect(54, 10, 24, 110, 10), end_fill(),
        fill(INK), ellipse(-46, 262, 42, 16), ellipse(4, 262, 42, 16), end_fill()])
    body = pkg.clip("DakotaBody", [
        child("", torso, keys=walk_keys()),
        child("hair", hair(pkg), keys=walk_keys()),
        child("head", head(pkg), keys=walk_keys(HEAD_Y)),
    ], frames=TALK_END, labels=BODY_LABELS)
    pkg.root(pkg.clip("Root", [child("dakota", body)]))
    return pkg
