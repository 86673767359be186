"""The did-you-know cards: one card (registered at its centre) with its found face, not-found face,
challenge picture (one frame per challenge id) and arrival veil; the two arrows, the close button and
five page dots."""

from artkit import (Package, child, key, fill, end_fill, rect, round_rect, circle, ellipse, path, line, no_line,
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


INK = "#3a2410"
WOOD = "#8d5b2c"
METAL = "#9e9e9e"
GOLD = "#e8b64c"
LEAF = "#4c8c3a"
SKY = "#6fa8dc"


def ink(width=4):
    return line(width, INK)


# A simple drawing of what each game is, inside the picture box (-200 … 200, -130 … 130), with no
# writing on it: the fact text is laid over the picture, so the picture holds no text of its own.
DRAWINGS = {
    "bowAndArrow": [ink(6), path("M -60 -120 Q 60 0 -60 120"), ink(2), path("M -60 -120 L -60 120"),
                    ink(4), path("M -110 0 L 150 0"), fill(METAL), path("M 150 0 L 125 -14 L 125 14 Z"),
                    end_fill(), fill("#c62828"), path("M -110 0 L -130 -14 L -100 0 L -130 14 Z"), end_fill()],
    "grindCorn": [ink(), fill(METAL), path("M -120 10 L 120 10 L 80 110 L -80 110 Z"), end_fill(),
                  fill(WOOD), path("M 20 -120 L 50 -120 L 10 40 L -20 40 Z"), end_fill(),
                  fill(GOLD), ellipse(-170, -60, 70, 120), end_fill()],
    "startFire": [ink(), fill(WOOD), path("M -130 110 L 110 60 L 120 85 L -120 135 Z"),
                  path("M 130 110 L -110 60 L -120 85 L 120 135 Z"), end_fill(),
                  fill("#f57c00"), path("M 0 -120 Q 70 -20 40 70 L -40 70 Q -70 -20 0 -120 Z"), end_fill(),
                  fill(GOLD), path("M 0 -40 Q 30 20 15 70 L -15 70 Q -30 20 0 -40 Z"), end_fill()],
    "tomahawkThrow": [ink(), fill("#ffffff"), circle(90, 0, 110), end_fill(), fill("#c62828"), circle(90, 0, 70),
                      end_fill(), fill("#ffffff"), circle(90, 0, 32), end_fill(),
                      fill(WOOD), path("M -190 100 L -170 115 L -60 -60 L -80 -75 Z"), end_fill(),
                      fill(METAL), path("M -95 -90 L -40 -110 L -30 -40 L -70 -50 Z"), end_fill()],
    "warDrum": [ink(), fill("#c62828"), rect(-110, -40, 220, 150), end_fill(), fill("#f4e3c1"),
                ellipse(-110, -80, 220, 80), end_fill(), ink(3), path("M -110 0 L -60 110 L 0 0 L 60 110 L 110 0"),
                ink(8), path("M -150 -130 L -30 -50 M 150 -130 L 30 -50")],
    "mayflower": [ink(), fill(SKY), path("M -200 100 Q -150 80 -100 100 Q -50 120 0 100 Q 50 80 100 100 "
                                         "Q 150 120 200 100 L 200 130 L -200 130 Z"), end_fill(),
                  fill(WOOD), path("M -150 40 L 150 40 L 110 100 L -110 100 Z"), end_fill(),
                  ink(6), path("M 0 40 L 0 -125"), ink(3), fill("#ffffff"),
                  path("M 6 -115 Q 90 -70 6 -20 Z M -6 -100 Q -90 -60 -6 -10 Z"), end_fill()],
    "plantCorn": [ink(), fill(WOOD), ellipse(-180, 70, 360, 70), end_fill(), fill(LEAF),
                  path("M -6 80 L 6 80 L 6 -100 L -6 -100 Z M 0 -20 Q 70 -60 90 -20 Q 50 -30 0 0 Z "
                       "M 0 20 Q -70 -20 -90 20 Q -50 10 0 40 Z"), end_fill(),
                  fill(GOLD), ellipse(10, -120, 34, 80), end_fill()],
    "colonizeLand": [ink(), fill(WOOD), rect(-150, -10, 180, 120), end_fill(), fill("#c62828"),
                     path("M -170 -10 L -60 -100 L 50 -10 Z"), end_fill(), fill("#5b3a1e"), rect(-80, 40, 40, 70),
                     end_fill(), fill(WOOD), rect(120, 20, 24, 90), end_fill(), fill(LEAF),
                     path("M 132 -120 L 190 30 L 74 30 Z"), end_fill()],
    "flyKite": [ink(), fill("#c62828"), path("M 60 -125 L 130 -40 L 60 60 L -10 -40 Z"), end_fill(),
                ink(2), path("M 60 60 Q 0 110 -60 70 Q -120 30 -180 120"),
                fill(GOLD), path("M -30 80 L -10 95 L -30 105 Z M -100 60 L -80 75 L -100 85 Z"), end_fill()],
    "blacksmith": [ink(), fill("#555555"), path("M -150 -20 L 110 -20 Q 100 20 40 30 L 40 70 L 80 110 "
                                                "L -100 110 L -60 70 L -60 30 Q -130 20 -150 -20 Z"), end_fill(),
                   fill(WOOD), path("M 40 -120 L 60 -128 L 140 40 L 120 48 Z"), end_fill(),
                   fill(METAL), rect(0, -130, 90, 40), end_fill()],
    "teaParty": [ink(), fill(SKY), path("M -200 80 Q -100 50 0 80 Q 100 110 200 80 L 200 130 L -200 130 Z"),
                 end_fill(), fill(WOOD), rect(-80, -60, 160, 120), end_fill(), ink(3),
                 path("M -80 -60 L 80 60 M 80 -60 L -80 60"), ink(), fill("#ffffff"),
                 ellipse(110, -110, 60, 40), end_fill()],
    "haskwyn": [ink(), fill(GOLD), path("M -80 60 Q -80 -90 0 -100 Q 80 -90 80 60 L 100 80 L -100 80 Z"),
                end_fill(), fill(WOOD), circle(0, 95, 20), end_fill(), ink(6), path("M 0 -100 L 0 -125")],
    "yankeeDoodle": [ink(), fill("#1f4e9c"), path("M -150 40 Q 0 -110 150 40 Q 0 0 -150 40 Z"), end_fill(),
                     fill("#ffffff"), path("M 20 -40 Q 120 -150 170 -120 Q 100 -90 40 -20 Z"), end_fill(),
                     ink(6), path("M -120 110 L 60 80"), fill(INK), circle(60, 80, 8), end_fill()],
    "sawLog": [ink(), fill(WOOD), rect(-150, -20, 300, 100), end_fill(), fill(GOLD), ellipse(120, -20, 60, 100),
               end_fill(), fill(METAL), path("M -60 -120 L 80 -60 L 50 10 L 40 -10 L 30 5 L 20 -15 L 10 0 "
                                             "L 0 -20 L -10 -5 L -20 -25 L -30 -10 L -90 -40 Z"), end_fill()],
    "cattleWrangle": [ink(), fill(WOOD), ellipse(-60, -60, 120, 150), end_fill(), fill("#ffffff"),
                      path("M -60 -40 Q -130 -90 -110 -20 Z M 60 -40 Q 130 -90 110 -20 Z"), end_fill(),
                      fill("#f1c9a0"), ellipse(-40, 40, 80, 50), end_fill(), ink(5),
                      ellipse(-190, -120, 120, 80), path("M -130 -40 Q -160 60 -60 120")],
    "handCar": [ink(), fill(METAL), rect(-190, 100, 380, 12), end_fill(), fill("#c62828"), rect(-120, 20, 240, 60),
                end_fill(), fill("#555555"), circle(-70, 90, 26), circle(70, 90, 26), end_fill(),
                ink(8), path("M 0 20 L 0 -60 M -90 -90 L 90 -30")],
    "bearWrestling": [ink(), fill(WOOD), circle(0, 0, 100), circle(-80, -80, 35), circle(80, -80, 35), end_fill(),
                      fill("#f1c9a0"), ellipse(-45, 10, 90, 70), end_fill(), fill(INK), circle(-40, -25, 10),
                      circle(40, -25, 10), circle(0, 30, 14), end_fill()],
    "ponyExpress": [ink(), fill(METAL), path("M -90 110 L -110 -20 Q -100 -120 0 -125 Q 100 -120 110 -20 "
                                             "L 90 110 L 50 110 L 65 -20 Q 60 -80 0 -82 Q -60 -80 -65 -20 "
                                             "L -50 110 Z"), end_fill(),
                    fill(WOOD), rect(120, -10, 80, 70), end_fill()],
    "digger": [ink(), fill(WOOD), path("M -150 -120 L -130 -130 L 40 30 L 20 40 Z"), end_fill(), fill(METAL),
               path("M 10 20 L 80 0 L 120 80 L 60 120 L 30 90 Z"), end_fill(), fill("#795548"),
               ellipse(-190, 70, 180, 60), end_fill(), fill(GOLD), circle(-110, 80, 14), end_fill()],
    "telegraph": [ink(), fill(WOOD), rect(-110, -120, 20, 250), rect(-170, -100, 140, 16), end_fill(),
                  ink(2), path("M -200 -92 Q -100 -60 200 -92"), ink(), fill("#555555"),
                  rect(20, 60, 160, 50), end_fill(), fill(METAL), path("M 40 40 L 160 20 L 160 34 L 40 54 Z"),
                  end_fill()],
    "goldenSpike": [ink(), fill(WOOD), rect(-190, 60, 380, 30), end_fill(), fill(METAL),
                    rect(-200, 40, 400, 16), rect(-200, 96, 400, 16), end_fill(),
                    fill(GOLD), path("M -20 -120 L 20 -120 L 12 40 L 0 60 L -12 40 Z"), rect(-40, -130, 80, 20),
                    end_fill()],
    "panForGold": [ink(), fill(SKY), path("M -200 90 Q -100 60 0 90 Q 100 120 200 90 L 200 130 L -200 130 Z"),
                   end_fill(), fill(METAL), ellipse(-160, -40, 320, 110), end_fill(), fill("#bdbdbd"),
                   ellipse(-110, -20, 220, 65), end_fill(), fill(GOLD), circle(-30, 10, 14), circle(20, 0, 10),
                   circle(50, 20, 12), end_fill()],
}


def thumbnails(pkg):
    children, labels = [], {}
    for i, cid in enumerate(CHALLENGES, start=1):
        picture = pkg.clip(f"thumb.{cid}", [
            child("", pkg.shape(f"thumb.{cid}.box", [fill(PALETTE[i % len(PALETTE)], 0.35),
                                                     round_rect(-220, -150, 440, 300, 20), end_fill()])),
            child("", pkg.shape(f"thumb.{cid}.drawing", DRAWINGS[cid]))])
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
