"""The era-select landscape: sky, clouds, mountains, ground, a midground with each era's scenery and a
foreground strip per page; one panel per era (details, locked view with its lock break, close button,
title), the shared challenge thumbnails, the stars, the final era's festive screen, the menu button,
the goals and facts tabs and the two paging arrows. Positions are in the 1136 x 768 design layout;
the code places most pieces."""

from artkit import (Package, child, key, fill, end_fill, rect, round_rect, circle, ellipse, path, line,
                    no_line, label_text, labelled_box)

PATH = "screens/EraSelect_Environment"

# Era id, title, date range, colour, what its scenery shows.
ERAS = [
    ("earlyamerica", "EARLY AMERICA", "1600", "#b5651d", "VILLAGE"),
    ("colonies", "THE COLONIES", "1607 - 1755", "#2e7d32", "SETTLEMENT"),
    ("revolution", "REVOLUTION", "1765 - 1783", "#1f4e9c", "TOWN SQUARE"),
    ("frontier", "FRONTIER", "1800 - 1848", "#8d6e63", "WAGON TRAIL"),
    ("goldrush", "GOLD RUSH", "1848 - 1865", "#d4a017", "GOLD MINE"),
    ("f4a", "LAND OF THE FREE", "1900", "#c62828", "CELEBRATION"),
]
CHALLENGES = [
    ("bowAndArrow", "BOW & ARROW"), ("grindCorn", "GRIND THE CORN"), ("startFire", "START A FIRE"),
    ("tomahawkThrow", "TOMAHAWK"), ("warDrum", "WAR DRUM"), ("mayflower", "MAYFLOWER"),
    ("plantCorn", "PLANT CORN"), ("colonizeLand", "CLEAR THE LAND"), ("flyKite", "FLY A KITE"),
    ("blacksmith", "BLACKSMITH"), ("teaParty", "TEA PARTY"), ("haskwyn", "BELL RIDE"),
    ("yankeeDoodle", "YANKEE DOODLE"), ("sawLog", "SAW THE LOG"), ("cattleWrangle", "CATTLE"),
    ("handCar", "HAND CAR"), ("bearWrestling", "BEAR WRESTLING"), ("ponyExpress", "PONY EXPRESS"),
    ("digger", "DIGGER"), ("telegraph", "TELEGRAPH"), ("goldenSpike", "GOLDEN SPIKE"),
    ("panForGold", "PAN FOR GOLD"),
]
PAGE_POSITIONS = [40, 1176, 2312, 3448, 4584, 5720]
HALF = 568
INK = "#3a2410"
CREAM = "#f4e3c1"
THUMBNAILS = 5
THUMB_W, THUMB_H = 190, 180
LABEL_MARGIN, LABEL_SIZE = 8, 16
LOCK_W, LOCK_H = 416, 400
LOCK_FRAMES = 24
CLOSE_FRAMES = 20


def era_of(challenge):
    owners = {"earlyamerica": ["bowAndArrow", "grindCorn", "startFire", "tomahawkThrow", "warDrum"],
              "colonies": ["mayflower", "plantCorn", "colonizeLand", "flyKite"],
              "revolution": ["blacksmith", "teaParty", "haskwyn", "yankeeDoodle"],
              "frontier": ["sawLog", "cattleWrangle", "handCar", "bearWrestling", "ponyExpress"],
              "goldrush": ["digger", "telegraph", "goldenSpike", "panForGold"]}
    for era, ids in owners.items():
        if challenge in ids:
            return era
    return "f4a"


def colour_of(era_id):
    return next(e[3] for e in ERAS if e[0] == era_id)


def button(pkg, sid, face):
    """A button clip: at rest on frame 1, pressed on "tap", back up by "tap_end"."""
    return pkg.clip(sid, [child("face", face, keys=[key(1, scale=1), key(2, tween=True, scale=0.92),
                                                    key(5, scale=1)])], frames=5, labels={"tap": 2, "tap_end": 5})


def per_frame(pkg, sid, pieces, labels=None):
    """A clip showing one piece per frame (frame i + 1 shows pieces[i])."""
    children = [child("", p, **{"from": i + 1, "to": i + 1}) for i, p in enumerate(pieces)]
    return pkg.clip(sid, children, frames=len(pieces), labels=labels)


def star_shape(pkg, sid, colour, outline):
    return pkg.shape(sid, [line(2, outline), fill(colour), path(
        "M 14 0 L 18 9 L 28 10 L 20 17 L 23 27 L 14 21 L 5 27 L 8 17 L 0 10 L 10 9 Z"), end_fill()])


