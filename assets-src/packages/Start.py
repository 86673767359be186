"""The title screen: the scene (drawn about the screen's middle) and its characters, which build in,
the pulsing tap-to-play prompt, the promotion badge and the three tabs on the left edge (settings,
how to play, the welcome film), each tab showing its look on a frame of its shared "tabs" strip."""

from artkit import Package, child, key, fill, end_fill, rect, round_rect, circle, line, labelled_box, label_text

PATH = "screens/Start"
BUILD_FRAMES = 20
TAB_W, TAB_H = 150, 84
# The tab looks, frame by frame: the settings tab shows frame 1, how to play 3 and the film 5.
TAB_LOOKS = ["SETTINGS", "", "HOW TO PLAY", "", "WELCOME FILM", ""]
TAB_COLOURS = ["#5e35b1", "#5e35b1", "#00897b", "#00897b", "#c62828", "#c62828"]


def scene(pkg):
    sky = pkg.shape("bg.sky", [fill("#8ecae6"), rect(-800, -500, 1600, 620), end_fill(),
                               fill("#6a994e"), rect(-800, 120, 1600, 380), end_fill(),
                               fill("#ffb703"), circle(360, -250, 70), end_fill()])
    title = label_text(pkg, "bg.title", "QUORVALE", size=72, color="#3a2410", width=700)
    subtitle = label_text(pkg, "bg.subtitle", "a journey through early America", size=26, color="#3a2410",
                          width=700)
    return pkg.clip("Background", [child("sky", sky, keys=[key(1, tween=True, alpha=0), key(BUILD_FRAMES, alpha=1)]),
                                   child("title", title, keys=[key(1, tween=True, x=-350, y=-400, alpha=0),
                                                               key(BUILD_FRAMES, x=-350, y=-300, alpha=1)]),
                                   child("subtitle", subtitle, x=-350, y=-200)],
                    frames=BUILD_FRAMES)


def characters(pkg):
    figures = []
    for i, (name, colour) in enumerate([("SCOUT", "#b5651d"), ("SETTLER", "#2e7d32"), ("DRUMMER", "#1565c0")]):
        box = labelled_box(pkg, f"characters.{i}", 150, 220, colour, name, x=-75, y=-110, corner=20, size=22)
        x = (i - 1) * 220
        figures.append(child(f"char{i}", box, keys=[key(1, tween=True, x=x, y=260, alpha=0),
                                                     key(BUILD_FRAMES, x=x, y=40, alpha=1)]))
    return pkg.clip("Characters", figures, frames=BUILD_FRAMES)


def prompt(pkg):
    text = labelled_box(pkg, "tap.box", 360, 64, "#3a2410", "TAP TO PLAY", x=-180, y=-32, corner=32, size=30)
    # Frames 1 to 10 bring it in; from "pump" it swells once and settles.
    return pkg.clip("TapPrompt", [child("box", text, keys=[key(1, tween=True, scale=0.2, alpha=0),
                                                           key(10, scale=1, alpha=1),
                                                           key(11, tween=True, scale=1),
                                                           key(18, tween=True, scale=1.15),
                                                           key(26, scale=1)])],
                    frames=26, labels={"pump": 11})


def badge(pkg):
    face = pkg.shape("promo.face", [line(3, "#3a2410"), fill("#f9a825"), circle(0, 0, 34), end_fill()])
    text = label_text(pkg, "promo.text", "MORE", size=16, color="#3a2410", width=68)
    return pkg.clip("PromoBadge", [child("face", face, keys=[key(1, tween=True, scale=0.1),
                                                             key(8, tween=True, scale=1.2), key(12, scale=1),
                                                             key(13, tween=True, scale=1),
                                                             key(18, tween=True, scale=1.25), key(24, scale=1)]),
                                   child("text", text, x=-34, y=-11)],
                    frames=24, labels={"open": 13})


def tab_strip(pkg):
    children = []
    for frame, (look, colour) in enumerate(zip(TAB_LOOKS, TAB_COLOURS), start=1):
        box = pkg.shape(f"tabs.{frame}.box", [fill(colour), round_rect(-20, 0, TAB_W + 20, TAB_H, 18), end_fill()])
        children.append(child("", box, **{"from": frame, "to": frame}))
        if look:
            children.append(child("", label_text(pkg, f"tabs.{frame}.label", look, size=15, width=TAB_W),
                                  x=0, y=30, **{"from": frame, "to": frame}))
    return pkg.clip("TabLooks", children, frames=len(TAB_LOOKS))


def tab(pkg, i, looks):
    return pkg.clip(f"Tab{i}", [child("tabs", looks, keys=[key(1, tween=True, x=-TAB_W - 20), key(12, x=0)])],
                    frames=12)


def build(definition):
    pkg = Package(frame_rate=60)
    looks = tab_strip(pkg)
    pkg.root(pkg.clip("StartRoot", [child("bg", scene(pkg)), child("characters", characters(pkg)),
                                    child("tap", prompt(pkg)), child("promo", badge(pkg)),
                                    child("tab0", tab(pkg, 0, looks)), child("tab1", tab(pkg, 1, looks)),
                                    child("tab2", tab(pkg, 2, looks))]))
    return pkg
