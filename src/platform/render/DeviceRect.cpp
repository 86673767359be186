/*
 * Does the box arithmetic of the renderer in whole pixels: intersecting boxes, rounding a
 * fractional rectangle outwards, and finding a fully opaque box inside an image. Results that hold
 * nothing are mostly returned as the all-zero box, but callers should test `empty()` and not
 * compare coordinates.
 */
#include "platform/render/DeviceRect.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace platform {

DeviceRect DeviceRect::intersect(const DeviceRect& o) const {
    // Boxes that do not overlap give crossed edges here, which become the all-zero box.
    DeviceRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    return r.empty() ? DeviceRect{} : r;
}

DeviceRect DeviceRect::around(const Rectangle& r, int margin) {
    // Far-off content is clamped well outside any canvas rather than overflowing an int.
    static constexpr double LIMIT = 1 << 28;
    // Rounds outwards: x 1.2 and width 2 reach 3.2, so the pixels are 1 to 4, or 0 to 5 with a
    // margin of 1.
    auto lo = [](double v) { return int(std::clamp(std::floor(v), -LIMIT, LIMIT)); };
    auto hi = [](double v) { return int(std::clamp(std::ceil(v), -LIMIT, LIMIT)); };
    // NaN passes through clamp unchanged, and converting it to int is undefined, so it is turned
    // away first.
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) || !std::isfinite(r.height))
        return {};
    return {lo(r.x) - margin, lo(r.y) - margin, hi(r.right()) + margin, hi(r.bottom()) + margin};
}

DeviceRect DeviceRect::opaqueCore(cairo_surface_t* surface) {
    const unsigned char* data = cairo_image_surface_get_data(surface);
    if (!data || cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32)
        return {};
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    auto opaque = [&](int x, int y) {
        return (reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t(y) * stride)[x] >> 24) == 0xff;
    };
    const int cx = width / 2, cy = height / 2;
    if (width == 0 || height == 0 || !opaque(cx, cy))
        return {};
    // The run of opaque pixels through the centre, across and down, spans the candidate; its edges
    // then move in until each is opaque, which trims rounded or ragged corners.
    DeviceRect core{cx, cy, cx + 1, cy + 1};
    // These four runs look along the centre row and column alone, so the box may still take in
    // clear pixels elsewhere.
    while (core.x0 > 0 && opaque(core.x0 - 1, cy))
        --core.x0;
    while (core.x1 < width && opaque(core.x1, cy))
        ++core.x1;
    while (core.y0 > 0 && opaque(cx, core.y0 - 1))
        --core.y0;
    while (core.y1 < height && opaque(cx, core.y1))
        ++core.y1;
    auto rowOpaque = [&](int y) {
        // One AND over the row, without an early exit, so that the loop vectorises.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t(y) * stride);
        // The top byte stays 0xff only if every pixel's alpha is 0xff; an empty row counts as
        // opaque.
        std::uint32_t all = 0xffffffff;
        for (int x = core.x0; x < core.x1; ++x)
            all &= row[x];
        return (all >> 24) == 0xff;
    };
    auto columnOpaque = [&](int x) {
        for (int y = core.y0; y < core.y1; ++y)
            if (!opaque(x, y))
                return false;
        return true;
    };
    // Each pass moves each edge in by at most one pixel. Passes repeat because moving one edge
    // shortens the lines the others are tested on, and the loop ends as the box can only shrink.
    for (bool moved = true; moved && !core.empty();) {
        moved = false;
        if (!rowOpaque(core.y0)) {
            ++core.y0;
            moved = true;
        }
        // The step before may have used up the last row or column, so emptiness is tested again
        // before each further edge.
        if (!core.empty() && !rowOpaque(core.y1 - 1)) {
            --core.y1;
            moved = true;
        }
        if (!core.empty() && !columnOpaque(core.x0)) {
            ++core.x0;
            moved = true;
        }
        if (!core.empty() && !columnOpaque(core.x1 - 1)) {
            --core.x1;
            moved = true;
        }
    }
    // Opaque edges say nothing about a hole inside. One clear pixel there rejects the whole box
    // rather than shrinking it.
    for (int y = core.y0 + 1; y < core.y1 - 1; ++y)
        if (!rowOpaque(y))
            return {};
    return core;
}

} // namespace platform
