/*
 * Fetches a PNG picture and turns it into a BitmapData with the help of cairo. load clears the
 * previous state and requests the URL; decode passes the bytes to decodePng and keeps the result
 * in _bitmap until unloadContent disposes it. decodePng checks the header, lets cairo decode from
 * memory, redraws the picture as ARGB32 and copies the rows out.
 */
#include "framework/net/BMPLoader.h"

#include "framework/net/AssetLocation.h"
#include "platform/core/Log.h"
#include "platform/display/BitmapData.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace framework {

namespace {

constexpr std::array<unsigned char, 8> SIGNATURE = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::size_t HEADER_BYTES = 24; // signature, chunk length and type, width, height

// The bytes are widened before the shift, since a byte promotes to int and 0x80 shifted by 24
// would not fit. The bytes 00 00 01 2C give 300.
std::uint32_t bigEndian(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// Releases the surface on whichever return decodePng takes; a copy of this struct would release it
// twice.
struct Surface {
    cairo_surface_t* surface;
    ~Surface() { cairo_surface_destroy(surface); }
};

struct Reader {
    std::span<const std::uint8_t> bytes;
    std::size_t offset = 0;
};

// The offset never passes the size, so the subtraction cannot wrap. A request for more than is
// left fails without copying a part.
cairo_status_t readChunk(void* closure, unsigned char* data, unsigned int length) {
    auto* reader = static_cast<Reader*>(closure);
    if (reader->bytes.size() - reader->offset < length)
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, reader->bytes.data() + reader->offset, length);
    reader->offset += length;
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

void BMPLoader::load(const std::string& path) {
    reset();
    fetch(AssetLocation::url(path));
}

std::shared_ptr<platform::BitmapData> BMPLoader::decodePng(std::span<const std::uint8_t> bytes,
                                                           std::string& error) {
    if (bytes.size() < HEADER_BYTES || std::memcmp(bytes.data(), SIGNATURE.data(), SIGNATURE.size()) != 0 ||
        std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
        error = "not a PNG picture";
        return nullptr;
    }
    const std::uint32_t width = bigEndian(bytes.data() + 16), height = bigEndian(bytes.data() + 20);
    // The header alone decides, before cairo allocates anything, so a small file that declares a
    // huge picture costs no memory. The product is taken in 64 bits to keep it from overflowing.
    if (width == 0 || height == 0 || width > std::uint32_t(MAX_SIDE) || height > std::uint32_t(MAX_SIDE) ||
        std::int64_t(width) * height > MAX_PIXELS) {
        error = "the picture is too large (" + std::to_string(width) + " x " + std::to_string(height) + ")";
        return nullptr;
    }
    Reader reader{bytes};
    Surface png{cairo_image_surface_create_from_png_stream(&readChunk, &reader)};
    // On failure cairo returns a surface in an error state, not null, so the status has to be
    // asked.
    if (cairo_surface_status(png.surface) != CAIRO_STATUS_SUCCESS) {
        error = std::string("the picture cannot be decoded (") +
                cairo_status_to_string(cairo_surface_status(png.surface)) + ")";
        return nullptr;
    }
    const int w = cairo_image_surface_get_width(png.surface), h = cairo_image_surface_get_height(png.surface);
    // The limits were tested on the header's numbers, so the decoded size has to agree with them.
    if (w != int(width) || h != int(height)) {
        error = "the picture does not match its header";
        return nullptr;
    }
    // Drawn into a surface of the bitmap's own format, whatever the file's (grey, RGB without alpha...).
    Surface argb{cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)};
    cairo_t* cr = cairo_create(argb.surface);
    // SOURCE replaces the target's pixels, alpha included, instead of blending over them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, png.surface, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Cairo requires a flush before the pixel memory is read directly.
    cairo_surface_flush(argb.surface);

    auto bitmap = std::make_shared<platform::BitmapData>(w, h, true, 0);
    const unsigned char* src = cairo_image_surface_get_data(argb.surface);
    const int stride = cairo_image_surface_get_stride(argb.surface);
    // Copied row by row because cairo chooses its own stride: the target offset counts pixels, w
    // to a row, and the source offset counts bytes.
    for (int y = 0; y < h; ++y)
        std::memcpy(bitmap->pixels() + std::size_t(y) * std::size_t(w),
                    src + std::size_t(y) * std::size_t(stride), std::size_t(w) * 4);
    bitmap->markChanged();
    return bitmap;
}

// A failed decode leaves _bitmap null, so an earlier picture is not kept.
bool BMPLoader::decode(const std::vector<std::uint8_t>& bytes, const std::filesystem::path&) {
    std::string error;
    _bitmap = decodePng(bytes, error);
    if (!_bitmap)
        platform::Log::write("[BMPLoader] " + _url + ": " + error);
    return _bitmap != nullptr;
}

// Moving the pointer out empties the member before dispose runs, so a second call does nothing.
void BMPLoader::unloadContent() {
    // Shapes that still fill with the image draw nothing from now on, as after any unload.
    if (auto bitmap = std::move(_bitmap))
        bitmap->dispose();
}

} // namespace framework
