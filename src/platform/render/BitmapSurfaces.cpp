/*
 * Caches one cairo surface per bitmap, keyed by address, each pointing straight into the bitmap's
 * pixels. `surfaceFor` reuses or rebuilds an entry and stamps it with the frame number; `prune`
 * drops entries whose stamp is too old.
 */
#include "platform/render/BitmapSurfaces.h"

#include "platform/display/BitmapData.h"

namespace platform {

cairo_surface_t* BitmapSurfaces::surfaceFor(const BitmapData& bitmap, std::uint64_t frame) {
    if (bitmap.disposed() || bitmap.width() <= 0 || bitmap.height() <= 0)
        return nullptr;
    Entry& e = _entries[&bitmap];
    e.lastUsed = frame;
    if (e.surface && e.pixels == bitmap.pixels() && e.width == bitmap.width() &&
        e.height == bitmap.height()) {
        // The pixels change without cairo knowing, so a new revision must be announced or cairo
        // may draw from what it cached earlier.
        if (e.revision != bitmap.revision()) {
            cairo_surface_mark_dirty(e.surface.get());
            e.revision = bitmap.revision();
        }
        return e.surface.get();
    }
    // BitmapData rows are exactly width × 4 bytes, which is cairo's stride for 32-bit pixels.
    auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(bitmap.pixels()));
    e.surface.reset(cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, bitmap.width(),
                                                        bitmap.height(), bitmap.width() * 4));
    e.pixels = bitmap.pixels();
    e.width = bitmap.width();
    e.height = bitmap.height();
    e.revision = bitmap.revision();
    return e.surface.get();
}

void BitmapSurfaces::prune(std::uint64_t frame) {
    for (auto it = _entries.begin(); it != _entries.end();) {
        // Adding avoids unsigned wrap-around: an entry last used in frame 10 survives frame 130
        // and goes in frame 131.
        if (it->second.lastUsed + KEEP_FRAMES < frame)
            it = _entries.erase(it);
        else
            ++it;
    }
}

} // namespace platform
