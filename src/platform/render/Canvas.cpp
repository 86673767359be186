/*
 * Wraps a cairo ARGB32 image surface with direct pixel access, a flat fill and PNG reading and
 * writing. Cairo keeps colours premultiplied by alpha, while `pixel` and `fill` speak plain ARGB,
 * so both convert. Code that writes through `row` must call `markDirty` before cairo draws with
 * the surface again.
 */
#include "platform/render/Canvas.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace platform {

// The surface is made from the clamped members, not the arguments, so `_width` and `_height` must
// stay declared before `_surface`.
Canvas::Canvas(int width, int height)
    : _width(std::clamp(width, 0, MAX_SIDE)), _height(std::clamp(height, 0, MAX_SIDE)),
      _surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, _width, _height)) {
    if (width > MAX_SIDE || height > MAX_SIDE)
        Log::write("Canvas: size " + std::to_string(width) + "x" + std::to_string(height) + " clamped");
}

int Canvas::stride() const {
    return cairo_image_surface_get_stride(_surface.get());
}

std::uint32_t* Canvas::row(int y) {
    // Cairo may hold back drawing; the flush completes it before the memory is touched directly.
    cairo_surface_flush(_surface.get());
    return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(_surface.get()) +
                                            static_cast<std::ptrdiff_t>(y) * stride());
}

const std::uint32_t* Canvas::row(int y) const {
    cairo_surface_flush(_surface.get());
    return reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(_surface.get()) +
                                                  static_cast<std::ptrdiff_t>(y) * stride());
}

void Canvas::markDirty() {
    cairo_surface_mark_dirty(_surface.get());
}

std::uint32_t Canvas::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height)
        return 0;
    std::uint32_t p = row(y)[x];
    std::uint32_t a = p >> 24;
    if (a == 0)
        return 0;
    if (a == 255)
        return p;
    // Undoes the premultiplying with rounding: at alpha 128 a stored 64 gives (16320 + 64) / 128 =
    // 128. The cap handles a stored channel larger than its alpha, which would otherwise spill
    // into the next one.
    auto ch = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
    return (a << 24) | (ch((p >> 16) & 0xff) << 16) | (ch((p >> 8) & 0xff) << 8) | ch(p & 0xff);
}

void Canvas::fill(std::uint32_t argb) {
    ContextPtr cr(cairo_create(_surface.get()));
    // SOURCE replaces pixels instead of blending, so a transparent colour really clears the
    // canvas.
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr.get(), ((argb >> 16) & 0xff) / 255.0, ((argb >> 8) & 0xff) / 255.0,
                          (argb & 0xff) / 255.0, (argb >> 24) / 255.0);
    cairo_paint(cr.get());
}

bool Canvas::writePng(const std::filesystem::path& file) const {
    cairo_surface_flush(_surface.get());
    cairo_status_t status = cairo_surface_write_to_png(_surface.get(), file.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        Log::write("Canvas: cannot write " + file.string() + ": " + cairo_status_to_string(status));
        return false;
    }
    return true;
}

std::optional<Canvas> Canvas::readPng(const std::filesystem::path& file) {
    SurfacePtr png(cairo_image_surface_create_from_png(file.c_str()));
    // Cairo returns an error surface rather than null on failure, so the status is what tells.
    cairo_status_t status = cairo_surface_status(png.get());
    if (status != CAIRO_STATUS_SUCCESS) {
        Log::write("Canvas: cannot read " + file.string() + ": " + cairo_status_to_string(status));
        return std::nullopt;
    }
    // Painting into a fresh canvas converts any PNG format to ARGB32. An image beyond MAX_SIDE is
    // cropped at the right and bottom, not scaled, because the canvas is clamped.
    Canvas canvas(cairo_image_surface_get_width(png.get()), cairo_image_surface_get_height(png.get()));
    ContextPtr cr(cairo_create(canvas.surface()));
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr.get(), png.get(), 0, 0);
    cairo_paint(cr.get());
    return canvas;
}

} // namespace platform
