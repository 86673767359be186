#pragma once

#include "platform/display/Matrix.h"
#include "platform/display/Rectangle.h"

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

namespace platform {

class BitmapData;

// The drawing commands of a shape, recorded in order. The renderer plays them back; bounds and
// exact-shape hit tests are computed here from the same list. Fills follow the even-odd rule, and
// every path of a fill is closed when the fill ends.
class Graphics {
public:
    struct SolidFill {
        std::uint32_t color;
        double alpha;
    };
    struct BitmapFill {
        std::shared_ptr<BitmapData> bitmap;
        Matrix matrix;
        bool repeat;
        bool smooth;
    };
    struct EndFill {};
    struct LineStyle {
        double thickness; // 0 = hairline; negative = no line
        std::uint32_t color;
        double alpha;
    };
    struct MoveTo {
        double x, y;
    };
    struct LineTo {
        double x, y;
    };
    struct CurveTo {
        double cx, cy, x, y;
    };
    struct CubicCurveTo {
        double c1x, c1y, c2x, c2y, x, y;
    };
    struct DrawRect {
        double x, y, w, h;
    };
    struct DrawRoundRect {
        double x, y, w, h, ellipseW, ellipseH;
    };
    struct DrawEllipse {
        double x, y, w, h; // the ellipse's box; circles are ellipses
    };
    using Command = std::variant<SolidFill, BitmapFill, EndFill, LineStyle, MoveTo, LineTo, CurveTo,
                                 CubicCurveTo, DrawRect, DrawRoundRect, DrawEllipse>;

    void beginFill(std::uint32_t color, double alpha = 1.0);
    void beginBitmapFill(std::shared_ptr<BitmapData> bitmap, const Matrix& matrix = {}, bool repeat = true,
                         bool smooth = false);
    void endFill();
    // No arguments (or a negative thickness) turns lines off.
    void lineStyle(double thickness = -1, std::uint32_t color = 0, double alpha = 1.0);
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double cx, double cy, double x, double y);
    void cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y);
    void drawRect(double x, double y, double w, double h);
    void drawRoundRect(double x, double y, double w, double h, double ellipseW, double ellipseH = -1);
    void drawCircle(double x, double y, double radius);
    void drawEllipse(double x, double y, double w, double h);
    void clear();
    void copyFrom(const Graphics& other);

    const std::vector<Command>& commands() const { return _commands; }
    bool empty() const { return _commands.empty(); }
    // Changes whenever the command list changes (render caches key on it).
    std::uint64_t revision() const { return _revision; }

    // The box of the drawn content in local coordinates, with or without strokes.
    Rectangle bounds(bool withStrokes = true) const;
    // The same box around the content transformed by `m` (exact for rotation and skew).
    void addBounds(const Matrix& m, BoundsAccumulator& acc, bool withStrokes) const;
    // Whether a local point lies in a fill (or on a stroke) of the content.
    bool containsPoint(const Point& p) const;

    // The content flattened into polygons: one entry per fill (even-odd) and the stroked polylines.
    struct Geometry {
        std::vector<std::vector<std::vector<Point>>> fills; // fill → closed polygons
        struct Stroke {
            std::vector<Point> points;
            double halfWidth;
        };
        std::vector<Stroke> strokes;
        Rectangle fillBounds, strokeBounds;
        bool hasFill = false, hasStroke = false;
    };
    const Geometry& geometry() const;

private:
    void push(Command c);

    std::vector<Command> _commands;
    std::uint64_t _revision = 0;
    mutable std::unique_ptr<Geometry> _geometry;
};

} // namespace platform
