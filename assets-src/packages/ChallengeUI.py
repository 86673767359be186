"""The challenge interface shared by every mini-game: the pause button, the notice strip, the
resume countdown, the scoreboard and its flying points label, the time bar, the end banner, the
stopwatch and the frame-rate readout. Positions are in the 1136 x 768 design layout; the code moves
most pieces to their places."""

from artkit import (Package, child, key, fill, end_fill, rect, round_rect, circle, path, line,
                    no_line, label_text)

PATH = "ChallengeUI"
W, H = 1136, 768


def two_fields(pkg, sid, text, size, width, colour="#ffffff", shadow="#3a2410", auto_size="left",
               centred=False):
    """Two text fields that always show the same text, one over the other (shadow below)."""
    height = round(size * 1.4)
    x = -width / 2 if centred else 0
    back = label_text(pkg, sid + ".shadow", text, size=size, color=shadow, width=width, height=height,
                      align="center" if centred else "left", auto_size=auto_size)
    front = label_text(pkg, sid + ".front", text, size=size, color=colour, width=width, height=height,
                       align="center" if centred else "left", auto_size=auto_size)
    return pkg.clip(sid, [child("textField_0", back, x=x + 2, y=-height / 2 + 2),
                          child("textField_1", front, x=x, y=-height / 2)])


def bump(pkg, sid, text_clip, frames=10):
    """A clip whose frames bump its "text" child between "begin" and "end"."""
    return pkg.clip(sid, [child("text", text_clip, keys=[
        key(1, tween=True, scale=1), key(4, tween=True, scale=1.25), key(frames, scale=1)])],
        frames=frames, labels={"begin": 1, "end": frames})


def pause_button(pkg):
    face = pkg.shape("pause.face", [
        line(3, "#3a2410"), fill("#e8b64c"), circle(35, 35, 33), end_fill(), no_line(),
        fill("#3a2410"), rect(23, 20, 9, 30), rect(38, 20, 9, 30), end_fill()])
    # Drawn from its origin (the host places it at (20, 20)); pressed on "tap", released by "tap_end".
    return pkg.clip("Pause", [child("face", face, keys=[
        key(1, x=0, y=0, scale=1), key(2, tween=True, x=3.5, y=3.5, scale=0.9), key(5, x=0, y=0, scale=1)])],
        frames=5, labels={"tap": 2, "tap_end": 5})


def prompt_strip(pkg):
    # The strip's origin is its bottom edge, centred: it stands from y = -90 to 0.
    bg = pkg.shape("prompt.bg", [line(3, "#3a2410"), fill("#f4e3c1"),
                                 round_rect(-320, -90, 640, 90, 24), end_fill()])
    star = pkg.shape("icon.star", [fill("#f2c14e"), line(2, "#8a6210"), path(
        "M 0 -30 L 8 -10 L 29 -9 L 13 5 L 18 26 L 0 14 L -18 26 L -13 5 L -29 -9 L -8 -10 Z"), end_fill()])
    lock = pkg.shape("icon.lock", [line(6, "#555555"), path("M -12 -4 L -12 -16 Q -12 -30 0 -30 "
                                                            "Q 12 -30 12 -16 L 12 -4"), no_line(),
                                   fill("#888888"), round_rect(-20, -6, 40, 32, 6), end_fill()])
    dyk = pkg.shape("icon.dyk", [fill("#3b7dd8"), circle(0, 0, 28), end_fill()])
    dyk_q = label_text(pkg, "icon.dyk.q", "?", size=36, width=60, height=50)
    icon = pkg.clip("Prompt.icon", [
        child("", star, **{"from": 1, "to": 1}),
        child("", lock, **{"from": 2, "to": 2}),
        child("", dyk, **{"from": 3, "to": 3}),
        child("", dyk_q, x=-30, y=-25, **{"from": 3, "to": 3}),
    ], frames=3, labels={"star": 1, "lock": 2, "dyk": 3})
    text = label_text(pkg, "prompt.labelText", "Notice text", size=24, color="#3a2410", width=500,
                      height=36, align="left", bold=True)
    return pkg.clip("Prompt", [child("", bg), child("icon", icon, x=-270, y=-45),
                               child("labelText", text, x=-220, y=-63)])


def countdown(pkg):
    numbers = []
    for i, n in enumerate(["3", "2", "1"], start=1):
        t = label_text(pkg, f"countdown.n{n}", n, size=120, color="#ffffff", width=200, height=168)
        numbers.append(child("", t, x=-100, y=-84, **{"from": i, "to": i}))
    numbers_clip = pkg.clip("Countdown.numbers", numbers, frames=3)
    disc = pkg.shape("countdown.disc", [fill("#000000", 0.45), circle(0, 0, 110), end_fill()])
    # Each step plays the clip from frame 1 to its end: the count grows in and settles.
    return pkg.clip("Countdown", [
        child("", disc),
        child("numbers", numbers_clip, keys=[key(1, tween=True, scale=1.6, alpha=0.2),
                                             key(12, scale=1, alpha=1)]),
    ], frames=30)


