#pragma once

#include "platform/render/CairoHandles.h"

#include <cstdint>
#include <unordered_map>

namespace platform {

class BitmapData;

// Cairo surfaces laid over BitmapData pixels, made once per bitmap and reused every frame (the
// pixels are shared, never copied). An entry is checked against the bitmap's pixels each time, so a
// bitmap that was disposed or replaced at the same address is never drawn from stale memory.
class BitmapSurfaces {
public:
    // Frames an unused surface is kept before it is dropped.
    static constexpr std::uint64_t KEEP_FRAMES = 120;

    // The surface over the bitmap's pixels, or null when it has none (disposed or empty). Valid until
    // the next `prune`.
    cairo_surface_t* surfaceFor(const BitmapData& bitmap, std::uint64_t frame);
    void prune(std::uint64_t frame);
    std::size_t size() const { return _entries.size(); }

private:
    struct Entry {
        SurfacePtr surface;
        const std::uint32_t* pixels = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t revision = 0;
        std::uint64_t lastUsed = 0;
    };
    std::unordered_map<const BitmapData*, Entry> _entries;
};

} // namespace platform
