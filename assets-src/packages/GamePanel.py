"""The game panel around every challenge: the panel body with its header, fact button, fact
collection and red banner; the goals/instructions toggle; one goal line per goal; the instructions
texts; and the scoreboard with its stamp, badge, score boxes and star row. Panel coordinates: the
content area is (45, 120, 661 x 322) and the two buttons sit at y 460."""

from artkit import (Package, child, key, fill, end_fill, rect, round_rect, circle, path, line, no_line,
                    label_text, labelled_box)

PATH = "screens/GamePanel"
PANEL_W, PANEL_H = 750, 545
ERAS = ["earlyamerica", "colonies", "revolution", "frontier", "goldrush", "f4a"]
ERA_COLOURS = ["#b5651d", "#2e7d32", "#1565c0", "#8d6e63", "#f9a825", "#6a1b9a"]
HEADERS = [("achievements", "GOALS"), ("instructions", "HOW TO PLAY"), ("scoreboard", "SCOREBOARD"),
           ("failed", "TRY AGAIN")]
STAR = "M 0 -30 L 8 -10 L 29 -9 L 13 5 L 18 26 L 0 14 L -18 26 L -13 5 L -29 -9 L -8 -10 Z"


def press_keys(frames=6):
    """A pressable clip's child: sinks on "tap" (frame 2), back up by "tap_end" (the last frame)."""
    return [key(1, scale=1), key(2, tween=True, scale=0.9), key(frames, scale=1)]


def era_frames(pkg, sid, suffixes, draw_for):
    """A clip with one frame per era (and per suffix), labelled era + suffix."""
    children, labels, frame = [], {}, 1
    for suffix in suffixes:
        for era, colour in zip(ERAS, ERA_COLOURS):
            shape = pkg.shape(f"{sid}.{era}{suffix}", draw_for(colour, suffix))
            children.append(child("", shape, **{"from": frame, "to": frame}))
            labels[era + suffix] = frame
            frame += 1
    return pkg.clip(sid, children, frames=frame - 1, labels=labels)


def header(pkg):
    frames = []
    for i, (_, word) in enumerate(HEADERS, start=1):
        t = label_text(pkg, f"header.{i}", word, size=40, color="#fff4d6", width=420, height=56)
        frames.append(child("", t, x=-210, y=-28, **{"from": i, "to": i}))
    plate = pkg.shape("header.plate", [line(3, "#3a2410"), fill("#8d5b2c"), round_rect(-230, -36, 460, 72, 20),
                                       end_fill()])
    return pkg.clip("HeaderLabel", [child("", plate)] + frames, frames=len(HEADERS),
                    labels={name: i for i, (name, _) in enumerate(HEADERS, start=1)})


def fact_button(pkg):
    top = era_frames(pkg, "FactButton.top", ["", "_collected"], lambda colour, suffix: [
        line(3, "#3a2410"), fill(colour if suffix else "#9e9e9e"), circle(0, 0, 34), end_fill(), no_line(),
        fill("#ffffff"), path(STAR) if suffix else circle(0, 0, 10), end_fill()])
    label = label_text(pkg, "factButton.label", "D.Y.K.", size=14, color="#3a2410", width=80, height=20)
    return pkg.clip("FactButton", [child("top", top, keys=press_keys()), child("", label, x=-40, y=36)],
                    frames=6, labels={"tap": 2, "tap_end": 6})


def fact_collect(pkg):
    icon = era_frames(pkg, "FactCollect.icon", [""], lambda colour, _: [
        line(3, "#3a2410"), fill(colour), circle(0, 0, 30), end_fill()])
    spirit = era_frames(pkg, "FactCollect.spirit", [""], lambda colour, _: [
        fill(colour, 0.4), circle(0, 0, 60), end_fill()])
    # The symbol flies up to the fact button by "symbol", then the glow fades out by "done".
    return pkg.clip("FactCollect", [
        child("spirit", spirit, keys=[key(1, tween=True, x=-300, y=280, scale=0.3, alpha=0),
                                      key(20, tween=True, x=0, y=0, scale=1.2, alpha=1),
                                      key(36, scale=2, alpha=0)]),
        child("icon", icon, keys=[key(1, tween=True, x=-300, y=280, scale=0.5), key(20, x=0, y=0, scale=1)]),
    ], frames=36, labels={"symbol": 20, "done": 36})


