/*
 * Stores pixels premultiplied while callers pass and receive plain ARGB, converting on the way in
 * and out. Pixel access and fills run here; draw and applyFilter hand over to one backend shared
 * by all bitmaps, which must be installed through setBackend first. The calls that change pixels
 * end by raising the revision.
 */
#include "platform/display/BitmapData.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
BitmapData::Backend& backend() {
    static BitmapData::Backend b;
    return b;
}

// Scales each colour channel by alpha; the added 127 makes the division round to nearest. For
// 0x80ff0000 red becomes (255 * 128 + 127) / 255 = 128, giving 0x80800000.
std::uint32_t premultiply(std::uint32_t argb) {
    std::uint32_t a = argb >> 24;
    if (a == 255)
        return argb;
    auto ch = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (ch((argb >> 16) & 0xff) << 16) | (ch((argb >> 8) & 0xff) << 8) | ch(argb & 0xff);
}

// Alpha 0 must not reach the division. Red 128 at alpha 128 comes back as 255. The cap matters for
// raw pixels whose channel exceeds their alpha: 200 at alpha 100 would give 510.
std::uint32_t unpremultiply(std::uint32_t p) {
    std::uint32_t a = p >> 24;
    if (a == 255 || a == 0)
        return a == 0 ? 0 : p;
    auto ch = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
    return (a << 24) | (ch((p >> 16) & 0xff) << 16) | (ch((p >> 8) & 0xff) << 8) | ch(p & 0xff);
}
} // namespace

BitmapData::BitmapData(int width, int height, bool transparent, std::uint32_t fillColor)
    : _width(std::clamp(width, 0, MAX_SIDE)), _height(std::clamp(height, 0, MAX_SIDE)),
      _transparent(transparent) {
    if (width > MAX_SIDE || height > MAX_SIDE)
        Log::write("BitmapData: size " + std::to_string(width) + "x" + std::to_string(height) + " clamped");
    // Alpha is forced before premultiplying; otherwise 0x00ff0000 would be scaled down to black.
    if (!_transparent)
        fillColor |= 0xff000000;
    _pixels.assign(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height),
                   premultiply(fillColor));
}

std::uint32_t BitmapData::getPixel32(int x, int y) const {
    if (_disposed || x < 0 || y < 0 || x >= _width || y >= _height)
        return 0;
    return unpremultiply(_pixels[static_cast<std::size_t>(y) * _width + x]);
}

void BitmapData::setPixel32(int x, int y, std::uint32_t argb) {
    if (_disposed || x < 0 || y < 0 || x >= _width || y >= _height)
        return;
    if (!_transparent)
        argb |= 0xff000000;
    _pixels[static_cast<std::size_t>(y) * _width + x] = premultiply(argb);
    ++_revision;
}

void BitmapData::fillRect(const Rectangle& r, std::uint32_t argb) {
    if (_disposed)
        return;
    if (!_transparent)
        argb |= 0xff000000;
    // Partly covered pixels are filled whole: x 1.2 with width 2 ends at 3.2, so columns 1 to 3
    // are painted.
    int x0 = std::max(0, int(std::floor(r.x))), y0 = std::max(0, int(std::floor(r.y)));
    int x1 = std::min(_width, int(std::ceil(r.right()))), y1 = std::min(_height, int(std::ceil(r.bottom())));
    std::uint32_t p = premultiply(argb);
    for (int y = y0; y < y1; ++y)
        std::fill_n(_pixels.begin() + static_cast<std::ptrdiff_t>(y) * _width + x0, std::max(0, x1 - x0), p);
    ++_revision;
}

void BitmapData::dispose() {
    _disposed = true;
    // _width and _height keep their values, so the pixel methods have to test _disposed before
    // they index the emptied vector.
    _pixels.clear();
    _pixels.shrink_to_fit();
    ++_revision;
}

void BitmapData::draw(const DisplayObject& source, const Matrix& matrix, const ColorTransform* colorTransform,
                      const Rectangle* clipRect, bool smoothing, int quality) {
    if (_disposed)
        return;
    if (!backend().draw) {
        Log::write("BitmapData: no renderer to draw with");
        return;
    }
    backend().draw(*this, source, matrix, colorTransform, clipRect, smoothing, quality);
    ++_revision;
}

void BitmapData::applyFilter(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                             const BitmapFilter& filter) {
    if (_disposed || source.disposed())
        return;
    if (!backend().applyFilter) {
        Log::write("BitmapData: no renderer to filter with");
        return;
    }
    backend().applyFilter(*this, source, sourceRect, destPoint, filter);
    ++_revision;
}

void BitmapData::setBackend(Backend b) {
    backend() = std::move(b);
}

} // namespace platform
