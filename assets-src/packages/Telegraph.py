"""The telegraph: an office desk with the key on the left, the code strip running under it with its
hit line, and the pools of letter labels, dots and dashes the code strip is laid out from. At the end
the operator reads the message and reacts, then the telegram shows. Positions are in the 1136 x 768
design layout; the code places the key and the strip at their design positions (the strip 25 lower)."""

from artkit import (Package, child, key, fill, end_fill, rect, round_rect, circle, ellipse, path,
                    line, no_line, label_text)

PATH = "challenges/Telegraph"
W, H = 1136, 768
U = 20                  # one Morse unit in strip units: a dot is one wide, a dash three
HIT_X = 300             # the hit line's design x
STRIP_Y = 560
LETTERS, DOTS, DASHES = 44, 48, 44
OUTPUT_W = 760


def background(pkg):
    wall = pkg.shape("background.wall", [
        fill("#6b4a2e"), rect(0, 0, W, H), end_fill(),
        fill("#7d5837"), rect(0, 0, W, 420), end_fill(),
        fill("#c9b48a"), rect(760, 60, 300, 200), end_fill(), line(6, "#3a2410"), rect(760, 60, 300, 200),
        path("M 910 60 L 910 260 M 760 160 L 1060 160"), no_line(),
        fill("#4a3120"), rect(0, 420, W, 40), end_fill(),
        fill("#5b3d27"), rect(0, 460, W, H - 460), end_fill()])
    title = label_text(pkg, "background.title", "Telegraph Office", size=30, color="#f3efd2", width=420,
                       height=42)
    return pkg.clip("Background", [child("", wall), child("", title, x=60, y=40)])


def telegraph(pkg):
    base = pkg.shape("telegraph.base", [line(3, "#1a0f06"), fill("#3a2410"), round_rect(-150, 20, 300, 40, 8),
                                        end_fill(), fill("#b08d57"), rect(90, -10, 30, 34), end_fill()])
    knob = pkg.shape("telegraph.knob", [line(3, "#1a0f06"), fill("#202020"), ellipse(-150, -40, 60, 36),
                                        end_fill()])
    bar = pkg.shape("telegraph.bar", [line(3, "#1a0f06"), fill("#d4a64a"), rect(-130, -14, 240, 16), end_fill()])
    coil = pkg.shape("telegraph.spring", [line(4, "#909090"), path("M -6 0 L 6 6 L -6 12 L 6 18 L -6 24 L 6 30")])
    spring = pkg.clip("Telegraph.spring", [child("", coil)])
    arm = pkg.clip("Telegraph.arm", [child("", bar), child("", knob), child("spring", spring, x=-40, y=0)])
    shadow = lambda sid, x, w: pkg.shape(sid, [fill("#000000", 0.3), ellipse(x - w / 2, 54, w, 14), end_fill()])
    label = label_text(pkg, "telegraph.label", "KEY", size=20, color="#f3efd2", width=120, height=28)
    return pkg.clip("Telegraph", [
        child("shadow_tap", shadow("telegraph.shadow_tap", -120, 60)),
        child("shadow_spring", shadow("telegraph.shadow_spring", -40, 30)),
        child("arm_shadow", shadow("telegraph.arm_shadow", 0, 240)),
        child("", base), child("arm", arm, x=100, y=0), child("", label, x=-60, y=26)])


def beep(pkg):
    # Off the display list: "stop" is silent, "play" sounds the key's tone while it stands there.
    return pkg.clip("Beep", frames=2, labels={"stop": 1, "play": 2},
                    sounds=[{"frame": 2, "file": "Telegraph_Beep.mp3", "loops": 999}])


