/*
 * Turns the recorded commands of a Graphics into paths and replays such paths through cairo.
 * compile visits the commands in order and feeds a Builder, which keeps the pen position, the open
 * fill, the line style in force and the strokes waiting for that fill. Outlines drawn edge by edge
 * go through segment, while rectangles and ellipses arrive whole through closedShape. endFill is
 * where a fill and its waiting strokes join the paint list, so compile finishes with one more call
 * to it.
 */
#include "platform/render/ShapeProgram.h"

#include "platform/display/BitmapData.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace platform {

namespace {

// Four cubic arcs make an ellipse to well under a device pixel.
constexpr double KAPPA = 0.5522847498307936;

using Op = ShapeProgram::PathOp;
using Ops = std::vector<Op>;

// Unused slots hold zero because appendPath tests all six numbers of an op before it looks at the
// kind.
Op move(double x, double y) {
    return {Op::Kind::Move, {x, y, 0, 0, 0, 0}};
}
Op line(double x, double y) {
    return {Op::Kind::Line, {x, y, 0, 0, 0, 0}};
}
Op curve(double c1x, double c1y, double c2x, double c2y, double x, double y) {
    return {Op::Kind::Curve, {c1x, c1y, c2x, c2y, x, y}};
}
Op close() {
    return {Op::Kind::Close, {}};
}

// Runs from the rightmost point through four quarter arcs back to it. For a box of 100 by 50 at
// the origin, rx is 50 and kx about 27.6, so the first arc goes from (100, 25) to (50, 50). A
// negative size makes the radii negative too, which traces the same outline from the opposite
// side.
Ops ellipse(double x, double y, double w, double h) {
    double rx = w / 2, ry = h / 2, cx = x + rx, cy = y + ry, kx = rx * KAPPA, ky = ry * KAPPA;
    return {move(cx + rx, cy),
            curve(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry),
            curve(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy),
            curve(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry),
            curve(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy),
            close()};
}

Ops roundRect(double x, double y, double w, double h, double ew, double eh) {
    // Work on the normalised box so that negative sizes draw the same shape.
    if (w < 0) {
        // With x = 10 and w = -4 this gives x = 6 and w = 4. Left negative, w / 2 would win the
        // min below and the corners would come out square.
        x += w;
        w = -w;
    }
    if (h < 0) {
        y += h;
        h = -h;
    }
    // Radii stop at half the side so that opposite corners can't overlap: a 100 by 40 box with a
    // 60 by 60 corner ellipse gets rx = 30 but ry = 20.
    double rx = std::min(std::fabs(ew) / 2, w / 2), ry = std::min(std::fabs(eh) / 2, h / 2);
    if (rx <= 0 || ry <= 0)
        return {move(x, y), line(x + w, y), line(x + w, y + h), line(x, y + h), close()};
    // These offsets are measured from the box corner, not from the arc's centre as in ellipse,
    // hence 1 - KAPPA.
    double kx = rx * (1 - KAPPA), ky = ry * (1 - KAPPA);
    double r = x + w, b = y + h;
    return {move(x + rx, y),
            line(r - rx, y),
            curve(r - kx, y, r, y + ky, r, y + ry),
            line(r, b - ry),
            curve(r, b - ky, r - kx, b, r - rx, b),
            line(x + rx, b),
            curve(x + kx, b, x, b - ky, x, b - ry),
            line(x, y + ry),
            curve(x, y + ky, x + kx, y, x + rx, y),
            close()};
}

// Holds the state between commands. Fill and stroke paths are gathered separately, since a fill
// needs closed outlines while a stroke must stay open where the drawing did.
class Builder {
public:
    std::vector<ShapeProgram::Paint> paints;
    BoundsAccumulator acc;
    bool hairlines = false;

    void startFill(ShapeProgram::Paint style) {
        // A new fill ends the one before it, so two fills in a row need no endFill between them.
        endFill();
        _fill = std::move(style);
    }

    void endFill() {
        if (_fill) {
            // An open outline is closed back to where it started, with the line style in force.
            if (_openSub.size() > 1 && !samePoint(_pen, _subStart) && _line)
                segment(line(_subStart.x, _subStart.y), _subStart);
            // Both calls must run while _fill is still set: finishOpenSub appends to its path, and
            // flushStroke uses it to send the last stroke to _pendingStrokes instead of straight
            // to paints.
            finishOpenSub();
            flushStroke();
            // A fill that enclosed nothing leaves no paint, but strokes drawn during it are still
            // emitted.
            if (!_fill->path.empty())
                paints.push_back(std::move(*_fill));
            for (auto& s : _pendingStrokes)
                paints.push_back(std::move(s));
            _pendingStrokes.clear();
            _fill.reset();
        } else {
            flushStroke();
        }
    }