def panel(pkg):
    body = pkg.shape("panel.body", [line(4, "#3a2410"), fill("#f4e3c1"), round_rect(0, 0, PANEL_W, PANEL_H, 30),
                                    end_fill(), no_line(), fill("#e9d3a6"), rect(45, 120, 661, 322), end_fill()])
    red = pkg.shape("redbanner.shape", [fill("#b0302a"), line(3, "#5e1712"),
                                        path("M -10 20 L 760 20 L 740 60 L 760 100 L -10 100 L 10 60 Z"),
                                        end_fill()])
    redbanner = pkg.clip("RedBanner", [child("", red)])
    content = pkg.clip("Content", [])
    return pkg.clip("Panel", [
        child("", body),
        child("redbanner", redbanner),
        child("headerLabel", header(pkg), x=PANEL_W / 2, y=60),
        child("content", content),
        child("factButton", fact_button(pkg), x=PANEL_W - 60, y=60),
        child("factCollect", fact_collect(pkg), x=PANEL_W - 60, y=60),
    ])


def content_toggle(pkg):
    top = pkg.clip("Toggle.top", [
        child("", labelled_box(pkg, "toggle.goals", 110, 44, "#6c3f9e", "GOALS", corner=12), **{"from": 1, "to": 1}),
        child("", labelled_box(pkg, "toggle.howto", 110, 44, "#1ba39c", "HOW TO", corner=12),
              **{"from": 2, "to": 2}),
    ], frames=2)
    toggle = pkg.clip("Toggle", [child("top", top, keys=press_keys())], frames=6, labels={"tap": 2, "tap_end": 6})
    # Replayed from its first frame whenever the view changes: the toggle drops in.
    return pkg.clip("ContentToggle", [child("toggle", toggle, keys=[key(1, tween=True, y=-60, alpha=0),
                                                                    key(12, y=0, alpha=1)])], frames=12)


def goal_line(pkg, i):
    back = pkg.shape(f"goal{i}.back", [fill("#fff8e6"), round_rect(0, 0, 650, 58, 14), end_fill()])
    empty = pkg.shape(f"goal{i}.empty", [line(2, "#8a6210"), fill("#ffffff"), path(STAR), end_fill()])
    held = pkg.shape(f"goal{i}.held", [line(2, "#8a6210"), fill("#f2c14e"), path(STAR), end_fill()])
    text = pkg.text(f"goal{i}.labelText", text="A goal", size=22, color="#3a2410", bold=True, width=560,
                    height=32, auto_size="left")
    return pkg.clip(f"Achievement{i}", [
        child("", back),
        child("", empty, x=34, y=29, scale=0.8, **{"from": 1, "to": 1}),
        child("", held, x=34, y=29, scale=0.8, **{"from": 2, "to": 2}),
        child("labelText", text, x=72, y=13),
    ], frames=2)


def instructions(pkg):
    title = pkg.text("instructions.titleText", text="TITLE", size=34, color="#8d5b2c", bold=True, align="center",
                     width=600, height=46, auto_size="left")
    description = pkg.text("instructions.descriptionText", text="How to play.", size=22, color="#3a2410",
                           align="center", width=620, height=200, auto_size="left", word_wrap=True,
                           multiline=True)
    return pkg.clip("Instructions", [child("titleText", title), child("descriptionText", description, y=60)])