def looks(pkg, sid, draw_normal, draw_hit, draw_miss, draw_fact=None):
    """A symbol's frames: 1 normal, then (dashes) "factoid", "factoid_miss", "factoid_hit", and
    "miss" and "hit" of four frames each."""
    segments = [("", 1, 1, draw_normal)]
    labels = {}
    frame = 2
    if draw_fact:
        for name, look, n in (("factoid", draw_fact, 1), ("factoid_miss", draw_miss, 4), ("factoid_hit", draw_hit, 4)):
            labels[name] = frame
            segments.append((name, frame, frame + n - 1, look))
            frame += n
    for name, look in (("miss", draw_miss), ("hit", draw_hit)):
        labels[name] = frame
        segments.append((name, frame, frame + 3, look))
        frame += 4
    children = [child("", pkg.shape(f"{sid}.{name or 'normal'}", look), **{"from": a, "to": b})
                for name, a, b, look in segments]
    return pkg.clip(sid, children, frames=frame - 1, labels=labels)


def dot(pkg):
    r = U / 2
    return looks(pkg, "Dot",
                 [fill("#f3efd2"), circle(0, 0, r), end_fill()],
                 [fill("#5cd65c"), circle(0, 0, r), end_fill()],
                 [fill("#d9342b"), circle(0, 0, r), end_fill()])


def dash(pkg):
    return looks(pkg, "Dash",
                 [fill("#f3efd2"), rect(0, -U / 2, 3 * U, U), end_fill()],
                 [fill("#5cd65c"), rect(0, -U / 2, 3 * U, U), end_fill()],
                 [fill("#d9342b"), rect(0, -U / 2, 3 * U, U), end_fill()],
                 [fill("#3b7dd8"), rect(0, -U / 2, 3 * U, U), end_fill()])


def letter(pkg):
    field = pkg.text("Letter.textField", text="A", size=22, color="#ffe9a8", bold=True, align="center",
                     width=40, height=30)
    holder = pkg.clip("Letter.a", [child("textField", field, y=18)])
    # Hidden until sent right; "appear" grows it into place.
    return pkg.clip("Letter", [child("a", holder, keys=[key(1, alpha=1), key(2, tween=True, alpha=0, y=12),
                                                        key(10, alpha=1, y=0)])],
                    frames=10, labels={"appear": 2})


def code_ui(pkg):
    strip = pkg.shape("codeUI.strip", [fill("#1c130b", 0.85), rect(-HIT_X, -28, W, 90), end_fill()])
    hit_line = pkg.shape("codeUI.hitLine", [fill("#f2c14e"), rect(-2, -40, 4, 110), end_fill(),
                                            fill("#f2c14e", 0.25), rect(-30, -28, 60, 90), end_fill()])
    mark = label_text(pkg, "codeUI.mark", "KEY HERE", size=14, color="#f2c14e", width=120, height=20)
    one_letter, one_dot, one_dash = letter(pkg), dot(pkg), dash(pkg)
    pools = [child("letters", pkg.clip("Letters", [child(f"l{i}", one_letter) for i in range(LETTERS)])),
             child("dots", pkg.clip("Dots", [child(f"d{i}", one_dot) for i in range(DOTS)])),
             child("dashes", pkg.clip("Dashes", [child(f"h{i}", one_dash) for i in range(DASHES)]))]
    # Its own timeline is the music: entering frame 2 starts the strip's tune.
    return pkg.clip("CodeUI", [child("", strip), child("", hit_line), child("", mark, x=-60, y=-60)] + pools,
                    frames=2, sounds=[{"frame": 2, "file": "Telegraph_Strip.mp3", "loops": 999}])