def scenery(pkg):
    sky = pkg.clip("Sky", [child("", pkg.shape("sky.shape", [fill("#9fd3f0"), rect(0, -800, 1136, 800),
                                                              end_fill(), fill("#c8e8f8"), rect(0, -160, 1136, 160),
                                                              end_fill()]))])
    cloud = pkg.shape("cloud.shape", [fill("#ffffff", 0.9), ellipse(0, 0, 160, 50), ellipse(40, -25, 90, 50),
                                      end_fill()])
    clouds0 = pkg.clip("Clouds0", [child("", cloud), child("", cloud, x=700, y=40, scale=0.8)])
    clouds1 = pkg.clip("Clouds1", [child("", cloud, x=0, y=0, scale=1.2), child("", cloud, x=900, y=-30)])
    peaks = []
    for i in range(14):
        x = i * 210
        h = 150 + (i * 37) % 110
        peaks.append(path(f"M {x - 40} 0 L {x + 105} {-h} L {x + 250} 0 Z"))
    mountains = pkg.clip("Mountains", [child("", pkg.shape("mountains.shape",
                                                           [fill("#7b8fa8")] + peaks + [end_fill()]))])
    ground = pkg.clip("Ground", [child("", pkg.shape("ground.shape", [
        fill("#7aa64a"), rect(-200, 0, 1800, 600), end_fill(), fill("#5e8a36"), rect(-200, 0, 1800, 8),
        end_fill()]))])
    return sky, clouds0, clouds1, mountains, ground


def midground(pkg):
    """Each era's scenery, centred where the page shows it when it rests."""
    parts = [child("", pkg.shape("mid.hills", [fill("#8cba5a"), path("M -200 0 Q 1300 -90 2800 0 Q 4300 -90 "
                                                                     "5800 0 Z"), end_fill()]))]
    for i, (era, title, _, colour, what) in enumerate(ERAS):
        centre = 468 + 0.65 * (PAGE_POSITIONS[i] + HALF)
        shapes = [fill(colour)]
        for k in range(3):
            x = -330 + k * 90
            if i == 0:
                shapes.append(path(f"M {x} 0 L {x + 35} -110 L {x + 70} 0 Z"))
            elif i in (1, 2):
                shapes += [rect(x, -70, 70, 70), path(f"M {x - 8} -70 L {x + 35} -110 L {x + 78} -70 Z")]
            elif i == 3:
                shapes += [rect(x, -60, 80, 35), circle(x + 15, -18, 16), circle(x + 65, -18, 16)]
            elif i == 4:
                shapes.append(path(f"M {x} 0 L {x + 10} -90 L {x + 70} -90 L {x + 80} 0 Z"))
            else:
                shapes += [rect(x + 30, -140, 6, 140), rect(x + 36, -140, 40, 26)]
        shapes.append(end_fill())
        art = pkg.shape(f"mid.{era}", shapes)
        sign = labelled_box(pkg, f"mid.{era}.sign", 380, 44, "#6b4a2b", f"{title} {what}", size=18, corner=8)
        post = pkg.shape(f"mid.{era}.post", [fill("#6b4a2b"), rect(-6, -60, 12, 60), end_fill()])
        parts += [child("", art, x=centre), child("", post, x=centre + 250),
                  child("", sign, x=centre + 60, y=-104)]
    return pkg.clip("Midground", parts)


def foreground(pkg):
    bush = pkg.shape("fg.bush", [fill("#3f6e2a"), ellipse(-60, -50, 120, 70), ellipse(20, -40, 90, 60),
                                 end_fill()])
    pages = []
    for i, (era, title, *_rest) in enumerate(ERAS):
        mark = pkg.clip(f"Fg.page{i}", [child("", bush, x=-420), child("", bush, x=380, scale=0.8)])
        pages.append(child(f"page{i}", mark, x=(PAGE_POSITIONS[i] + HALF) * 1.5 - 130))
    return pkg.clip("Foreground", pages)


