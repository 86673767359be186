/*
 * Filters and recolours blocks of premultiplied ARGB pixels in place. The blur runs sliding-window
 * passes along rows and then columns between two scratch buffers, while the colour matrix and the
 * colour transform share one loop that divides alpha out, calls a function per pixel and
 * multiplies alpha back in. A caller that draws into its own layer widens that layer by a filter's
 * spread before it applies the filter, so both must derive the radius and the pass count in the
 * same way.
 */
#include "platform/render/PixelFilters.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {

// One box pass along rows (or, with `vertical`, along columns) from `src` to `dst`, both `w`×`h`
// with a stride of `w`.
void boxPass(const std::uint32_t* src, std::uint32_t* dst, int w, int h, int radius, bool vertical,
             bool clampEdges) {
    const int lines = vertical ? w : h;
    const int length = vertical ? h : w;
    const std::ptrdiff_t step = vertical ? w : 1;
    const std::ptrdiff_t lineStep = vertical ? 1 : w;
    const std::uint64_t div = 2 * static_cast<std::uint64_t>(radius) + 1;
    // A fixed-point reciprocal instead of four divisions a pixel.
    const std::uint64_t mul = ((std::uint64_t{1} << 32) + div / 2) / div;
    auto at = [&](const std::uint32_t* line, int i) -> std::uint32_t {
        // Samples outside still count in the fixed divisor, so without clamping content fades out
        // towards the block's edge.
        if (i < 0 || i >= length) {
            if (!clampEdges)
                return 0;
            i = std::clamp(i, 0, length - 1);
        }
        return line[i * step];
    };
    for (int l = 0; l < lines; ++l) {
        const std::uint32_t* in = src + l * lineStep;
        std::uint32_t* out = dst + l * lineStep;
        std::uint64_t sa = 0, sr = 0, sg = 0, sb = 0;
        // Only the first window is summed in full; later ones follow by adding one pixel and
        // dropping one, so the cost per pixel does not grow with the radius.
        for (int i = -radius; i <= radius; ++i) {
            std::uint32_t p = at(in, i);
            sa += p >> 24;
            sr += (p >> 16) & 0xff;
            sg += (p >> 8) & 0xff;
            sb += p & 0xff;
        }
        for (int i = 0; i < length; ++i) {
            // Radius 1 gives a divisor of 3 and a `mul` of 1431655765, so a sum of 30 averages to
            // 10. A sum is at most 255 times the divisor, which keeps the product within 64 bits.
            auto avg = [&](std::uint64_t s) {
                return static_cast<std::uint32_t>((s * mul + (1u << 31)) >> 32);
            };
            // The channels round separately; capping each colour at the alpha keeps the pixel
            // premultiplied.
            std::uint32_t a = avg(sa), r = std::min(avg(sr), a), g = std::min(avg(sg), a),
                          b = std::min(avg(sb), a);
            out[i * step] = (a << 24) | (r << 16) | (g << 8) | b;
            // The leaving pixel is read after earlier outputs of the line were written, so `src`
            // and `dst` must be different blocks.
            std::uint32_t add = at(in, i + radius + 1), sub = at(in, i - radius);
            sa += (add >> 24);
            sa -= (sub >> 24);
            sr += (add >> 16) & 0xff;
            sr -= (sub >> 16) & 0xff;
            sg += (add >> 8) & 0xff;
            sg -= (sub >> 8) & 0xff;
            sb += add & 0xff;
            sb -= sub & 0xff;
        }
    }
}

std::uint8_t clampByte(double v) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

// Hands `f` plain colours in 0..255: red 64 at alpha 128 arrives as 127.5, and returned unchanged
// it is stored as 64 again. Empty pixels are passed too, as four zeros.
template <class F> void mapUnpremultiplied(PixelFilters::View v, F&& f) {
    for (int y = 0; y < v.height; ++y) {
        std::uint32_t* row = v.pixels + static_cast<std::ptrdiff_t>(y) * v.stride;
        for (int x = 0; x < v.width; ++x) {
            std::uint32_t p = row[x];
            double a = p >> 24, r = 0, g = 0, b = 0;
            if (a > 0) {
                r = ((p >> 16) & 0xff) * 255.0 / a;
                g = ((p >> 8) & 0xff) * 255.0 / a;
                b = (p & 0xff) * 255.0 / a;
            }
            double out[4];
            f(r, g, b, a, out);
            std::uint32_t na = clampByte(out[3]);
            auto pre = [na](double c) { return static_cast<std::uint32_t>(clampByte(c) * na + 127) / 255; };
            row[x] = (na << 24) | (pre(out[0]) << 16) | (pre(out[1]) << 8) | pre(out[2]);
        }
    }
}

} // namespace