def payoff1(pkg):
    room = pkg.shape("payoff1.room", [fill("#3a2a1c"), rect(0, 0, W, H), end_fill(),
                                      fill("#6b4a2e"), rect(0, 520, W, H - 520), end_fill()])
    body = pkg.shape("payoff1.body", [line(3, "#1a0f06"), fill("#2f4a6b"), round_rect(-90, 0, 180, 220, 30),
                                      end_fill(), fill("#e8c39e"), circle(0, -60, 60), end_fill(),
                                      fill("#202020"), rect(-70, -130, 140, 30), end_fill()])
    faces = {"read": ("reading…", "M -25 -40 L 25 -40"), "happy": ("HAPPY!", "M -30 -45 Q 0 -10 30 -45"),
             "shocked": ("SHOCKED!", "M -15 -35 Q 0 -60 15 -35 Q 0 -10 -15 -35"),
             "confused": ("CONFUSED?", "M -30 -30 Q -10 -50 10 -35 Q 20 -28 30 -40")}
    children = [child("", room), child("", body, x=W / 2, y=300)]
    labels, frame = {}, 1
    for name, (word, mouth) in faces.items():
        n = 60 if name == "read" else 40
        labels[name] = frame
        face = pkg.shape(f"payoff1.{name}", [line(4, "#1a0f06"), path(mouth), no_line(), fill("#1a0f06"),
                                             circle(-22, -70, 6), circle(22, -70, 6), end_fill()])
        text = label_text(pkg, f"payoff1.{name}.text", "The operator: " + word, size=34, color="#f3efd2",
                          width=700, height=48)
        children += [child("", face, x=W / 2, y=300, **{"from": frame, "to": frame + n - 1}),
                     child("", text, x=W / 2 - 350, y=580, **{"from": frame, "to": frame + n - 1})]
        frame += n
    return pkg.clip("Payoff1", children, frames=frame - 1, labels=labels)


def payoff2(pkg):
    room = pkg.shape("payoff2.room", [fill("#2a1f14"), rect(0, 0, W, H), end_fill()])
    paper = pkg.shape("payoff2.paper", [line(3, "#8a7350"), fill("#f4ecd2"), rect(-420, -150, 840, 300),
                                        end_fill(), no_line()])
    head = label_text(pkg, "payoff2.head", "TELEGRAM", size=34, color="#5a4020", width=400, height=46)
    output = pkg.text("payoff2.output", text="", size=30, color="#202020", bold=True, align="left",
                      width=OUTPUT_W, height=90, word_wrap=True, multiline=True)
    # Drawn half the field's width to the left: the game places copies at the field's middle plus a
    # character's left boundary.
    marks = [pkg.shape(f"payoff2.scribble{i}", [line(5, "#1a1a1a"), path(
        f"M {-OUTPUT_W / 2} 6 L {-OUTPUT_W / 2 + 18} 30 M {-OUTPUT_W / 2 + 2} 28 L {-OUTPUT_W / 2 + 16} 4"
        if i == 0 else f"M {-OUTPUT_W / 2} 10 Q {-OUTPUT_W / 2 + 10} 30 {-OUTPUT_W / 2 + 18} 8 "
                       f"Q {-OUTPUT_W / 2 + 6} 24 {-OUTPUT_W / 2 + 16} 30")]) for i in range(2)]
    scribbles = pkg.clip("Telegram.scribbles", [child(f"s{i}", m) for i, m in enumerate(marks)])
    telegram = pkg.clip("Telegram", [child("", paper), child("", head, x=-200, y=-140),
                                     child("output", output, x=-OUTPUT_W / 2, y=-70),
                                     child("scribbles", scribbles)])
    return pkg.clip("Payoff2", [child("", room), child("telegram", telegram, keys=[
        key(1, tween=True, x=W / 2, y=H + 200), key(30, x=W / 2, y=H / 2)])], frames=30)


def build(definition):
    pkg = Package(frame_rate=60)
    pkg.root(pkg.clip("TelegraphRoot", [
        child("background", background(pkg)),
        child("telegraph", telegraph(pkg), x=260, y=330),
        child("beep", beep(pkg)),
        child("codeUI", code_ui(pkg), x=HIT_X, y=STRIP_Y),
        child("payoff1", payoff1(pkg)),
        child("payoff2", payoff2(pkg)),
    ]))
    return pkg