def thumbnail(pkg, index):
    pictures = []
    for cid, name in CHALLENGES:
        # The name keeps a margin of LABEL_MARGIN on each side of its box.
        box = pkg.shape(f"thumb{index}.{cid}.box", [fill(colour_of(era_of(cid))),
                                                    round_rect(8, 8, THUMB_W - 16, 60, 8), end_fill()])
        text = label_text(pkg, f"thumb{index}.{cid}.label", name, size=LABEL_SIZE,
                          width=THUMB_W - 16 - 2 * LABEL_MARGIN, height=round(LABEL_SIZE * 1.4))
        pictures.append(pkg.clip(f"thumb{index}.{cid}", [
            child("", box), child("", text, x=8 + LABEL_MARGIN, y=8 + (60 - round(LABEL_SIZE * 1.4)) / 2)]))
    thumbs = per_frame(pkg, f"Thumb{index}.thumbs", pictures, {cid: i + 1 for i, (cid, _) in enumerate(CHALLENGES)})
    badges, found = [], []
    for era, *_rest in ERAS:
        badges.append(pkg.clip(f"thumb{index}.badge.{era}", [
            child("", pkg.shape(f"thumb{index}.badge.{era}.ring", [line(3, colour_of(era)), fill("#ffffff"),
                                                                  circle(22, 22, 20), end_fill()])),
            child("", label_text(pkg, f"thumb{index}.badge.{era}.q", "?", size=22, color=colour_of(era), width=44,
                                 height=30), y=7)]))
        found.append(pkg.clip(f"thumb{index}.found.{era}", [
            child("", pkg.shape(f"thumb{index}.found.{era}.disc", [fill(colour_of(era)), circle(22, 22, 20),
                                                                  end_fill()])),
            child("", label_text(pkg, f"thumb{index}.found.{era}.t", "FACT", size=12, width=44, height=18),
                  y=13)]))
    era_labels = {era: i + 1 for i, (era, *_rest) in enumerate(ERAS)}
    collected = per_frame(pkg, f"Thumb{index}.collected", found, era_labels)
    # One frame per era: the era's empty badge, with the "found" disc over it.
    faces = [child("", b, **{"from": k + 1, "to": k + 1}) for k, b in enumerate(badges)]
    info = pkg.clip(f"Thumb{index}.infoBadge", faces + [child("collected", collected)], frames=len(ERAS),
                    labels=era_labels)
    mastered = labelled_box(pkg, f"thumb{index}.mastered", 100, 30, "#6c3f9e", "MASTERED", size=14, corner=6)
    card = pkg.shape(f"thumb{index}.card", [line(3, INK), fill(CREAM), round_rect(0, 0, THUMB_W, THUMB_H, 14),
                                            end_fill()])
    return pkg.clip(f"Thumb{index}", [child("", card), child("thumbs", thumbs),
                                      child("infoBadge", info, x=14, y=120),
                                      child("mastered", mastered, x=76, y=128)])


def counter(pkg, sid, word, symbols=None):
    parts = []
    if symbols is not None:
        parts.append(child("factSymbols", symbols, x=-35, y=0))
    else:
        parts.append(child("", star_shape(pkg, f"{sid}.star", "#f2c14e", "#8a6210"), x=-28, y=8, scale=2))
    parts += [
        child("countText", label_text(pkg, f"{sid}.count", "0", size=30, color=INK, width=60, height=42,
                                      align="right"), x=-80, y=80),
        child("", label_text(pkg, f"{sid}.of", "of", size=20, color=INK, width=40, height=30), x=-20, y=88),
        child("totalText", label_text(pkg, f"{sid}.total", "0", size=30, color=INK, width=60, height=42,
                                      align="left"), x=20, y=80),
        child("", label_text(pkg, f"{sid}.word", word, size=16, color=INK, width=160, height=24), x=-80, y=124),
    ]
    return pkg.clip(sid.capitalize(), parts)


def details(pkg, i):
    years = [label_text(pkg, f"p{i}.year{k}", e[2], size=40, color=INK, width=320, height=56)
             for k, e in enumerate(ERAS)]
    year = per_frame(pkg, f"P{i}.year", [pkg.clip(f"p{i}.yearClip{k}", [child("", y, x=-160)])
                                         for k, y in enumerate(years)])
    symbols = per_frame(pkg, f"P{i}.factSymbols", [
        pkg.shape(f"p{i}.sym{k}", [line(3, INK), fill(e[3]), round_rect(0, 0, 70, 70, 14), end_fill()])
        for k, e in enumerate(ERAS)])
    facts = counter(pkg, f"p{i}facts", "FACTS FOUND", symbols)
    goals = counter(pkg, f"p{i}goals", "STARS EARNED")
    # The movie button is drawn left of its origin, the hint right of it.
    intro_face = labelled_box(pkg, f"p{i}.introFace", 170, 56, "#6c3f9e", "WATCH INTRO", x=-170, size=18, corner=10)
    intro = pkg.clip(f"P{i}.intro", [child("", intro_face, keys=[key(1, tween=True, alpha=0, scale=0.6),
                                                                key(12, alpha=1, scale=1)])], frames=12)
    tap_face = labelled_box(pkg, f"p{i}.tapFace", 220, 56, "#1ba39c", "TAP TO PLAY!", size=18, corner=10)
    tap = pkg.clip(f"P{i}.tap", [child("", tap_face, keys=[key(1, tween=True, alpha=0, y=20),
                                                          key(15, alpha=1, y=0)])], frames=15)
    return pkg.clip(f"P{i}.details", [child("year", year), child("facts", facts), child("achievements", goals),
                                      child("tap", tap), child("intro", intro)])


