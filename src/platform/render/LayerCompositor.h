#pragma once

#include "platform/display/BitmapFilter.h"
#include "platform/display/ColorTransform.h"
#include "platform/display/Matrix.h"
#include "platform/events/EventDispatcher.h"
#include "platform/render/CairoHandles.h"
#include "platform/render/DeviceRect.h"
#include "platform/render/RenderStats.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace platform {

class DisplayObject;

// The layers of subtrees drawn with alpha, a colour transform, filters or a mask: it filters and
// colours a drawn layer, keeps a filtered layer while nothing it shows changes, and composes a layer
// onto its target (faded, or through a mask's coverage).
class LayerCompositor {
public:
    // What a layer was drawn for: a kept layer serves again only for the same look.
    struct Look {
        std::uint64_t signature = 0; // changes when anything the layer shows changes
        Matrix matrix;
        DeviceRect rect;
        ColorTransform colorTransform;
        cairo_antialias_t antialias = CAIRO_ANTIALIAS_DEFAULT;
        bool operator==(const Look&) const = default;
    };
    struct Entry {
        std::weak_ptr<const EventDispatcher> owner;
        Look look;
        SurfacePtr surface;
        std::uint64_t lastUsed = 0;
    };

    explicit LayerCompositor(RenderStats& stats) : _stats(stats) {}
    LayerCompositor(const LayerCompositor&) = delete;
    LayerCompositor& operator=(const LayerCompositor&) = delete;

    // The kept layer's entry of a shared-owned object (a new one for a new object), used in `frame`.
    Entry* entryFor(const DisplayObject& owner, std::uint64_t frame);
    // The entry's layer when it was drawn for `look`, else null.
    cairo_surface_t* reuse(const Entry& entry, const Look& look);
    // Applies the colour transform and the filters to a freshly drawn layer; with an entry the layer
    // moves into it (kept for `look`), otherwise it stays in `layer`. Returns the finished layer.
    cairo_surface_t* finish(SurfacePtr& layer, const Look& look, const ColorTransform* colorTransform,
                            const std::vector<std::shared_ptr<BitmapFilter>>& filters, Entry* entry);
    // Draws the layer at its rectangle, faded by `alpha` and, with a coverage, through that mask.
    static void compose(cairo_t* cr, cairo_surface_t* layer, const DeviceRect& rect, double alpha,
                        cairo_surface_t* coverage);
    // Drops the layers of objects gone or unused for more than `keepFrames` frames.
    void sweep(std::uint64_t frame, std::uint64_t keepFrames);

private:
    RenderStats& _stats;
    bool _warnedUnknownFilter = false;
    std::unordered_map<const DisplayObject*, Entry> _entries;
};

} // namespace platform
