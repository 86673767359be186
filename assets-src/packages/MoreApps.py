"""The app list: the panel body with its title, and three rows (registered at their top-left
corners) that the list moves into the panel for the apps it has. Each row holds the icon clip, one
frame per app, and the name's text field. DONE is a folded button the list adds near the bottom."""

from artkit import Package, child, fill, end_fill, rect, round_rect, line, label_text, labelled_box

PATH = "screens/MoreApps"
PANEL_W, PANEL_H = 600, 540
ROW_W, ROW_H = 500, 90
ICON = 70
COLOURS = ["#b5651d", "#1565c0", "#2e7d32"]


def icons(pkg, i):
    frames = [child("", labelled_box(pkg, f"row{i}.icon{k}", ICON, ICON, colour, str(k + 1), corner=14),
                    **{"from": k + 1, "to": k + 1}) for k, colour in enumerate(COLOURS)]
    return pkg.clip(f"Row{i}.icons", frames, frames=len(COLOURS))


def row(pkg, i):
    back = pkg.shape(f"row{i}.back", [fill("#fff8e6"), round_rect(0, 0, ROW_W, ROW_H, 18), end_fill()])
    name = pkg.text(f"row{i}.nameText", text="APP", size=26, color="#3a2410", bold=True, width=380, height=40)
    return pkg.clip(f"Row{i}", [child("", back), child("icons", icons(pkg, i), x=10, y=10),
                                child("nameText", name, x=100, y=25)])


def build(definition):
    pkg = Package(frame_rate=60)
    body = pkg.shape("panel.body", [line(4, "#3a2410"), fill("#f4e3c1"), round_rect(0, 0, PANEL_W, PANEL_H, 30),
                                    end_fill()])
    title = label_text(pkg, "panel.title", "MORE APPS", size=40, color="#8d5b2c", width=PANEL_W, height=56)
    panel = pkg.clip("Panel", [child("", body), child("", title, y=30)])
    rows = [child(f"app{i}", row(pkg, i), x=0, y=ROW_H * i) for i in range(3)]
    pkg.root(pkg.clip("MoreAppsRoot", [child("panel", panel)] + rows))
    return pkg