def locked_view(pkg, i):
    veil = pkg.shape(f"p{i}.veil", [fill("#2b2b2b", 0.85), round_rect(0, 0, LOCK_W, LOCK_H, 20), end_fill()])
    body = pkg.shape(f"p{i}.lockBody", [line(4, INK), fill("#c9a86a"), round_rect(-60, -40, 120, 100, 14),
                                        end_fill()])
    shackle = pkg.shape(f"p{i}.shackle", [line(14, "#9a9a9a"), path("M -35 0 L -35 -40 Q -35 -80 0 -80 "
                                                                    "Q 35 -80 35 -40 L 35 0")])
    texts = [
        ("", label_text(pkg, f"p{i}.needs", "LOCKED: YOU NEED", size=22, width=LOCK_W, height=32), 0, 230),
        ("", star_shape(pkg, f"p{i}.lockStar", "#f2c14e", "#8a6210"), 90, 286),
        ("starCountText", label_text(pkg, f"p{i}.starCount", "0", size=30, width=80, height=42, align="left"),
         126, 280),
        ("", pkg.shape(f"p{i}.lockFact", [fill("#3b7dd8"), circle(14, 14, 14), end_fill()]), 230, 286),
        ("dykCountText", label_text(pkg, f"p{i}.dykCount", "0", size=30, width=80, height=42, align="left"),
         266, 280),
        ("", label_text(pkg, f"p{i}.legend", "STARS       FACTS", size=16, width=LOCK_W, height=24), 0, 330),
    ]

    def fading(x, y, end=None):
        # Frame 1 shows the lock; from frame 2 it breaks and fades out by the last frame.
        end = end or {}
        return [key(1, x=x, y=y, alpha=1), key(2, tween=True, x=x, y=y, alpha=1),
                key(LOCK_FRAMES, **dict({"x": x, "y": y, "alpha": 0}, **end))]

    cx = LOCK_W / 2
    return pkg.clip(f"P{i}.locked", [
        child("", veil, keys=fading(0, 0)),
        child("", shackle, keys=[key(1, x=cx, y=140, alpha=1), key(2, tween=True, x=cx, y=140, alpha=1),
                                 key(10, tween=True, x=cx, y=90, alpha=1), key(LOCK_FRAMES, x=cx, y=40, alpha=0)]),
        child("", body, keys=fading(cx, 150, {"scale": 1.6})),
    ] + [child(name, sym, keys=fading(x, y)) for name, sym, x, y in texts], frames=LOCK_FRAMES)


def panel(pkg, i, close_face):
    era, title, _, colour, _what = ERAS[i]
    backdrop = pkg.clip(f"P{i}.panel", [child("", pkg.shape(f"p{i}.backdrop", [
        line(4, INK), fill(CREAM), round_rect(-320, -250, 640, 500, 30), end_fill(),
        no_line(), fill(colour, 0.25), round_rect(-300, -230, 600, 460, 22), end_fill()]))])
    titles = [labelled_box(pkg, f"p{i}.title{k}", 440, 60, e[3], e[1], x=-220, y=-30, size=30, corner=12)
              for k, e in enumerate(ERAS)]
    title_clip = per_frame(pkg, f"P{i}.title", titles)
    close_clip = pkg.clip(f"P{i}.close", [child("close", close_face, keys=[
        key(1, tween=True, alpha=0, scale=0.3), key(12, alpha=1, scale=1)])], frames=CLOSE_FRAMES)
    marker = pkg.clip(f"P{i}.characters", [child("", pkg.shape(f"p{i}.marker", [fill("#ff00ff", 0.0),
                                                                                rect(-4, -4, 8, 8), end_fill()]))])
    return pkg.clip(f"Panel{i}", [
        child("panel", backdrop, y=-235),
        child("content", pkg.clip(f"P{i}.content"), y=-420),
        child("details", details(pkg, i)),
        child("locked", locked_view(pkg, i)),
        child("close", close_clip, x=290, y=-455),
        child("title", title_clip, y=-485),
        # The figure stands clear of the goals tab below it on the era list.
        child("characters", marker, x=-395, y=-50),
    ])