def scoreboard(pkg):
    # Backgrounds start at the board's left edge and run far past the screen's right edge.
    bg_basic = pkg.clip("Scoreboard.bg_basic", [child("", pkg.shape("bg_basic.shape", [
        line(3, "#3a2410"), fill("#f4e3c1"), round_rect(0, -4, 1400, 104, 30), end_fill()]))])
    bg_detail = pkg.clip("Scoreboard.bg_detail", [child("", pkg.shape("bg_detail.shape", [
        line(3, "#3a2410"), fill("#e9d3a6"), round_rect(0, -4, 1400, 92, 26), end_fill()]))])
    inset = pkg.clip("Scoreboard.score_inset", [child("", pkg.shape("score_inset.shape", [
        fill("#c9a86a"), round_rect(0, 12, 140, 60, 14), end_fill()]))])
    score_basic = bump(pkg, "Scoreboard.score_basic",
                       two_fields(pkg, "score_basic.text", "0", 36, 160, auto_size="left"))
    score_detail = bump(pkg, "Scoreboard.score_detail",
                        two_fields(pkg, "score_detail.text", " 0 ", 30, 130, auto_size="center", centred=True))
    marker = pkg.clip("Scoreboard.iconMarker", [child("", pkg.shape("iconMarker.shape", [
        fill("#ff00ff", 0.5), circle(0, 0, 20), end_fill()]))])
    return pkg.clip("Scoreboard", [
        child("bg_basic", bg_basic, x=0, y=0),
        child("bg_detail", bg_detail, x=0, y=0),
        child("score_inset", inset, x=30, y=0),
        child("score_basic", score_basic, x=100, y=50),
        child("score_detail", score_detail, x=100, y=42),
        child("iconMarker", marker, x=50, y=50),
    ])


def score_boost(pkg):
    field = label_text(pkg, "boost.textField", "+10", size=34, color="#fff36b", width=160, height=48,
                       auto_size="center")
    text = pkg.clip("ScoreBoost.text", [child("textField", field, x=-80, y=-24)])
    # Grows in up to "open", fades out up to "close".
    return pkg.clip("ChallengeScoreBoost", [child("text", text, keys=[
        key(1, tween=True, scale=0.4, alpha=1), key(10, tween=True, scale=1, alpha=1),
        key(20, scale=1.2, alpha=0)])], frames=20, labels={"begin": 1, "open": 10, "close": 20})


def time_bar(pkg):
    back = pkg.clip("TimeBar.back", [child("", pkg.shape("back.shape", [
        fill("#3a2410"), rect(0, 0, W, 22), end_fill()]))])
    time = pkg.clip("TimeBar.time", [child("", pkg.shape("time.shape", [
        fill("#5cb85c"), rect(0, 0, W, 18), end_fill()]))])
    shadow = pkg.clip("TimeBar.shadow", [child("", pkg.shape("shadow.shape", [
        fill("#000000", 0.25), rect(0, 15, W, 8), end_fill()]))])
    return pkg.clip("TimeBarAssets", [child("back", back), child("time", time), child("shadow", shadow, y=7)])


def finish_banner(pkg):
    texts = []
    for i, word in enumerate(["TIME'S UP!", "VICTORY!", "DEFEAT", "FINISH!"], start=1):
        t = label_text(pkg, f"banner.t{i}", word, size=64, color="#ffffff", width=640, height=90)
        texts.append(child("", t, x=-320, y=-45, **{"from": i, "to": i}))
    text = pkg.clip("FinishBanner.text", texts, frames=4)
    ribbon = pkg.shape("banner.ribbon", [line(4, "#3a2410"), fill("#b0302a"),
                                         path("M -380 -80 L 380 -80 L 340 0 L 380 80 L -380 80 L -340 0 Z"),
                                         end_fill()])
    # Played from where it stands to "open": the banner grows in from small.
    grow = [key(1, tween=True, scale=0.2, alpha=0), key(20, scale=1, alpha=1)]
    return pkg.clip("FinishBanner", [child("ribbon", ribbon, keys=grow), child("text", text, keys=grow)],
                    frames=20, labels={"open": 20})


def stopwatch(pkg):
    bg = pkg.shape("stopwatch.bg", [line(3, "#3a2410"), fill("#f4e3c1"), round_rect(-130, -34, 260, 68, 20),
                                    end_fill()])
    # Two fields showing the same time, one over the other, directly in the stopwatch clip.
    a = label_text(pkg, "stopwatch.textField_1", "00.00.00", size=36, color="#c9a86a", width=240, height=50)
    b = label_text(pkg, "stopwatch.textField_2", "00.00.00", size=36, color="#3a2410", width=240, height=50)
    return pkg.clip("Stopwatch", [child("", bg), child("textField_1", a, x=-118, y=-23),
                                  child("textField_2", b, x=-120, y=-25)])


def fr_monitor(pkg):
    field = label_text(pkg, "fr_monitor.textField", "0fps / 0mb", size=14, color="#ffffff", width=200,
                       height=22, align="left", bold=False, auto_size="left")
    bg = pkg.shape("fr_monitor.bg", [fill("#000000"), rect(0, 0, 200, 22), end_fill()])
    return pkg.clip("FrMonitor", [child("", bg), child("textField", field)])


def build(definition):
    pkg = Package(frame_rate=60)
    pkg.root(pkg.clip("ChallengeUIRoot", [
        child("time_bar_assets", time_bar(pkg), x=0, y=0),
        child("scoreboard", scoreboard(pkg), x=900, y=0),
        child("challenge_score_boost", score_boost(pkg), x=700, y=200),
        child("stopwatch", stopwatch(pkg), x=W / 2, y=H - 90),
        child("finish_banner", finish_banner(pkg), x=W / 2, y=H / 2),
        child("prompt", prompt_strip(pkg), x=W / 2, y=H),
        child("countdown", countdown(pkg), x=W / 2, y=H / 2),
        child("pause", pause_button(pkg), x=20, y=20),
        child("fr_monitor", fr_monitor(pkg), x=10, y=H - 32),
    ]))
    return pkg