    void lineStyle(const Graphics::LineStyle& l) {
        // What was drawn so far is emitted with the old style before _line changes, because one
        // paint carries a single colour and thickness.
        flushStroke();
        // A negative or non-finite thickness turns the line off; zero is kept and means a
        // hairline.
        if (l.thickness < 0 || !std::isfinite(l.thickness)) {
            _line.reset();
            return;
        }
        _line = l;
    }

    void moveTo(double x, double y) {
        finishOpenSub();
        _pen = _subStart = {x, y};
        // The stroke isn't flushed here, so several separate lines in one style share a paint. The
        // next segment writes the move itself, and a moveTo with nothing after it leaves no trace.
        _strokeSubOpen = false;
    }

    // Adds one edge from the pen to `end`, which must be the end point of `op`. The edge goes to
    // the fill outline, the stroke or both, depending on which are active.
    void segment(const Op& op, const Point& end) {
        if (_fill) {
            if (_openSub.empty())
                _openSub.push_back(move(_pen.x, _pen.y));
            _openSub.push_back(op);
        }
        if (_line) {
            if (!_strokeSubOpen) {
                _stroke.push_back(move(_pen.x, _pen.y));
                addPoint(_pen, true);
                _strokeSubOpen = true;
            }
            _stroke.push_back(op);
        }
        addOp(op, _line.has_value());
        // The pen moves last, as the moves written above need the old position.
        _pen = end;
    }

    void quadratic(const Graphics::CurveTo& c) {
        // A quadratic curve is a cubic with its controls two thirds of the way to the quadratic's.
        Point p0 = _pen;
        // From (0, 0) with control (30, 60) to (60, 0), the cubic's controls are (20, 40) and (40,
        // 40).
        segment(curve(p0.x + 2.0 / 3 * (c.cx - p0.x), p0.y + 2.0 / 3 * (c.cy - p0.y),
                      c.x + 2.0 / 3 * (c.cx - c.x), c.y + 2.0 / 3 * (c.cy - c.y), c.x, c.y),
                {c.x, c.y});
    }

    // Adds an outline that already has its own move and close. The pen and any open outline stay
    // as they were, so edges can carry on from the old pen position afterwards.
    void closedShape(const Ops& ops) {
        if (_fill)
            _fill->path.insert(_fill->path.end(), ops.begin(), ops.end());
        if (_line) {
            _stroke.insert(_stroke.end(), ops.begin(), ops.end());
            // Makes the next segment start with its own move; otherwise it would continue from the
            // closed shape instead of the pen.
            _strokeSubOpen = false;
        }
        for (const auto& op : ops)
            addOp(op, _line.has_value());
    }

private:
    static bool samePoint(const Point& a, const Point& b) { return a.x == b.x && a.y == b.y; }

    void addPoint(const Point& p, bool stroked) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return;
        // A stroke reaches half its thickness to either side of the path, so a 6 pixel line widens
        // the box by 3.
        double half = stroked && _line ? _line->thickness / 2 : 0;
        acc.add(p.x - half, p.y - half);
        acc.add(p.x + half, p.y + half);
    }
    void addOp(const Op& op, bool stroked) {
        // A curve counts its two control points as well as its end. It can't leave the hull of
        // those points, so the box may be too large for the curve but needs no search for its
        // extremes.
        int n = op.kind == Op::Kind::Curve ? 3 : op.kind == Op::Kind::Close ? 0 : 1;
        for (int i = 0; i < n; ++i)
            addPoint({op.p[2 * i], op.p[2 * i + 1]}, stroked);
    }

    void finishOpenSub() {
        if (_fill && _openSub.size() > 1) {
            _fill->path.insert(_fill->path.end(), _openSub.begin(), _openSub.end());
            _fill->path.push_back(close());
        }
        _openSub.clear();
    }

    void flushStroke() {
        bool hasSegment = std::any_of(_stroke.begin(), _stroke.end(), [](const Op& o) {
            return o.kind == Op::Kind::Line || o.kind == Op::Kind::Curve || o.kind == Op::Kind::Close;
        });
        if (_line && hasSegment) {
            ShapeProgram::Paint s;
            s.kind = ShapeProgram::Paint::Kind::Stroke;
            s.color = _line->color;
            s.alpha = _line->alpha;
            s.thickness = _line->thickness;
            s.path = std::move(_stroke);
            hairlines = hairlines || s.thickness == 0;
            (_fill ? _pendingStrokes : paints).push_back(std::move(s));
        }
        // After the move above the vector's content is unspecified, so it is cleared before reuse.
        _stroke.clear();
        _strokeSubOpen = false;
    }

