#pragma once

#include "platform/display/BitmapFilter.h"
#include "platform/display/ColorTransform.h"

#include <cstdint>

namespace platform {

// Filters that work on premultiplied ARGB pixels in place: the box blur, the colour matrix, colour
// transforms and opacity. The renderer runs them on an object's layer; BitmapData runs them on its
// own pixels.
class PixelFilters {
public:
    static constexpr int MAX_QUALITY = 15;
    static constexpr double MAX_BLUR = 255;

    // A block of pixels: `stride` counts pixels, not bytes.
    struct View {
        std::uint32_t* pixels;
        int width;
        int height;
        int stride;
    };

    // `quality` passes of a box `blurX` by `blurY` pixels wide. Outside the block is transparent, or
    // (clampEdges) the block's edge pixels repeated, which keeps an opaque image opaque.
    static void blur(View v, double blurX, double blurY, int quality, bool clampEdges = false);
    static void colorMatrix(View v, const ColorMatrixFilter::Coefficients& m);
    static void colorTransform(View v, const ColorTransform& ct);
    // Multiplies every pixel by `alpha` (0..1).
    static void scaleAlpha(View v, double alpha);
    // Runs a filter of a kind this renderer knows; false (and nothing done) for any other.
    static bool apply(View v, const BitmapFilter& filter, bool clampEdges = false);

    // How far a filter spreads content beyond its box, in pixels on each side.
    struct Spread {
        int x = 0;
        int y = 0;
    };
    static Spread spread(const BitmapFilter& filter);
    // The radius of one box pass for a blur amount.
    static int blurRadius(double blur);
};

} // namespace platform
