#pragma once

#include "platform/display/Graphics.h"

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class BitmapData;

// The drawing commands of a Graphics turned into an ordered list of paints (a fill of closed paths,
// or a stroke of a polyline) ready to replay through cairo. A fill's paths are closed when the fill
// ends and its outlines are painted over it; strokes drawn without a fill are painted in order.
class ShapeProgram {
public:
    struct PathOp {
        enum class Kind : std::uint8_t { Move, Line, Curve, Close };
        Kind kind;
        double p[6]; // Move/Line: x, y; Curve: two control points and the end point
    };
    struct Paint {
        enum class Kind : std::uint8_t { SolidFill, BitmapFill, Stroke };
        Kind kind = Kind::SolidFill;
        std::uint32_t color = 0; // solid fills and strokes
        double alpha = 1;
        std::shared_ptr<BitmapData> bitmap; // bitmap fills
        Matrix bitmapMatrix;
        bool repeat = true;
        bool smooth = false;
        double thickness = 0; // strokes: 0 is a hairline of one device pixel
        std::vector<PathOp> path;
    };

    static std::shared_ptr<const ShapeProgram> compile(const Graphics& graphics);

    const std::vector<Paint>& paints() const { return _paints; }
    bool empty() const { return _paints.empty(); }
    // A conservative box around everything the paints touch, in local coordinates (hairlines and
    // antialiasing add up to a device pixel more).
    const Rectangle& bounds() const { return _bounds; }
    bool hasHairlines() const { return _hasHairlines; }
    // Exactly one fill and no strokes: the shape can act as a clip path.
    bool isSingleFill() const;
    // Changes whenever a bitmap that a fill uses changes or is disposed.
    std::uint64_t bitmapSignature() const;

    static void appendPath(cairo_t* cr, const std::vector<PathOp>& path);

private:
    std::vector<Paint> _paints;
    Rectangle _bounds;
    bool _hasHairlines = false;
};

} // namespace platform