    std::optional<ShapeProgram::Paint> _fill;
    std::optional<Graphics::LineStyle> _line;
    Ops _openSub;
    Ops _stroke;
    bool _strokeSubOpen = false;
    std::vector<ShapeProgram::Paint> _pendingStrokes;
    Point _pen{}, _subStart{};
};

} // namespace

std::shared_ptr<const ShapeProgram> ShapeProgram::compile(const Graphics& graphics) {
    Builder b;
    for (const auto& cmd : graphics.commands()) {
        std::visit(
            [&](const auto& c) {
                using T = std::decay_t<decltype(c)>;
                if constexpr (std::is_same_v<T, Graphics::SolidFill>) {
                    Paint p;
                    p.kind = Paint::Kind::SolidFill;
                    p.color = c.color;
                    p.alpha = c.alpha;
                    b.startFill(std::move(p));
                } else if constexpr (std::is_same_v<T, Graphics::BitmapFill>) {
                    Paint p;
                    p.kind = Paint::Kind::BitmapFill;
                    p.bitmap = c.bitmap;
                    p.bitmapMatrix = c.matrix;
                    p.repeat = c.repeat;
                    p.smooth = c.smooth;
                    b.startFill(std::move(p));
                } else if constexpr (std::is_same_v<T, Graphics::EndFill>) {
                    b.endFill();
                } else if constexpr (std::is_same_v<T, Graphics::LineStyle>) {
                    b.lineStyle(c);
                } else if constexpr (std::is_same_v<T, Graphics::MoveTo>) {
                    b.moveTo(c.x, c.y);
                } else if constexpr (std::is_same_v<T, Graphics::LineTo>) {
                    b.segment(line(c.x, c.y), {c.x, c.y});
                } else if constexpr (std::is_same_v<T, Graphics::CurveTo>) {
                    b.quadratic(c);
                } else if constexpr (std::is_same_v<T, Graphics::CubicCurveTo>) {
                    b.segment(curve(c.c1x, c.c1y, c.c2x, c.c2y, c.x, c.y), {c.x, c.y});
                } else if constexpr (std::is_same_v<T, Graphics::DrawRect>) {
                    b.closedShape({move(c.x, c.y), line(c.x + c.w, c.y), line(c.x + c.w, c.y + c.h),
                                   line(c.x, c.y + c.h), close()});
                } else if constexpr (std::is_same_v<T, Graphics::DrawRoundRect>) {
                    b.closedShape(roundRect(c.x, c.y, c.w, c.h, c.ellipseW, c.ellipseH));
                } else if constexpr (std::is_same_v<T, Graphics::DrawEllipse>) {
                    b.closedShape(ellipse(c.x, c.y, c.w, c.h));
                }
            },
            cmd);
    }
    // Emits a fill or stroke still open after the last command.
    b.endFill();
    auto program = std::make_shared<ShapeProgram>();
    program->_paints = std::move(b.paints);
    program->_bounds = b.acc.rect();
    program->_hasHairlines = b.hairlines;
    return program;
}

bool ShapeProgram::isSingleFill() const {
    return _paints.size() == 1 && _paints[0].kind != Paint::Kind::Stroke;
}

std::uint64_t ShapeProgram::bitmapSignature() const {
    std::uint64_t sig = 0;
    for (const auto& p : _paints)
        if (p.bitmap) {
            // Any change to any bitmap moves the sum; the pointer tells bitmaps apart.
            sig = sig * 1000003u + reinterpret_cast<std::uintptr_t>(p.bitmap.get());
            // Doubling the revision leaves the lowest bit for the disposed flag: revision 5 gives
            // 10 while live and 11 once disposed, and revision 6 starts at 12.
            sig = sig * 1000003u + p.bitmap->revision() * 2 + (p.bitmap->disposed() ? 1 : 0);
        }
    return sig;
}

void ShapeProgram::appendPath(cairo_t* cr, const std::vector<PathOp>& path) {
    for (const auto& op : path) {
        // A point that is not a number would poison the whole path; such a step is left out.
        if (!std::all_of(std::begin(op.p), std::end(op.p), [](double v) { return std::isfinite(v); }))
            continue;
        switch (op.kind) {
        case PathOp::Kind::Move:
            cairo_move_to(cr, op.p[0], op.p[1]);
            break;
        case PathOp::Kind::Line:
            cairo_line_to(cr, op.p[0], op.p[1]);
            break;
        case PathOp::Kind::Curve:
            cairo_curve_to(cr, op.p[0], op.p[1], op.p[2], op.p[3], op.p[4], op.p[5]);
            break;
        case PathOp::Kind::Close:
            cairo_close_path(cr);
            break;
        }
    }
}

} // namespace platform
