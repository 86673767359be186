#pragma once

#include "platform/display/ColorTransform.h"
#include "platform/display/Matrix.h"
#include "platform/display/Rectangle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

class DisplayObject;
class BitmapFilter;

// Pixels in memory: premultiplied ARGB, 32 bits each, row by row (the renderer's native format).
// Disposing frees the pixels; every shape or bitmap that shares the data then draws nothing.
class BitmapData {
public:
    static constexpr int MAX_SIDE = 8192;

    // `fillColor` is non-premultiplied ARGB (an opaque bitmap ignores its alpha).
    BitmapData(int width, int height, bool transparent = true, std::uint32_t fillColor = 0xffffffff);

    int width() const { return _disposed ? 0 : _width; }
    int height() const { return _disposed ? 0 : _height; }
    bool transparent() const { return _transparent; }
    Rectangle rect() const { return {0, 0, double(width()), double(height())}; }

    // Non-premultiplied ARGB; 0 outside the bitmap or after dispose.
    std::uint32_t getPixel32(int x, int y) const;
    void setPixel32(int x, int y, std::uint32_t argb);
    void fillRect(const Rectangle& r, std::uint32_t argb);

    void dispose();
    bool disposed() const { return _disposed; }

    // Raw premultiplied pixels (stride = width × 4 bytes).
    std::uint32_t* pixels() { return _pixels.data(); }
    const std::uint32_t* pixels() const { return _pixels.data(); }
    // Changes whenever the pixels change; code writing `pixels()` directly calls `markChanged`.
    std::uint64_t revision() const { return _revision; }
    void markChanged() { ++_revision; }

    // Renders `source` (with its subtree) into these pixels, transformed by `matrix`.
    void draw(const DisplayObject& source, const Matrix& matrix = {},
              const ColorTransform* colorTransform = nullptr, const Rectangle* clipRect = nullptr,
              bool smoothing = false, int quality = 2);
    // Applies a filter to `sourceRect` of `source`, writing the result at `destPoint` here.
    void applyFilter(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                     const BitmapFilter& filter);

    // The renderer provides drawing and filtering; without one these calls log and do nothing.
    struct Backend {
        std::function<void(BitmapData&, const DisplayObject&, const Matrix&, const ColorTransform*,
                           const Rectangle*, bool, int)>
            draw;
        std::function<void(BitmapData&, const BitmapData&, const Rectangle&, const Point&,
                           const BitmapFilter&)>
            applyFilter;
    };
    static void setBackend(Backend backend);

private:
    int _width;
    int _height;
    bool _transparent;
    bool _disposed = false;
    std::vector<std::uint32_t> _pixels;
    std::uint64_t _revision = 0;
};

} // namespace platform
