"""The promotion card (registered at its top-left corner): frame 1 is the card on its own, frame 2
adds the store banner that a tap follows. The close button is registered at its centre; the card
carries it on its top-left corner."""

from artkit import Package, child, key, fill, end_fill, round_rect, circle, path, line, label_text

PATH = "screens/CrossPromo"
CARD_W, CARD_H = 600, 400


def card(pkg):
    body = pkg.shape("card.body", [line(4, "#3a2410"), fill("#f4e3c1"), round_rect(0, 0, CARD_W, CARD_H, 30),
                                   end_fill(), fill("#6c3f9e"), round_rect(40, 40, CARD_W - 80, 200, 20),
                                   end_fill()])
    title = label_text(pkg, "card.title", "ANOTHER APP", size=44, color="#fff4d6", width=CARD_W - 80, height=60)
    line_text = label_text(pkg, "card.line", "by the makers of this game", size=24, color="#3a2410",
                           width=CARD_W - 80, height=34, bold=False)
    banner = pkg.shape("card.banner", [fill("#1ba39c"), round_rect(90, 300, CARD_W - 180, 64, 20), end_fill()])
    banner_text = label_text(pkg, "card.bannerText", "SEE IT IN THE STORE", size=26, width=CARD_W - 180,
                             height=36)
    return pkg.clip("PromoCard", [
        child("", body),
        child("", title, x=40, y=110),
        child("", line_text, x=40, y=254),
        child("", banner, **{"from": 2, "to": 2}),
        child("", banner_text, x=90, y=314, **{"from": 2, "to": 2}),
    ], frames=2)


def close_button(pkg):
    face = pkg.shape("close.face", [line(3, "#3a2410"), fill("#c8372d"), circle(0, 0, 30), end_fill(),
                                    line(6, "#ffffff"), path("M -12 -12 L 12 12 M 12 -12 L -12 12")])
    face_clip = pkg.clip("CloseFace", [child("", face)])
    return pkg.clip("Close", [child("face", face_clip, keys=[key(1, scale=1), key(2, tween=True, scale=0.9),
                                                             key(6, scale=1)])],
                    frames=6, labels={"tap": 2, "tap_end": 6})


def build(definition):
    pkg = Package(frame_rate=60)
    pkg.root(pkg.clip("CrossPromoRoot", [child("promoCard", card(pkg)), child("close", close_button(pkg))]))
    return pkg
