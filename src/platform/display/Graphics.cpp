#include "platform/display/Graphics.h"

#include <cmath>
#include <numbers>

namespace platform {

namespace {
constexpr int CURVE_STEPS = 12;
constexpr int ELLIPSE_STEPS = 64;
constexpr int CORNER_STEPS = 8;

void addEllipse(std::vector<Point>& poly, double cx, double cy, double rx, double ry) {
    for (int i = 0; i < ELLIPSE_STEPS; ++i) {
        double t = 2 * std::numbers::pi * i / ELLIPSE_STEPS;
        poly.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
    }
}

void addRoundRect(std::vector<Point>& poly, double x, double y, double w, double h, double ew, double eh) {
    double rx = std::min(std::fabs(ew) / 2, std::fabs(w) / 2),
           ry = std::min(std::fabs(eh) / 2, std::fabs(h) / 2);
    struct Corner {
        double cx, cy, start;
    };
    const Corner corners[] = {{x + w - rx, y + ry, -std::numbers::pi / 2},
                              {x + w - rx, y + h - ry, 0},
                              {x + rx, y + h - ry, std::numbers::pi / 2},
                              {x + rx, y + ry, std::numbers::pi}};
    for (const auto& c : corners)
        for (int i = 0; i <= CORNER_STEPS; ++i) {
            double t = c.start + (std::numbers::pi / 2) * i / CORNER_STEPS;
            poly.push_back({c.cx + rx * std::cos(t), c.cy + ry * std::sin(t)});
        }
}

bool insideEvenOdd(const std::vector<std::vector<Point>>& polys, const Point& p) {
    bool inside = false;
    for (const auto& poly : polys) {
        const std::size_t n = poly.size();
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            const Point& a = poly[i];
            const Point& b = poly[j];
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
    }
    return inside;
}

double distanceToSegment(const Point& p, const Point& a, const Point& b) {
    Point ab = b - a, ap = p - a;
    double len2 = ab.x * ab.x + ab.y * ab.y;
    double t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0, 1.0) : 0.0;
    return Point::distance(p, {a.x + ab.x * t, a.y + ab.y * t});
}
} // namespace

void Graphics::push(Command c) {
    _commands.push_back(std::move(c));
    ++_revision;
    _geometry.reset();
}

void Graphics::beginFill(std::uint32_t color, double alpha) {
    push(SolidFill{color & 0xffffff, alpha});
}
void Graphics::beginBitmapFill(std::shared_ptr<BitmapData> bitmap, const Matrix& matrix, bool repeat,
                               bool smooth) {
    push(BitmapFill{std::move(bitmap), matrix, repeat, smooth});
}
void Graphics::endFill() {
    push(EndFill{});
}
void Graphics::lineStyle(double thickness, std::uint32_t color, double alpha) {
    push(LineStyle{thickness, color & 0xffffff, alpha});
}
void Graphics::moveTo(double x, double y) {
    push(MoveTo{x, y});
}
void Graphics::lineTo(double x, double y) {
    push(LineTo{x, y});
}
void Graphics::curveTo(double cx, double cy, double x, double y) {
    push(CurveTo{cx, cy, x, y});
}
void Graphics::cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y) {
    push(CubicCurveTo{c1x, c1y, c2x, c2y, x, y});
}
void Graphics::drawRect(double x, double y, double w, double h) {
    push(DrawRect{x, y, w, h});
}
void Graphics::drawRoundRect(double x, double y, double w, double h, double ew, double eh) {
    push(DrawRoundRect{x, y, w, h, ew, eh < 0 ? ew : eh});
}
void Graphics::drawCircle(double x, double y, double r) {
    push(DrawEllipse{x - r, y - r, 2 * r, 2 * r});
}
void Graphics::drawEllipse(double x, double y, double w, double h) {
    push(DrawEllipse{x, y, w, h});
}
void Graphics::clear() {
    _commands.clear();
    ++_revision;
    _geometry.reset();
}
void Graphics::copyFrom(const Graphics& other) {
    _commands = other._commands;
    ++_revision;
    _geometry.reset();
}

