#pragma once

#include "platform/display/Rectangle.h"

#include <cairo.h>

namespace platform {

// A box of whole device pixels, x0 ≤ x < x1 and y0 ≤ y < y1: what the renderer clips, rasterises and
// composes by.
struct DeviceRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
    DeviceRect intersect(const DeviceRect& o) const;
    DeviceRect expanded(int dx, int dy) const { return {x0 - dx, y0 - dy, x1 + dx, y1 + dy}; }
    // The whole pixels that `r` touches, grown by `margin` on every side (empty for a box that is not
    // finite).
    static DeviceRect around(const Rectangle& r, int margin);
    // The opaque rectangle through the centre of an image surface, when every pixel in it is
    // opaque; empty otherwise.
    static DeviceRect opaqueCore(cairo_surface_t* surface);
    bool operator==(const DeviceRect&) const = default;
};

} // namespace platform
