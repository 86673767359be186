"""The application's shared art: the loading indicator, the screen corner ornament, the tint layer,
and the large folded menu button created by name."""

import math

from artkit import Package, child, key, fill, end_fill, rect, circle, path, label_text

PATH = "UI"

# The folded button's four colours, each a frame label of its coloured pieces.
COLOURS = [("purple", "#6c3f9e", "#4a2a6e"), ("turq", "#1ba39c", "#10706b"),
           ("red", "#c8372d", "#8c241d"), ("brown", "#8d5b2c", "#5f3c1c")]
TOP_H = 60
DROP = 8          # the bottom strip shows this much below the top
PRESS = 6         # how far the top sinks when pressed
WIDTH = 200       # the width the art is drawn at (the button stretches it)


def coloured_piece(pkg, sid, draw_for, bottom):
    """A clip with one frame per colour, labelled with the colour's name."""
    children, labels = [], {}
    for i, (name, top_colour, bottom_colour) in enumerate(COLOURS, start=1):
        colour = bottom_colour if bottom else top_colour
        shape = pkg.shape(f"{sid}.{name}", [fill(colour)] + draw_for() + [end_fill()])
        children.append(child("", shape, **{"from": i, "to": i}))
        labels[name] = i
    return pkg.clip(sid, children, frames=len(COLOURS), labels=labels)


def folded_button(pkg):
    h, y0 = TOP_H, DROP
    # Bottom strip: ends 11 wide, the middle stretched to the button's width less 22.
    b_left = coloured_piece(pkg, "FB.bottomLeft", lambda: [
        path(f"M 11 {y0} L 8 {y0} Q 0 {y0} 0 {y0 + 8} L 0 {y0 + h - 8} Q 0 {y0 + h} 8 {y0 + h} "
             f"L 11 {y0 + h} Z")], True)
    b_mid = coloured_piece(pkg, "FB.bottomMiddle", lambda: [rect(0, y0, WIDTH - 22, h)], True)
    b_right = coloured_piece(pkg, "FB.bottomRight", lambda: [
        path(f"M 0 {y0} L 3 {y0} Q 11 {y0} 11 {y0 + 8} L 11 {y0 + h - 8} Q 11 {y0 + h} 3 {y0 + h} "
             f"L 0 {y0 + h} Z")], True)
    # Top: left end 11 wide, middle (bottom middle less 1), right end 12 wide.
    t_left = coloured_piece(pkg, "FB.left", lambda: [
        path(f"M 11 0 L 8 0 Q 0 0 0 8 L 0 {h - 8} Q 0 {h} 8 {h} L 11 {h} Z")], False)
    t_mid = coloured_piece(pkg, "FB.middle", lambda: [rect(0, 0, WIDTH - 23, h)], False)
    t_right = coloured_piece(pkg, "FB.right", lambda: [
        path(f"M 0 0 L 4 0 Q 12 0 12 8 L 12 {h - 8} Q 12 {h} 4 {h} L 0 {h} Z")], False)
    # The fold: a light band across the top, its middle 4 narrower than the top's middle.
    fold_mid = pkg.shape("FB.foldMiddle", [fill("#ffffff", 0.3), rect(0, 3, WIDTH - 27, 10), end_fill()])
    fold_right = pkg.shape("FB.foldRight", [fill("#ffffff", 0.3),
                                            path("M 0 3 L 4 3 Q 8 3 8 7 L 8 13 L 0 13 Z"), end_fill()])
    label = label_text(pkg, "FB.labelText", "BUTTON", size=30, width=WIDTH - 40, height=40,
                       auto_size="center")
    top = pkg.clip("FB.top", [
        child("left", t_left, x=0),
        child("middle", t_mid, x=11),
        child("right", t_right, x=11 + WIDTH - 23),
        child("foldMiddle", fold_mid, x=13),
        child("foldRight", fold_right, x=13 + WIDTH - 27),
        child("labelText", label, x=20, y=(h - 40) / 2),
    ])
    # Frame 1 at rest, "tap" pressed (the top sinks), back up by "tap_end" three frames later.
    return pkg.clip("FoldedButtonView", [
        child("bottomLeft", b_left, x=0),
        child("bottomMiddle", b_mid, x=11),
        child("bottomRight", b_right, x=11 + WIDTH - 22),
        child("top", top, keys=[key(1, y=0), key(2, tween=True, y=PRESS), key(5, y=0)]),
    ], frames=5, labels={"tap": 2, "tap_end": 5})


def build(definition):
    pkg = Package(frame_rate=60)

    # Loading indicator, drawn around its own origin: a ring of dots and the word.
    dots = []
    for i in range(8):
        a = i * math.pi / 4
        dots.append(circle(round(48 * math.cos(a), 3), round(48 * math.sin(a), 3), 6 + i))
    ring = pkg.shape("loading.ring", [fill("#f2c14e")] + dots + [end_fill()])
    word = label_text(pkg, "loading.word", "LOADING", size=22, color="#f2c14e", width=200, height=30)
    loading = pkg.clip("Loading", [
        child("ring", ring, keys=[key(1, tween=True, rotation=0), key(16, rotation=337.5)]),
        child("", word, x=-100, y=62),
    ], frames=16)

    # The top-left corner ornament, drawn from its origin into the screen: a small rounded corner.
    # It lies over every screen and takes the presses it covers, so it stays clear of the buttons
    # and badges near the screen's corners.
    corner = pkg.clip("Corner", [child("", pkg.shape("corner.shape", [
        fill("#3a2410"), path("M 0 0 L 24 0 Q 0 0 0 24 Z"), end_fill()]))])

    # The tint layer: black, placed at the screen's centre, far larger than any logical screen.
    tint = pkg.clip("Tint", [child("", pkg.shape("tint.shape", [
        fill("#000000"), rect(-1600, -1200, 3200, 2400), end_fill()]))])

    pkg.export(folded_button(pkg))

    pkg.root(pkg.clip("UIRoot", [
        child("loading", loading, x=568, y=384),
        child("corner", corner, x=0, y=0),
        child("tint", tint, x=568, y=384),
    ]))
    return pkg