def score_box(pkg, sid, caption):
    plate = pkg.shape(f"{sid}.plate", [line(3, "#3a2410"), fill("#fff8e6"), round_rect(-130, -50, 260, 110, 18),
                                       end_fill()])
    cap = label_text(pkg, f"{sid}.caption", caption, size=16, color="#8d5b2c", width=240, height=22)
    type_text = pkg.text(f"{sid}.typeText", text="POINTS", size=18, color="#8d5b2c", bold=True, align="center",
                         width=240, height=26, auto_size="center")
    dark = pkg.text(f"{sid}.scoreDarkText", text="0", size=44, color="#3a2410", bold=True, align="center",
                    width=240, height=60, auto_size="center")
    light = pkg.text(f"{sid}.scoreLightText", text="0", size=44, color="#e8b64c", bold=True, align="center",
                     width=240, height=60, auto_size="center")
    score = pkg.clip(f"{sid}.score", [child("scoreDarkText", dark, x=-118, y=-28),
                                      child("scoreLightText", light, x=-120, y=-30)])
    return pkg.clip(sid, [child("", plate), child("", cap, x=-120, y=-46), child("score", score, y=0),
                          child("typeText", type_text, x=-120, y=30)])


def stamp(pkg, sid, word, colour, frames=20):
    face = labelled_box(pkg, f"{sid}.face", 200, 56, colour, word, x=-100, y=-28, corner=14)
    # Held at frame 1 (invisible), it slams in by the last frame.
    return pkg.clip(sid, [child("face", face, keys=[key(1, tween=True, scale=1.4, alpha=0, rotation=-20),
                                                    key(frames, scale=1, alpha=1, rotation=-8)])],
                    frames=frames)


def star(pkg, k):
    burst = pkg.shape(f"star{k}.burst.shape", [fill("#fff36b", 0.7), circle(0, 0, 40), end_fill()])
    starburst = pkg.clip(f"Star{k}.starburst", [child("", burst, keys=[key(1, tween=True, scale=0, alpha=0),
                                                                       key(6, tween=True, scale=0.8, alpha=1),
                                                                       key(18, scale=2, alpha=0)])], frames=18)
    empty = pkg.shape(f"star{k}.empty", [line(3, "#8a6210"), fill("#d7ccc8"), path(STAR), end_fill()])
    full = pkg.shape(f"star{k}.full", [line(3, "#8a6210"), fill("#f2c14e"), path(STAR), end_fill()])
    return pkg.clip(f"Star{k}", [
        child("", empty),
        child("", full, keys=[key(1, tween=True, scale=0, alpha=0), key(15, scale=1, alpha=1)]),
        child("starburst", starburst),
    ], frames=15)


def scoreboard(pkg):
    stars = pkg.clip("Scoreboard.achievements", [child(f"star{k}", star(pkg, k), x=35 + 80 * k, y=35)
                                                 for k in range(5)])
    return pkg.clip("Scoreboard", [
        child("scoreDetails", score_box(pkg, "ScoreDetails", "SCORE"), x=-150, y=60),
        child("highScoreDetails", score_box(pkg, "HighScoreDetails", "BEST"), x=150, y=60),
        child("achievements", stars, x=-195, y=200),
        # Stamped between the score boxes and the stars, clear of the boxes' units.
        child("failed", stamp(pkg, "Failed", "FAILED", "#b0302a"), x=-150, y=160),
        child("highScore", stamp(pkg, "HighScore", "NEW BEST!", "#2e7d32"), x=150, y=160),
    ])


def build(definition):
    pkg = Package(frame_rate=60)
    children = [
        child("panel", panel(pkg)),
        child("contentToggle", content_toggle(pkg), x=20, y=20),
        child("instructions", instructions(pkg)),
        child("scoreboard", scoreboard(pkg)),
    ]
    children += [child(f"achievement{i}", goal_line(pkg, i)) for i in range(5)]
    pkg.root(pkg.clip("GamePanelRoot", children))
    return pkg
