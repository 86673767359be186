#pragma once

#include "platform/render/CairoHandles.h"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace platform {

// An image in memory that the renderer draws into: premultiplied ARGB, 32 bits a pixel (the same
// layout as BitmapData), owned by a cairo image surface.
class Canvas {
public:
    static constexpr int MAX_SIDE = 8192;

    // Transparent black; sides are clamped to 0..MAX_SIDE.
    Canvas(int width, int height);

    int width() const { return _width; }
    int height() const { return _height; }
    int stride() const;
    cairo_surface_t* surface() const { return _surface.get(); }
    // Raw premultiplied pixels, row by row (`stride` bytes a row). Call `markDirty` after writing them.
    std::uint32_t* row(int y);
    const std::uint32_t* row(int y) const;
    void markDirty();

    // Non-premultiplied ARGB at a pixel; 0 outside the image.
    std::uint32_t pixel(int x, int y) const;
    // Fills every pixel with one non-premultiplied ARGB colour.
    void fill(std::uint32_t argb);

    // Writes the image as PNG; false (with a log line) when it cannot.
    bool writePng(const std::filesystem::path& file) const;
    // Reads a PNG of any pixel format; none (with a log line) when the file is missing or not a PNG.
    static std::optional<Canvas> readPng(const std::filesystem::path& file);

private:
    int _width;
    int _height;
    SurfacePtr _surface;
};

} // namespace platform
