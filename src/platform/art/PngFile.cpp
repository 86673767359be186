/*
 * Loads a picture in two passes: the first 24 bytes are checked by hand for type and size, then
 * cairo opens the file again and decodes it. The decoded size must match the checked one before
 * the pixels are redrawn as ARGB32 and copied into a BitmapData.
 */
#include "platform/art/PngFile.h"

#include <cairo.h>

#include <array>
#include <cstring>
#include <fstream>

namespace platform {

namespace {
constexpr std::array<unsigned char, 8> SIGNATURE = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::size_t HEADER_BYTES = 24; // signature, chunk length and type, width, height

std::uint32_t bigEndian(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// Frees the surface on each return path, error surfaces included. A copy of an owner would free it
// twice.
struct SurfaceOwner {
    cairo_surface_t* surface;
    ~SurfaceOwner() { cairo_surface_destroy(surface); }
};
} // namespace

std::shared_ptr<BitmapData> PngFile::read(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open the picture " + file.filename().string();
        return nullptr;
    }
    std::array<unsigned char, HEADER_BYTES> header{};
    in.read(reinterpret_cast<char*>(header.data()), header.size());
    // IHDR sits at byte 12, after the 8-byte signature and the 4-byte chunk length. A file shorter
    // than 24 bytes fails on the count.
    if (in.gcount() != static_cast<std::streamsize>(header.size()) ||
        std::memcmp(header.data(), SIGNATURE.data(), SIGNATURE.size()) != 0 ||
        std::memcmp(header.data() + 12, "IHDR", 4) != 0) {
        error = "the picture " + file.filename().string() + " is not a PNG file";
        return nullptr;
    }
    std::uint32_t width = bigEndian(header.data() + 16), height = bigEndian(header.data() + 20);
    // Sides are compared while unsigned, so a value above the int range cannot turn negative and
    // slip under the limit. 4096 x 4096 gives exactly 16777216, which the pixel limit still
    // admits.
    if (width == 0 || height == 0 || width > std::uint32_t(MAX_SIDE) || height > std::uint32_t(MAX_SIDE) ||
        std::int64_t(width) * height > MAX_PIXELS) {
        error = "the picture " + file.filename().string() + " is too large (" + std::to_string(width) +
                " x " + std::to_string(height) + ")";
        return nullptr;
    }
    in.close();

    SurfaceOwner png{cairo_image_surface_create_from_png(file.c_str())};
    if (cairo_surface_status(png.surface) != CAIRO_STATUS_SUCCESS) {
        error = "the picture " + file.filename().string() + " cannot be decoded (" +
                cairo_status_to_string(cairo_surface_status(png.surface)) + ")";
        return nullptr;
    }
    int w = cairo_image_surface_get_width(png.surface), h = cairo_image_surface_get_height(png.surface);
    if (w != int(width) || h != int(height)) {
        error = "the picture " + file.filename().string() + " does not match its header";
        return nullptr;
    }
    // Draw into a surface of our own format, whatever the file's (grey, RGB without alpha, ...).
    SurfaceOwner argb{cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)};
    cairo_t* cr = cairo_create(argb.surface);
    // Replaces the target's pixels, alpha included, rather than blending over them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, png.surface, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Pending drawing must reach memory before the pixels are read directly.
    cairo_surface_flush(argb.surface);

    auto data = std::make_shared<BitmapData>(w, h, true, 0);
    const unsigned char* src = cairo_image_surface_get_data(argb.surface);
    int stride = cairo_image_surface_get_stride(argb.surface);
    // Rows are copied singly because cairo's stride may exceed w * 4 bytes, while the target rows
    // are packed.
    for (int y = 0; y < h; ++y)
        std::memcpy(data->pixels() + std::size_t(y) * w, src + std::size_t(y) * stride, std::size_t(w) * 4);
    data->markChanged();
    return data;
}

} // namespace platform
