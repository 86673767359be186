"""The did-you-know cards: one card (registered at its centre) with its found face, not-found face,
challenge picture (one frame per challenge id) and arrival veil; the two arrows, the close button and
five page dots."""

from artkit import (Package, child, key, fill, end_fill, rect, round_rect, circle, path, line, no_line,
                    label_text, labelled_box)

PATH = "screens/FactDetails"
CARD_W, CARD_H = 520, 420
CHALLENGES = ["bowAndArrow", "grindCorn", "startFire", "tomahawkThrow", "warDrum", "mayflower", "plantCorn",
              "colonizeLand", "flyKite", "blacksmith", "teaParty", "haskwyn", "yankeeDoodle", "sawLog",
              "cattleWrangle", "handCar", "bearWrestling", "ponyExpress", "digger", "telegraph", "goldenSpike",
              "panForGold"]
PALETTE = ["#b5651d", "#2e7d32", "#1565c0", "#8d6e63", "#f9a825", "#6a1b9a", "#00838f", "#c62828"]


def press_keys(frames=6):
    return [key(1, scale=1), key(2, tween=True, scale=0.9), key(frames, scale=1)]


def pressable(pkg, sid, draw):
    face = pkg.shape(sid + ".face", draw)
    return pkg.clip(sid, [child("face", face, keys=press_keys())], frames=6, labels={"tap": 2, "tap_end": 6})


def thumbnails(pkg):
    children, labels = [], {}
    for i, cid in enumerate(CHALLENGES, start=1):
        picture = pkg.clip(f"thumb.{cid}", [
            child("", pkg.shape(f"thumb.{cid}.box", [fill(PALETTE[i % len(PALETTE)]),
                                                     round_rect(-220, -150, 440, 300, 20), end_fill()])),
            child("", label_text(pkg, f"thumb.{cid}.name", cid, size=26, width=440, height=40), x=-220, y=-140)])
        children.append(child("", picture, **{"from": i, "to": i}))
        labels[cid] = i
    return pkg.clip("Thumbnails", children, frames=len(CHALLENGES), labels=labels)


def card(pkg):
    body = pkg.shape("card.body", [line(4, "#3a2410"), fill("#f4e3c1"),
                                   round_rect(-CARD_W / 2, -CARD_H / 2, CARD_W, CARD_H, 30), end_fill()])
    text = pkg.text("details.detailsText", text="A fact.", size=24, color="#3a2410", bold=True, align="center",
                    width=420, height=120, auto_size="center", word_wrap=True, multiline=True)
    details = pkg.clip("Details", [child("detailsText", text, x=-210, y=0)])
    mark = pkg.shape("notFound.mark", [fill("#ffffff", 0.85), circle(0, 0, 70), end_fill()])
    question = label_text(pkg, "notFound.q", "?", size=96, color="#3a2410", width=140, height=130)
    caption = label_text(pkg, "notFound.caption", "NOT FOUND YET", size=22, color="#3a2410", width=300,
                         height=32)
    not_found = pkg.clip("NotFound", [child("", mark, y=45), child("", question, x=-70, y=-23),
                                      child("", caption, x=-150, y=120)])
    veil = pkg.shape("fade.veil", [fill("#ffffff"), round_rect(-CARD_W / 2, -CARD_H / 2, CARD_W, CARD_H, 30),
                                   end_fill()])
    fade = pkg.clip("Fade", [child("", veil)])
    return pkg.clip("Card", [child("", body), child("thumbnails", thumbnails(pkg), y=10),
                             child("details", details), child("notFound", not_found), child("fade", fade)])


def dot(pkg, i):
    off = pkg.shape(f"dot{i}.off", [fill("#9e9e9e"), circle(8, 8, 8), end_fill()])
    on = pkg.shape(f"dot{i}.on", [fill("#f2c14e"), line(2, "#3a2410"), circle(8, 8, 9), end_fill()])
    return pkg.clip(f"Dot{i}", [child("", off), child("", on, keys=[key(1, tween=True, alpha=0),
                                                                  key(8, alpha=1)])], frames=8)


def build(definition):
    pkg = Package(frame_rate=60)
    arrow_l = pressable(pkg, "ArrowL", [line(3, "#3a2410"), fill("#e8b64c"), path("M 0 0 L 50 -45 L 50 45 Z"),
                                        end_fill()])
    arrow_r = pressable(pkg, "ArrowR", [line(3, "#3a2410"), fill("#e8b64c"), path("M 0 0 L -50 -45 L -50 45 Z"),
                                        end_fill()])
    close = pressable(pkg, "Close", [line(3, "#3a2410"), fill("#c8372d"), circle(0, 0, 30), end_fill(),
                                     line(6, "#ffffff"), path("M -12 -12 L 12 12 M 12 -12 L -12 12")])
    children = [child("panel0", card(pkg)), child("arrowL", arrow_l), child("arrowR", arrow_r),
                child("close", close)]
    children += [child(f"dot{i}", dot(pkg, i)) for i in range(5)]
    pkg.root(pkg.clip("FactDetailsRoot", children))
    return pkg
