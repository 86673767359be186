"""The fact book (the characters and the symbols are drawn about the column's middle): for each of the first five eras a column background, its cover, its characters
with the found and total counts, and one fact symbol per challenge (five, of which the era uses its
own number); the close button and the header banner."""

from artkit import (Package, child, key, fill, end_fill, rect, round_rect, circle, path, line, no_line,
                    label_text, labelled_box)

PATH = "screens/FactBook"
COLUMN_W, COLUMN_H = 229, 768
ERAS = ["EARLY AMERICA", "COLONIES", "REVOLUTION", "FRONTIER", "GOLD RUSH"]
COLOURS = ["#b5651d", "#2e7d32", "#1565c0", "#8d6e63", "#f9a825"]


def characters(pkg):
    children = []
    for i, (name, colour) in enumerate(zip(ERAS, COLOURS), start=1):
        figure = labelled_box(pkg, f"characters.{i}", 190, 110, colour, name, x=-95, y=0, corner=16, size=18)
        children.append(child("", figure, **{"from": i, "to": i}))
    return pkg.clip("Characters", children, frames=len(ERAS))


def char_clip(pkg, i, figures):
    count = pkg.text(f"char{i}.countText", text="0", size=30, color="#fff4d6", bold=True, align="right",
                     width=60, height=40, auto_size="right")
    slash = label_text(pkg, f"char{i}.slash", "/", size=30, color="#fff4d6", width=20, height=40)
    total = pkg.text(f"char{i}.totalText", text="0", size=30, color="#fff4d6", bold=True, align="left",
                     width=60, height=40, auto_size="left")
    return pkg.clip(f"Char{i}", [child("characters", figures), child("countText", count, x=-70, y=120),
                                 child("", slash, x=-10, y=120), child("totalText", total, x=10, y=120)])


def symbol(pkg, i, j):
    missing = pkg.shape(f"symbol{i}.{j}.missing", [line(3, "#3a2410"), fill("#bdbdbd"), circle(24, 24, 24),
                                                   end_fill()])
    found = pkg.shape(f"symbol{i}.{j}.found", [line(3, "#3a2410"), fill(COLOURS[i]), circle(24, 24, 24),
                                               end_fill()])
    q = label_text(pkg, f"symbol{i}.{j}.q", "?", size=28, color="#3a2410", width=48, height=40)
    tick = label_text(pkg, f"symbol{i}.{j}.tick", "!", size=28, color="#ffffff", width=48, height=40)
    return pkg.clip(f"Symbol{i}.{j}", [child("", missing, **{"from": 1, "to": 1}), child("", q, y=4, **{"from": 1, "to": 1}),
                                       child("", found, **{"from": 2, "to": 2}),
                                       child("", tick, y=4, **{"from": 2, "to": 2})], frames=2)


def symbols_clip(pkg, i):
    return pkg.clip(f"Symbols{i}", [child(f"symbol{j}", symbol(pkg, i, j), x=(j % 3) * 64 - 88, y=(j // 3) * 64)
                                    for j in range(5)])


def build(definition):
    pkg = Package(frame_rate=60)
    children = []
    figures = characters(pkg)
    for i, colour in enumerate(COLOURS):
        bg = pkg.shape(f"panel{i}.shape", [fill(colour, 0.35), rect(0, 0, COLUMN_W, COLUMN_H), end_fill(),
                                           line(2, "#3a2410"), path(f"M {COLUMN_W} 0 L {COLUMN_W} {COLUMN_H}")])
        cover = pkg.shape(f"cover{i}.shape", [fill(colour), rect(0, 0, COLUMN_W, COLUMN_H), end_fill()])
        children += [child(f"panel{i}", pkg.clip(f"Panel{i}", [child("", bg)])),
                     child(f"cover{i}", pkg.clip(f"Cover{i}", [child("", cover)])),
                     child(f"char{i}", char_clip(pkg, i, figures)),
                     child(f"symbols{i}", symbols_clip(pkg, i))]
    close_face = pkg.shape("close.face", [line(3, "#3a2410"), fill("#c8372d"), circle(0, 0, 30), end_fill(),
                                          line(6, "#ffffff"), path("M -12 -12 L 12 12 M 12 -12 L -12 12")])
    # Drawn about its middle, which sits 32 below the button's top edge.
    close = pkg.clip("Close", [child("face", close_face, keys=[key(1, x=32, y=32, scale=1),
                                                               key(2, tween=True, scale=0.9), key(6, scale=1)])],
                     frames=6, labels={"tap": 2, "tap_end": 6})
    ribbon = labelled_box(pkg, "banner.ribbon", 480, 80, "#8d5b2c", "DID YOU KNOW?", x=-240, y=-40, corner=20)
    banner = pkg.clip("Banner", [child("ribbon", ribbon, keys=[key(1, tween=True, scaleX=0.1, alpha=0),
                                                               key(20, scaleX=1, alpha=1)])], frames=20)
    children += [child("close", close, x=1050, y=20), child("banner", banner)]
    pkg.root(pkg.clip("FactBookRoot", children))
    return pkg
