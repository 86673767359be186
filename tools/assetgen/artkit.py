"""Building blocks for the art packages: a package holds symbols (clips, shapes, bitmaps, text
fields), a root clip and its exports, and is written as the JSON the game's art reader loads.

Everything here writes plain data in a fixed order, so a package built twice is the same bytes.
"""

import json


def fill(color, alpha=None):
    cmd = {"fill": color}
    if alpha is not None:
        cmd["alpha"] = alpha
    return cmd


def line(width, color="#000000", alpha=None):
    cmd = {"line": width, "color": color}
    if alpha is not None:
        cmd["alpha"] = alpha
    return cmd


def no_line():
    return {"line": -1}


def end_fill():
    return {"endFill": True}


def rect(x, y, w, h):
    return {"rect": [x, y, w, h]}


def round_rect(x, y, w, h, corner):
    return {"roundRect": [x, y, w, h, corner]}


def ellipse(x, y, w, h):
    return {"ellipse": [x, y, w, h]}


def circle(x, y, r):
    return {"circle": [x, y, r]}


def path(text):
    return {"path": text}


def child(name, symbol, **fields):
    """A child placed on the clip's frames (all of them unless from/to say otherwise). Transform
    fields (x, y, scale, scaleX, scaleY, rotation, skewX, skewY, alpha, visible, tint, color) give
    one fixed state; keys=[...] gives keyframes instead."""
    c = {}
    if name:
        c["name"] = name
    c["symbol"] = symbol
    c.update(fields)
    return c


def key(frame, tween=False, **fields):
    k = {"frame": frame}
    k.update(fields)
    if tween:
        k["tween"] = "linear"
    return k


class Package:
    FORMAT = "quorvale-art"
    VERSION = 1

    def __init__(self, frame_rate=60):
        self.frame_rate = frame_rate
        self.symbols = {}
        self.exports = []
        self.root_id = None

    def _add(self, sid, definition):
        if sid in self.symbols:
            raise ValueError("symbol defined twice: " + sid)
        self.symbols[sid] = definition
        return sid

    def shape(self, sid, draw):
        return self._add(sid, {"type": "shape", "draw": list(draw)})

    def text(self, sid, text="", font="_sans", size=20, color="#000000", bold=False, align="left",
             width=100, height=30, auto_size="none", word_wrap=False, multiline=False):
        d = {"type": "text", "text": text, "font": font, "size": size, "color": color, "bold": bold,
             "align": align, "width": width, "height": height, "autoSize": auto_size,
             "wordWrap": word_wrap, "multiline": multiline}
        return self._add(sid, d)

    def bitmap(self, sid, file, width=None, height=None, smooth=True):
        d = {"type": "bitmap", "file": file, "smooth": smooth}
        if width is not None:
            d["width"] = width
            d["height"] = height
        return self._add(sid, d)

    def clip(self, sid, children=(), frames=1, labels=None, sounds=None, draw=None):
        d = {"type": "clip", "frames": frames}
        if labels:
            d["labels"] = dict(labels)
        if draw:
            d["draw"] = list(draw)
        d["children"] = list(children)
        if sounds:
            d["sounds"] = list(sounds)
        return self._add(sid, d)

    def export(self, sid):
        self.exports.append(sid)

    def root(self, sid):
        self.root_id = sid

    def to_json(self):
        doc = {"format": self.FORMAT, "version": self.VERSION, "frameRate": self.frame_rate,
               "root": self.root_id, "exports": self.exports, "symbols": self.symbols}
        return json.dumps(doc, indent=1, ensure_ascii=False) + "\n"


# Shared looks -------------------------------------------------------------------------------

def label_text(pkg, sid, text, size=20, color="#ffffff", width=200, height=None, align="center",
               bold=True, auto_size="none"):
    return pkg.text(sid, text=text, size=size, color=color, bold=bold, align=align, width=width,
                    height=height if height is not None else round(size * 1.4), auto_size=auto_size)


def labelled_box(pkg, sid, w, h, color, label, x=0, y=0, text_color="#ffffff", size=None, corner=0):
    """A clip showing a coloured box with its name written on it: what a placeholder is at a glance."""
    size = size or max(10, min(28, round(min(h * 0.45, w / max(4, len(label)) * 1.6))))
    box = pkg.shape(sid + ".box", [fill(color), round_rect(x, y, w, h, corner) if corner else rect(x, y, w, h),
                                   end_fill()])
    th = round(size * 1.4)
    txt = label_text(pkg, sid + ".label", label, size=size, color=text_color, width=w, height=th)
    return pkg.clip(sid, [child("", box), child("", txt, x=x, y=y + (h - th) / 2)])


def audio_package(sound_file, loops=999, frame_rate=60):
    """A looping sound package: frame 1 silent, entering frame 2 starts the loop, frame 3 is any
    other frame."""
    pkg = Package(frame_rate)
    pkg.root(pkg.clip("Root", frames=3, sounds=[{"frame": 2, "file": sound_file, "loops": loops}]))
    return pkg