const Graphics::Geometry& Graphics::geometry() const {
    if (_geometry)
        return *_geometry;
    auto g = std::make_unique<Geometry>();
    bool filling = false;
    double halfLine = -1;
    Point pen{}, start{};
    std::vector<std::vector<Point>>* fill = nullptr;
    std::vector<Point> path; // the current sub-path, for fills and strokes alike
    std::vector<Point> strokePath;

    auto flushStroke = [&] {
        if (halfLine >= 0 && strokePath.size() > 1)
            g->strokes.push_back({strokePath, std::max(halfLine, 0.5)});
        strokePath.clear();
    };
    auto closePath = [&] {
        if (filling && fill && path.size() > 2)
            fill->push_back(path);
        path.clear();
    };
    auto endCurrentFill = [&] {
        if (filling && !path.empty() && !(path.front() == path.back()) && halfLine >= 0 &&
            strokePath.size() > 1)
            strokePath.push_back(path.front());
        closePath();
        flushStroke();
        filling = false;
        fill = nullptr;
    };
    auto startFill = [&] {
        endCurrentFill();
        filling = true;
        g->fills.emplace_back();
        fill = &g->fills.back();
    };
    auto segmentTo = [&](const Point& p) {
        if (path.empty())
            path.push_back(pen);
        path.push_back(p);
        if (halfLine >= 0) {
            if (strokePath.empty())
                strokePath.push_back(pen);
            strokePath.push_back(p);
        }
        pen = p;
    };
    auto closedShape = [&](std::vector<Point> poly) {
        if (filling && fill && poly.size() > 2)
            fill->push_back(poly);
        if (halfLine >= 0 && !poly.empty()) {
            poly.push_back(poly.front());
            g->strokes.push_back({std::move(poly), std::max(halfLine, 0.5)});
        }
    };

    for (const auto& cmd : _commands) {
        std::visit(
            [&](const auto& c) {
                using T = std::decay_t<decltype(c)>;
                if constexpr (std::is_same_v<T, SolidFill> || std::is_same_v<T, BitmapFill>) {
                    startFill();
                } else if constexpr (std::is_same_v<T, EndFill>) {
                    endCurrentFill();
                } else if constexpr (std::is_same_v<T, LineStyle>) {
                    flushStroke();
                    halfLine = c.thickness < 0 ? -1 : c.thickness / 2;
                } else if constexpr (std::is_same_v<T, MoveTo>) {
                    closePath();
                    flushStroke();
                    pen = start = {c.x, c.y};
                } else if constexpr (std::is_same_v<T, LineTo>) {
                    segmentTo({c.x, c.y});
                } else if constexpr (std::is_same_v<T, CurveTo>) {
                    Point p0 = pen;
                    for (int i = 1; i <= CURVE_STEPS; ++i) {
                        double t = double(i) / CURVE_STEPS, u = 1 - t;
                        segmentTo({u * u * p0.x + 2 * u * t * c.cx + t * t * c.x,
                                   u * u * p0.y + 2 * u * t * c.cy + t * t * c.y});
                    }
                } else if constexpr (std::is_same_v<T, CubicCurveTo>) {
                    Point p0 = pen;
                    for (int i = 1; i <= CURVE_STEPS; ++i) {
                        double t = double(i) / CURVE_STEPS, u = 1 - t;
                        segmentTo({u * u * u * p0.x + 3 * u * u * t * c.c1x + 3 * u * t * t * c.c2x +
                                       t * t * t * c.x,
                                   u * u * u * p0.y + 3 * u * u * t * c.c1y + 3 * u * t * t * c.c2y +
                                       t * t * t * c.y});
                    }
                } else if constexpr (std::is_same_v<T, DrawRect>) {
                    closedShape({{c.x, c.y}, {c.x + c.w, c.y}, {c.x + c.w, c.y + c.h}, {c.x, c.y + c.h}});
                } else if constexpr (std::is_same_v<T, DrawRoundRect>) {
                    std::vector<Point> poly;
                    addRoundRect(poly, c.x, c.y, c.w, c.h, c.ellipseW, c.ellipseH);
                    closedShape(std::move(poly));
                } else if constexpr (std::is_same_v<T, DrawEllipse>) {
                    std::vector<Point> poly;
                    addEllipse(poly, c.x + c.w / 2, c.y + c.h / 2, c.w / 2, c.h / 2);
                    closedShape(std::move(poly));
                }
            },
            cmd);
    }
    endCurrentFill();
    flushStroke();
    (void)start;

    BoundsAccumulator fillAcc, strokeAcc;
    for (const auto& f : g->fills)
        for (const auto& poly : f)
            for (const auto& p : poly) {
                fillAcc.add(p);
                strokeAcc.add(p);
            }
    for (const auto& s : g->strokes)
        for (const auto& p : s.points) {
            strokeAcc.add(p.x - s.halfWidth, p.y - s.halfWidth);
            strokeAcc.add(p.x + s.halfWidth, p.y + s.halfWidth);
        }
    g->hasFill = fillAcc.any;
    g->hasStroke = !g->strokes.empty();
    g->fillBounds = fillAcc.rect();
    g->strokeBounds = strokeAcc.rect();
    _geometry = std::move(g);
    return *_geometry;
}

Rectangle Graphics::bounds(bool withStrokes) const {
    const auto& g = geometry();
    return withStrokes ? g.strokeBounds : g.fillBounds;
}

void Graphics::addBounds(const Matrix& m, BoundsAccumulator& acc, bool withStrokes) const {
    const auto& g = geometry();
    for (const auto& f : g.fills)
        for (const auto& poly : f)
            for (const auto& p : poly)
                acc.add(m.transformPoint(p));
    if (!withStrokes)
        return;
    for (const auto& s : g.strokes)
        for (const auto& p : s.points) {
            Rectangle box{p.x - s.halfWidth, p.y - s.halfWidth, 2 * s.halfWidth, 2 * s.halfWidth};
            Rectangle t = m.transformRect(box);
            acc.add(t.x, t.y);
            acc.add(t.right(), t.bottom());
        }
}

bool Graphics::containsPoint(const Point& p) const {
    const auto& g = geometry();
    if (!g.strokeBounds.isEmpty() || g.hasFill) {
        Rectangle b = g.strokeBounds;
        if (p.x < b.x || p.y < b.y || p.x > b.right() || p.y > b.bottom())
            return false;
    }
    for (const auto& f : g.fills)
        if (insideEvenOdd(f, p))
            return true;
    for (const auto& s : g.strokes)
        for (std::size_t i = 1; i < s.points.size(); ++i)
            if (distanceToSegment(p, s.points[i - 1], s.points[i]) <= s.halfWidth)
                return true;
    return false;
}

} // namespace platform
