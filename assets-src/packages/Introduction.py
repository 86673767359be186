"""The how-to-play slides: the projector screen (drawn about its top middle, which the slides place at
the screen's top centre) with its strip of three slides 680 apart, the strip's mask, the projector's
light, the film grain (one speckle pattern per frame, drawn from its left edge), the close, next
and previous buttons and the three page dots."""

from artkit import Package, child, key, fill, end_fill, rect, round_rect, circle, ellipse, line, labelled_box, label_text

PATH = "screens/Introduction"
PAGE_POSITIONS = [908, 1588, 2268]
SLIDE_W, SLIDE_H, SLIDE_Y = 600, 400, 130
GRAIN_W, GRAIN_H = 640, 420
SLIDES = [("PICK AN ERA", "Tap an unlocked era, then one of its challenges.", "#b5651d"),
          ("PLAY THE CHALLENGE", "Beat the clock, earn stars and find the fact.", "#2e7d32"),
          ("UNLOCK HISTORY", "Stars and facts open the next era on the map.", "#1565c0")]


def button(pkg, sid, face_draw, labels, frames):
    face = pkg.shape(sid + ".face", face_draw)
    return pkg.clip(sid, [child("face", face, keys=[key(1, scale=1), key(labels["tap"], tween=True, scale=0.9),
                                                    key(labels["tap_end"], scale=1)])],
                    frames=frames, labels=labels)


def strip(pkg):
    children = []
    for i, (title, text, colour) in enumerate(SLIDES):
        middle = PAGE_POSITIONS[0] + 680 * i
        box = pkg.shape(f"slide{i}.box", [fill(colour), rect(middle - SLIDE_W / 2, SLIDE_Y, SLIDE_W, SLIDE_H), end_fill()])
        head = label_text(pkg, f"slide{i}.title", title, size=40, width=SLIDE_W - 40)
        body = label_text(pkg, f"slide{i}.text", text, size=19, width=SLIDE_W - 40)
        number = label_text(pkg, f"slide{i}.number", f"{i + 1} / 3", size=20, width=SLIDE_W - 40)
        children += [child("", box), child("", head, x=middle - SLIDE_W / 2 + 20, y=SLIDE_Y + 110),
                     child("", body, x=middle - SLIDE_W / 2 + 20, y=SLIDE_Y + 200),
                     child("", number, x=middle - SLIDE_W / 2 + 20, y=SLIDE_Y + 330)]
    return pkg.clip("Slides", children)


def grain(pkg):
    children = []
    for frame in range(1, 7):
        specks = []
        for k in range(14):
            x = (k * 97 + frame * 53) % GRAIN_W
            y = (k * 61 + frame * 37) % GRAIN_H
            specks.append(circle(x, y, 1 + (k + frame) % 3))
        shape = pkg.shape(f"grain.{frame}", [fill("#ffffff", 0.8)] + specks + [end_fill(),
                                                                          fill("#ffffff", 0), rect(0, 0, GRAIN_W, GRAIN_H), end_fill()])
        children.append(child("", shape, **{"from": frame, "to": frame}))
    return pkg.clip("Grain", children, frames=6)


def next_button(pkg):
    looks = []
    for frame, (text, colour) in enumerate([(">", "#00897b"), ("X", "#c62828"), ("PLAY", "#f9a825")], start=1):
        looks.append(child("", labelled_box(pkg, f"next.type.{frame}", 96, 64, colour, text, x=-48, y=-32, corner=24,
                                            size=24), **{"from": frame, "to": frame}))
    type_clip = pkg.clip("NextType", looks, frames=3)
    return pkg.clip("Next", [child("type", type_clip, keys=[key(1, scale=1), key(2, tween=True, scale=0.9),
                                                             key(6, scale=1)])],
                    frames=6, labels={"tap": 2, "tap_end": 6})


def prev_button(pkg):
    face = labelled_box(pkg, "prev.face", 96, 64, "#00897b", "<", x=-48, y=-32, corner=24, size=24)
    return pkg.clip("Prev", [child("face", face, keys=[key(1, tween=True, scale=0.1, alpha=0),
                                                       key(6, scale=1, alpha=1), key(7, tween=True, scale=0.9),
                                                       key(11, scale=1)])],
                    frames=11, labels={"hide": 1, "show": 6, "tap": 7, "tap_end": 11})


def dot(pkg, i):
    off = pkg.shape(f"dot{i}.off", [fill("#ffffff", 0.4), circle(0, 0, 9), end_fill()])
    on = pkg.shape(f"dot{i}.on", [fill("#ffffff"), circle(0, 0, 11), end_fill()])
    return pkg.clip(f"Dot{i}", [child("", off, **{"from": 1, "to": 1}), child("", on, **{"from": 2, "to": 2})], frames=2)


def build(definition):
    pkg = Package(frame_rate=60)
    frame = pkg.shape("screen.frame", [line(8, "#3a2410"), fill("#f5f0e1"), round_rect(-360, 90, 720, 500, 12),
                                       end_fill(), fill("#3a2410"), rect(-6, 0, 12, 90), end_fill()])
    mask = pkg.clip("SlideMask", [child("", pkg.shape("slideMask.shape", [fill("#000000"),
                                                                          rect(-330, 110, 660, 440), end_fill()]))])
    glow = pkg.clip("Glow", [child("", pkg.shape("glow.shape", [fill("#fff8d0", 0.35), ellipse(-340, 100, 680, 470),
                                                                end_fill()]))])
    close = button(pkg, "Close", [line(3, "#3a2410"), fill("#c8372d"), circle(0, 0, 28), end_fill(),
                                  line(6, "#ffffff"), {"path": "M -11 -11 L 11 11 M 11 -11 L -11 11"}],
                   {"tap": 2, "tap_end": 6}, 6)
    children = [child("frame", pkg.clip("ScreenFrame", [child("", frame)])), child("slides", strip(pkg)),
                child("slideMask", mask), child("glow", glow), child("grain", grain(pkg), x=-GRAIN_W / 2, y=120),
                child("close", close, x=330, y=115), child("next", next_button(pkg), x=280, y=640),
                child("prev", prev_button(pkg), x=-280, y=640)]
    children += [child(f"dot{i}", dot(pkg, i), x=(i - 1) * 36, y=640) for i in range(3)]
    screen = pkg.clip("ProjectorScreen", children)
    pkg.root(pkg.clip("IntroductionRoot", [child("screen", screen)]))
    return pkg
