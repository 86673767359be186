#pragma once

#include "platform/display/ColorTransform.h"
#include "platform/display/Matrix.h"
#include "platform/events/EventDispatcher.h"
#include "platform/render/CairoHandles.h"
#include "platform/render/DeviceRect.h"
#include "platform/render/RenderStats.h"
#include "platform/render/ShapeProgram.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

namespace platform {

class BitmapData;
class DisplayObject;

// The rasters of shapes, text fields and resampled bitmaps that stay put: content that keeps its
// look, its scale, rotation and sub-pixel offset is rasterised once and then copied, so an unchanged
// frame rasterises nothing. Content that changed since the last frame is left for the caller to draw
// directly; content that only slides by fractions of a pixel is copied to the nearest whole pixel
// while it moves. All rasters together stay within a memory budget.
class RasterCache {
public:
    // The largest raster kept (device pixels).
    static constexpr double MAX_AREA = 2048.0 * 2048.0;
    // The memory all cached rasters may take: so many screens' worth of the stage's pixels, and at
    // least the minimum. A busy scene needs about a third of it; the rest holds the rasters of a screen
    // being left until they are swept.
    static constexpr double BUDGET_SCREENS = 16;
    static constexpr std::size_t MIN_BUDGET_BYTES = std::size_t{64} << 20;
    // The least area of a raster's opaque core that is copied rather than blended (device pixels).
    static constexpr int MIN_OPAQUE_CORE_AREA = 256 * 256;

    // What the cache keeps for one shape, text field or bitmap object.
    struct Entry {
        std::weak_ptr<const EventDispatcher> owner;
        std::uint64_t revision = 0;                  // of a shape's graphics
        std::shared_ptr<const ShapeProgram> program; // a shape's paint list
        std::uint64_t lastUsed = 0;
        // The cached raster and what it was drawn for.
        SurfacePtr raster;
        std::size_t rasterBytes = 0;
        int rasterX = 0, rasterY = 0; // its corner, relative to the whole-pixel part of the translation
        Matrix rasterMatrix;
        ColorTransform rasterColor;
        std::uint64_t rasterContent = 0; // what else the pixels came from (bitmaps shown)
        cairo_antialias_t rasterAntialias = CAIRO_ANTIALIAS_DEFAULT;
        // A large part of the raster (its pixels) in which every pixel is opaque: copied over what
        // lies beneath instead of blended. Empty when there is none worth the split.
        DeviceRect rasterOpaque;
        bool rasterOpaqueKnown = false;
        // For a bitmap object: the bitmap it showed last, and how often that has changed.
        std::weak_ptr<const BitmapData> bitmap;
        std::uint64_t bitmapChanges = 0;
        // How the shape was drawn the last time, to tell still content from moving content.
        bool seen = false;
        Matrix lastMatrix;
        ColorTransform lastColor;
        std::uint64_t lastContent = 0;
        std::uint64_t lastRevision = 0;
    };

    // Draws content in a given device matrix (the raster's or the target's).
    using Painter = std::function<void(cairo_t*, const Matrix&)>;

    explicit RasterCache(RenderStats& stats) : _stats(stats) {}
    RasterCache(const RasterCache&) = delete;
    RasterCache& operator=(const RasterCache&) = delete;

    // Sizes the budget for a stage of this many device pixels.
    void setBudgetFor(int width, int height);
    // The entry of a shared-owned object (a new one when the object is new), marked used in `frame`;
    // null for an object that nothing identifies from one frame to the next.
    Entry* entryFor(const DisplayObject& owner, std::uint64_t frame);
    // Forgets the entry's raster (its content changed).
    void dropRaster(Entry& e);
    // Draws the content from its cached raster, rasterising it first when it is worth it; false when
    // the caller must draw it directly. `content` changes whenever what the pixels show changes.
    bool draw(Entry& e, const Matrix& m, const Rectangle& bounds, const ColorTransform& color,
              std::uint64_t content, cairo_t* cr, cairo_antialias_t antialias, double alpha,
              const Painter& paint);
    // Drops the entries of objects gone or unused for more than `keepFrames` frames.
    void sweep(std::uint64_t frame, std::uint64_t keepFrames);
    std::size_t rasters() const;

private:
    bool rasterise(Entry& e, const Matrix& m, const Rectangle& bounds, const ColorTransform& color,
                   std::uint64_t content, cairo_antialias_t antialias, const Painter& paint);
    void paintRaster(Entry& e, const Matrix& m, cairo_t* cr, double alpha);

    RenderStats& _stats;
    std::size_t _bytes = 0;
    std::size_t _budget = MIN_BUDGET_BYTES;
    std::unordered_map<const DisplayObject*, Entry> _entries;
};

} // namespace platform