// Half the amount, rounded: 4 gives radius 2, a window of 5 pixels, and the 255 limit gives 128.
// Amounts under 1 do not blur.
int PixelFilters::blurRadius(double blur) {
    if (!std::isfinite(blur) || blur <= 0)
        return 0;
    return static_cast<int>(std::lround(std::min(blur, MAX_BLUR) / 2));
}

void PixelFilters::blur(View v, double blurX, double blurY, int quality, bool clampEdges) {
    const int rx = blurRadius(blurX), ry = blurRadius(blurY);
    quality = std::clamp(quality, 0, MAX_QUALITY);
    if ((rx == 0 && ry == 0) || quality == 0 || v.width <= 0 || v.height <= 0)
        return;
    const int w = v.width, h = v.height;
    // Tightly packed copies, as boxPass expects a stride of `w`. After each swap `a` holds the
    // latest result and `b` is scratch.
    std::vector<std::uint32_t> a(static_cast<std::size_t>(w) * h), b(a.size());
    for (int y = 0; y < h; ++y)
        std::copy_n(v.pixels + static_cast<std::ptrdiff_t>(y) * v.stride, w,
                    a.begin() + std::ptrdiff_t(y) * w);
    for (int q = 0; q < quality; ++q) {
        if (rx > 0) {
            boxPass(a.data(), b.data(), w, h, rx, false, clampEdges);
            a.swap(b);
        }
        if (ry > 0) {
            boxPass(a.data(), b.data(), w, h, ry, true, clampEdges);
            a.swap(b);
        }
    }
    for (int y = 0; y < h; ++y)
        std::copy_n(a.begin() + std::ptrdiff_t(y) * w, w,
                    v.pixels + static_cast<std::ptrdiff_t>(y) * v.stride);
}

// Four rows of five, the fifth being an offset in 0..255. An alpha offset also fills empty pixels.
void PixelFilters::colorMatrix(View v, const ColorMatrixFilter::Coefficients& m) {
    mapUnpremultiplied(v, [&m](double r, double g, double b, double a, double* out) {
        for (int i = 0; i < 4; ++i)
            out[i] = m[i * 5] * r + m[i * 5 + 1] * g + m[i * 5 + 2] * b + m[i * 5 + 3] * a + m[i * 5 + 4];
    });
}

void PixelFilters::colorTransform(View v, const ColorTransform& ct) {
    if (ct.isIdentity())
        return;
    mapUnpremultiplied(v, [&ct](double r, double g, double b, double a, double* out) {
        // Only drawn pixels take the transform: an offset never paints the empty parts of a layer.
        if (a == 0) {
            out[0] = out[1] = out[2] = out[3] = 0;
            return;
        }
        out[0] = r * ct.redMultiplier + ct.redOffset;
        out[1] = g * ct.greenMultiplier + ct.greenOffset;
        out[2] = b * ct.blueMultiplier + ct.blueOffset;
        out[3] = a * ct.alphaMultiplier + ct.alphaOffset;
    });
}

void PixelFilters::scaleAlpha(View v, double alpha) {
    alpha = std::clamp(alpha, 0.0, 1.0);
    if (alpha >= 1)
        return;
    // Opacity in 256ths, so 0.5 becomes 128 and a channel of 200 becomes 100.
    const std::uint32_t k = static_cast<std::uint32_t>(std::lround(alpha * 256));
    for (int y = 0; y < v.height; ++y) {
        std::uint32_t* row = v.pixels + static_cast<std::ptrdiff_t>(y) * v.stride;
        for (int x = 0; x < v.width; ++x) {
            std::uint32_t p = row[x];
            // Two channels are scaled per multiplication; 255 * 256 still fits in 16 bits, so
            // neither spills into the other.
            std::uint32_t rb = ((p & 0x00ff00ff) * k >> 8) & 0x00ff00ff;
            std::uint32_t ag = (((p >> 8) & 0x00ff00ff) * k) & 0xff00ff00;
            row[x] = ag | rb;
        }
    }
}

bool PixelFilters::apply(View v, const BitmapFilter& filter, bool clampEdges) {
    if (const auto* blurFilter = dynamic_cast<const BlurFilter*>(&filter)) {
        blur(v, blurFilter->blurX, blurFilter->blurY, blurFilter->quality, clampEdges);
        return true;
    }
    if (const auto* matrix = dynamic_cast<const ColorMatrixFilter*>(&filter)) {
        colorMatrix(v, matrix->matrix);
        return true;
    }
    return false;
}

PixelFilters::Spread PixelFilters::spread(const BitmapFilter& filter) {
    if (const auto* b = dynamic_cast<const BlurFilter*>(&filter)) {
        // Each pass spreads by one radius: blurX 4 at quality 3 reaches 6 pixels. The clamp must
        // match the one in blur(), or layers would cut the blur off.
        int q = std::clamp(b->quality, 0, MAX_QUALITY);
        return {blurRadius(b->blurX) * q, blurRadius(b->blurY) * q};
    }
    return {};
}

} // namespace platform
