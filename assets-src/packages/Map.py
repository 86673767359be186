"""The map screen: a parchment background that fades in, the map of the eastern land whose territory
grows era by era, the date ribbon on the map, and the year line with its sliding marker.

The map's frames: frame 1 shows the bare land; each era then has a stretch from its label to its
"_complete" label, over which its territory appears; the stretches follow in era order, so an era's
build-out plays forwards from where the previous one ended. The year line runs from 1600 at x 0, two
pixels a year, as far as the marker goes (1849 at x 498)."""

from artkit import Package, child, key, fill, end_fill, rect, round_rect, circle, ellipse, path, line, no_line, \
    label_text

PATH = "screens/Map"

ERAS = [  # id, name, year, territory colour, territory corners (map coordinates)
    ("earlyamerica", "NATIVE LANDS", 1600, "#b5651d", [(-300, -60), (-180, -150), (-60, -120), (-80, 40), (-240, 70)]),
    ("colonies", "COLONIES", 1607, "#3f7d4e", [(120, -165), (250, -160), (240, 50), (150, 110), (100, -20)]),
    ("revolution", "REVOLUTION", 1776, "#1f4e9e", [(20, -150), (120, -165), (100, -20), (150, 110), (40, 160), (-20, 0)]),
    ("frontier", "FRONTIER", 1800, "#8d5b2c", [(-80, 40), (-60, -120), (20, -150), (-20, 0), (40, 160), (-120, 170)]),
    ("goldrush", "GOLD RUSH", 1849, "#d9a400", [(-330, 60), (-240, 70), (-80, 40), (-120, 170), (-320, 170)]),
]


def outline(corners):
    return "M " + " L ".join(f"{x} {y}" for x, y in corners) + " Z"


def middle(corners):
    return (round(sum(x for x, _ in corners) / len(corners)), round(sum(y for _, y in corners) / len(corners)))
FIRST_ERA_FRAME = 2
ERA_SPAN = 20                      # frames from an era's label to its "_complete" label
MAP_W, MAP_H = 720, 380
DATE_FRAMES = 15
BG_FRAMES = 20
FIRST_YEAR, PX_PER_YEAR = 1600, 2


def era_frames(index):
    start = FIRST_ERA_FRAME + index * (ERA_SPAN + 1)
    return start, start + ERA_SPAN


def background(pkg):
    paper = pkg.shape("bg.paper", [fill("#e9d8a6"), rect(-900, -600, 1800, 1200), end_fill()])
    rose = pkg.shape("bg.rose", [line(3, "#8d6b3a"), fill("#f4e7c3"), circle(0, 0, 60), end_fill(),
                                 fill("#8d6b3a"), path("M 0 -90 L 14 0 L 0 90 L -14 0 Z"),
                                 path("M -90 0 L 0 -14 L 90 0 L 0 14 Z"), end_fill()])
    return pkg.clip("MapBackground", [
        child("", paper),
        child("", rose, keys=[key(1, tween=True, x=-470, y=-250, alpha=0, rotation=-90),
                              key(BG_FRAMES, alpha=1, rotation=0)]),
    ], frames=BG_FRAMES)


def date_clip(pkg):
    ribbon = pkg.shape("date.ribbon", [line(2, "#5f3c1c"), fill("#c8372d"), round_rect(-130, -24, 260, 48, 12),
                                       end_fill()])
    text = label_text(pkg, "date.text", "1600", size=30, width=240, height=40)
    date_label = pkg.clip("DateLabel", [child("", ribbon), child("dateText", text, x=-120, y=-20)])
    return pkg.clip("MapDate", [
        child("dateLabel", date_label, keys=[key(1, tween=True, y=-40, alpha=0, scale=0.6),
                                             key(DATE_FRAMES, y=0, alpha=1, scale=1)]),
    ], frames=DATE_FRAMES)


def map_clip(pkg):
    sea = pkg.shape("map.sea", [line(4, "#5f3c1c"), fill("#7fb3c9"),
                                round_rect(-MAP_W / 2, -MAP_H / 2, MAP_W, MAP_H, 30), end_fill()])
    land = pkg.shape("map.land", [line(2, "#6e5a2c"), fill("#d8c48a"),
                                  path("M -340 -175 L 260 -175 L 290 -110 L 250 50 L 170 120 L 60 175 "
                                       "L -340 175 Z"), end_fill()])
    children = [child("", sea), child("", land)]
    labels = {}
    frames = era_frames(len(ERAS) - 1)[1]
    for i, (era, name, _year, colour, corners) in enumerate(ERAS):
        start, end = era_frames(i)
        labels[era] = start
        labels[era + "_complete"] = end
        shape = pkg.shape(f"map.{era}", [line(2, "#3a2410"), fill(colour, 0.8), path(outline(corners)), end_fill()])
        caption = label_text(pkg, f"map.{era}.label", name, size=16, width=150, height=22)
        cx, cy = middle(corners)
        region = pkg.clip(f"Territory.{era}", [child("", shape), child("", caption, x=cx - 75, y=cy - 11)])
        # The territory grows in over its era's stretch and stays for every later era.
        children.append(child(era, region, **{"from": start},
                              keys=[key(start, tween=True, alpha=0, scale=0.8), key(end, alpha=1, scale=1)]))
    children.append(child("date", date_clip(pkg), x=0, y=-MAP_H / 2 - 10))
    return pkg.clip("MapView", children, frames=frames, labels=labels)


def year_line(pkg):
    last = (ERAS[-1][2] - FIRST_YEAR) * PX_PER_YEAR
    draw = [fill("#5f3c1c"), rect(-20, -4, last + 40, 8), end_fill()]
    ticks = []
    for i, (era, _name, year, colour, _corners) in enumerate(ERAS):
        x = (year - FIRST_YEAR) * PX_PER_YEAR
        draw += [fill(colour), rect(x - 2, -14, 4, 28), end_fill()]
        # Staggered, so the close years of the first two eras stay readable.
        ticks.append(child("", label_text(pkg, f"line.{era}", str(year), size=14, color="#3a2410",
                                          width=50, height=20), x=x - 25, y=16 + (i % 2) * 18))
    bar = pkg.shape("line.bar", draw)
    pin = pkg.shape("marker.pin", [line(2, "#3a2410"), fill("#f2c14e"), path("M 0 0 L -14 -22 L 14 -22 Z"),
                                   round_rect(-40, -60, 80, 38, 10), end_fill()])
    year = label_text(pkg, "marker.year", "1600", size=22, color="#3a2410", width=76, height=30)
    marker = pkg.clip("YearMarker", [child("", pin), child("yearText", year, x=-38, y=-57)])
    return pkg.clip("YearLine", [child("", bar), *ticks, child("marker", marker)])


def build(definition):
    pkg = Package(frame_rate=60)
    root = pkg.clip("Root", [
        child("bg", background(pkg)),
        child("map", map_clip(pkg)),
        child("timeline", year_line(pkg)),
    ])
    pkg.root(root)
    return pkg