def final_screen(pkg):
    banner = labelled_box(pkg, "final.banner", 560, 120, "#c62828", "ALL ERAS UNLOCKED!", x=-280, y=0, size=36,
                          corner=20)
    note = labelled_box(pkg, "final.note", 460, 60, "#1f4e9c", "WELCOME TO THE LAND OF THE FREE", x=-230, y=150,
                        size=18, corner=12)
    burst = pkg.shape("final.burst", [fill("#f2c14e"), path("M 0 -40 L 10 -10 L 40 0 L 10 10 L 0 40 L -10 10 "
                                                            "L -40 0 L -10 -10 Z"), end_fill()])
    inner = pkg.clip("FinalScreen.inner", [child("", burst, keys=[key(1, tween=True, rotation=0, scale=0.8),
                                                                  key(30, rotation=90, scale=1.2)])], frames=30)
    bits = []
    colours = ["#c62828", "#1f4e9c", "#f2c14e", "#2e7d32", "#6c3f9e"]
    for k in range(18):
        bit = pkg.shape(f"confetti.bit{k}", [fill(colours[k % 5]), rect(-6, -3, 12, 6), end_fill()])
        x = -300 + k * 35
        bits.append(child("", bit, keys=[key(1, tween=True, x=x, y=0, rotation=0),
                                         key(60, x=x + (k % 3 - 1) * 40, y=380 + (k % 4) * 20, rotation=360)]))
    confetti = pkg.clip("FinalScreen.confetti", bits, frames=60)
    return pkg.clip("FinalScreen", [
        child("", banner, keys=[key(1, tween=True, scale=0.5, alpha=0), key(20, scale=1, alpha=1)]),
        child("", note, keys=[key(1, alpha=0), key(15, tween=True, alpha=0), key(30, alpha=1)]),
        child("inner", inner, x=0, y=280),
        child("confetti", confetti),
    ], frames=30)


def tab(pkg, sid, word, colour):
    face = pkg.shape(f"{sid}.face", [line(3, INK), fill(colour), round_rect(-20, 0, 170, 90, 18), end_fill()])
    return pkg.clip(sid, [
        child("", face),
        child("", label_text(pkg, f"{sid}.word", word, size=16, width=150, height=24), y=8),
        child("countText", label_text(pkg, f"{sid}.count", "0", size=36, width=150, height=50), y=32),
    ])


def build(definition):
    pkg = Package(frame_rate=60)
    sky, clouds0, clouds1, mountains, ground = scenery(pkg)
    close_face = button(pkg, "CloseButton", pkg.clip("CloseButton.face", [
        child("", pkg.shape("close.disc", [line(3, INK), fill("#c8372d"), circle(0, 0, 26), end_fill(),
                                           line(6, "#ffffff"), path("M -10 -10 L 10 10 M 10 -10 L -10 10")]))]))
    stars = pkg.clip("ChallengesUI", [
        child("starEmpty", pkg.clip("ChallengesUI.starEmpty", [child("", star_shape(pkg, "star.empty", "#d8d0c0",
                                                                                  "#8a8070"))])),
        child("starFull", pkg.clip("ChallengesUI.starFull", [child("", star_shape(pkg, "star.full", "#f2c14e",
                                                                                "#8a6210"))])),
    ])
    thumbs = pkg.clip("Challenges", [child(f"thumb{i}", thumbnail(pkg, i), x=i * 200) for i in range(THUMBNAILS)])
    menu = button(pkg, "MenuButton", labelled_box(pkg, "menu.face", 150, 64, "#8d5b2c", "MENU", size=26,
                                                  corner=14))
    arrow_face = pkg.clip("Arrow.face", [child("", pkg.shape("arrow.shape", [
        line(3, INK), fill("#f2c14e"), path("M -70 -22 L -30 -22 L -30 -42 L 0 0 L -30 42 L -30 22 L -70 22 Z"),
        end_fill()]))])
    children = [
        child("sky", sky), child("clouds0", clouds0, x=160, y=90), child("clouds1", clouds1, x=520, y=170),
        child("mountains", mountains), child("ground", ground), child("midground", midground(pkg)),
        child("fg", foreground(pkg)), child("challenges", thumbs),
    ]
    children += [child(f"panel{i}", panel(pkg, i, close_face)) for i in range(len(ERAS))]
    children += [
        child("challengesUI", stars), child("finalScreen", final_screen(pkg)), child("menuButton", menu),
        child("dykTab", tab(pkg, "DykTab", "FACTS", "#3b7dd8")),
        child("achievementsTab", tab(pkg, "AchievementsTab", "STARS", "#e8b64c")),
        child("arrowL", button(pkg, "ArrowL", arrow_face)), child("arrowR", button(pkg, "ArrowR", arrow_face)),
    ]
    pkg.root(pkg.clip("EraSelectEnvironment", children))
    return pkg
