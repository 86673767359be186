"""The pause menu: the menu body with its four icon options along the bottom (restart, goals,
instructions and the sound switch, whose icon has a frame for sound on and one for sound off), and
the title plate, which the menu moves into the body at its middle (registered at its centre, it keeps
its height from here). RESUME and QUIT are folded buttons the menu adds at y 85 and below."""

from artkit import Package, child, key, fill, end_fill, round_rect, circle, path, line, no_line, label_text

PATH = "screens/PauseMenu"
PANEL_W, PANEL_H = 480, 400
OPTION_Y = 320
OPTION_GAP = 110
ICON_R = 40
# The icon clip's frames, in order: one per option, the sound switch's two last.
ICONS = [("RESTART", "#1ba39c"), ("GOALS", "#e8b64c"), ("HOW TO", "#6c3f9e"), ("SOUND", "#2e7d32"),
         ("NO SOUND", "#9e9e9e")]
RESTART = "M -18 0 Q -18 -18 0 -18 Q 18 -18 18 0 Q 18 18 0 18 M -18 0 L -26 -8 M -18 0 L -10 -8"
STAR = "M 0 -22 L 6 -7 L 21 -7 L 9 3 L 13 18 L 0 9 L -13 18 L -9 3 L -21 -7 L -6 -7 Z"
SPEAKER = "M -20 -8 L -10 -8 L 2 -20 L 2 20 L -10 8 L -20 8 Z"


def icon_frame(pkg, i, word, colour):
    marks = {
        0: [no_line(), line(5, "#ffffff"), path(RESTART)],
        1: [no_line(), fill("#ffffff"), path(STAR), end_fill()],
        2: [],
        3: [no_line(), fill("#ffffff"), path(SPEAKER), end_fill(), line(4, "#ffffff"),
            path("M 10 -10 Q 18 0 10 10 M 16 -16 Q 28 0 16 16")],
        4: [no_line(), fill("#ffffff"), path(SPEAKER), end_fill(), line(5, "#c8372d"),
            path("M 8 -12 L 26 12 M 26 -12 L 8 12")],
    }[i]
    shape = pkg.shape(f"icon.{i}", [line(3, "#3a2410"), fill(colour), circle(0, 0, ICON_R), end_fill()] + marks)
    parts = [child("", shape)]
    if i == 2:
        parts.append(child("", label_text(pkg, "icon.2.mark", "?", size=48, width=80, height=60), x=-40, y=-32))
    parts.append(child("", label_text(pkg, f"icon.{i}.word", word, size=14, color="#3a2410", width=110,
                                      height=20), x=-55, y=ICON_R + 4))
    return pkg.clip(f"Icon{i}", parts)


def icons(pkg):
    frames = [child("", icon_frame(pkg, i, word, colour), **{"from": i + 1, "to": i + 1})
              for i, (word, colour) in enumerate(ICONS)]
    return pkg.clip("OptionTop", frames, frames=len(ICONS))


def option(pkg, i, top):
    # The icon sinks on "tap" (frame 2) and is back up by "tap_end" (the last frame).
    return pkg.clip(f"Option{i}", [child("top", top, keys=[key(1, scale=1), key(2, tween=True, scale=0.9),
                                                           key(6, scale=1)])],
                    frames=6, labels={"tap": 2, "tap_end": 6})


def build(definition):
    pkg = Package(frame_rate=60)
    top = icons(pkg)
    body = pkg.shape("panel.body", [line(4, "#3a2410"), fill("#f4e3c1"), round_rect(0, 0, PANEL_W, PANEL_H, 30),
                                    end_fill()])
    first = PANEL_W / 2 - OPTION_GAP * 1.5
    options = [child(f"option{i}", option(pkg, i, top), x=first + OPTION_GAP * i, y=OPTION_Y) for i in range(4)]
    panel = pkg.clip("Panel", [child("", body)] + options)
    plate = pkg.shape("header.plate", [line(3, "#3a2410"), fill("#8d5b2c"), round_rect(-160, -36, 320, 72, 20),
                                       end_fill()])
    word = label_text(pkg, "header.word", "PAUSED", size=40, color="#fff4d6", width=300, height=56)
    header = pkg.clip("Header", [child("", plate), child("", word, x=-150, y=-28)])
    pkg.root(pkg.clip("PauseMenuRoot", [child("panel", panel), child("header", header, x=0, y=20)]))
    return pkg
