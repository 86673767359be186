#pragma once

#include <cstdint>

namespace platform {

// The renderer's work counters, for tests and benchmarks.
struct RenderStats {
    std::uint64_t frames = 0;
    std::uint64_t programsCompiled = 0; // Graphics turned into paint lists
    std::uint64_t vectorRasters = 0;    // shapes, text and resampled bitmaps rasterised into the cache
    std::uint64_t vectorDraws = 0;      // shapes drawn from their paths
    std::uint64_t rasterHits = 0;       // rasters copied from the cache
    std::uint64_t opaqueCores = 0;      // cached rasters whose opaque core was copied, not blended
    std::uint64_t snappedCopies = 0;    // copies of moving content put at the nearest whole pixel
    std::uint64_t layers = 0;           // offscreen layers drawn
    std::uint64_t layerHits = 0;        // filtered layers reused
    std::uint64_t filterRuns = 0;       // filters applied
};

} // namespace platform
