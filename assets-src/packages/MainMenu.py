"""The settings menu: the panel (drawn from its top-left corner) with the sound and vibration
switches and their marks, the privacy and terms links, and room at the bottom for the DONE
button; the page view's close button and its loading indicator."""

from artkit import Package, child, key, fill, end_fill, rect, round_rect, circle, line, labelled_box, label_text

PATH = "screens/MainMenu"
PANEL_W, PANEL_H = 560, 470
ROW_X, ROW_W, ROW_H = 50, 340, 64


def mark(pkg, sid):
    # Frame 1 shows the switch off; the mark grows in to its last frame, on.
    off = pkg.shape(sid + ".off", [line(4, "#3a2410"), fill("#ffffff"), round_rect(-30, -30, 60, 60, 10), end_fill()])
    tick = pkg.shape(sid + ".tick", [line(9, "#2e7d32"), {"path": "M -18 0 L -5 14 L 20 -16"}])
    return pkg.clip(sid, [child("box", off), child("tick", tick, keys=[key(1, tween=True, scale=0.01, alpha=0),
                                                                        key(8, scale=1, alpha=1)])],
                    frames=8)


def build(definition):
    pkg = Package(frame_rate=60)
    back = pkg.shape("panel.back", [line(6, "#3a2410"), fill("#f5e6c8"), round_rect(0, 0, PANEL_W, PANEL_H, 24),
                                    end_fill()])
    title = label_text(pkg, "panel.title", "SETTINGS", size=36, color="#3a2410", width=PANEL_W)
    rows = []
    for i, (name, label, colour) in enumerate([("toggleSound", "SOUND", "#5e35b1"),
                                               ("toggleVibration", "VIBRATION", "#5e35b1")]):
        y = 90 + i * 84
        rows.append(child(name, pkg.clip(name.capitalize(), [child("", labelled_box(
            pkg, name + ".box", ROW_W, ROW_H, colour, label, corner=16, size=26))]), x=ROW_X, y=y))
        rows.append(child("x" + name[len("toggle"):], mark(pkg, "X" + name[len("toggle"):]),
                          x=ROW_X + ROW_W + 70, y=y + ROW_H / 2))
    for i, (name, label) in enumerate([("privacy", "PRIVACY"), ("terms", "TERMS")]):
        rows.append(child(name, pkg.clip(name.capitalize(), [child("", labelled_box(
            pkg, name + ".box", 220, 54, "#00897b", label, corner=14, size=22))]), x=50 + i * 240, y=270))
    panel = pkg.clip("Panel", [child("back", back), child("title", title, y=24)] + rows)
    close_face = pkg.shape("close.face", [line(3, "#3a2410"), fill("#c8372d"), circle(30, 30, 28), end_fill(),
                                          line(6, "#ffffff"), {"path": "M 19 19 L 41 41 M 41 19 L 19 41"}])
    close = pkg.clip("Close", [child("face", close_face, keys=[key(1, scale=1), key(2, tween=True, scale=0.95),
                                                               key(6, scale=1)])],
                     frames=6, labels={"tap": 2, "tap_end": 6})
    spinner = []
    for k in range(8):
        spinner.append(child("", pkg.shape(f"loading.{k}", [fill("#ffffff"), circle(40, 0, 8), end_fill()]),
                             rotation=k * 45, alpha=0.3 + 0.7 * k / 7))
    loading = pkg.clip("Loading", [child("spinner", pkg.clip("Spinner", spinner), keys=[
        key(1, tween=True, rotation=0), key(30, rotation=350)])], frames=30)
    pkg.root(pkg.clip("MainMenuRoot", [child("panel", panel), child("close", close), child("loading", loading)]))
    return pkg
