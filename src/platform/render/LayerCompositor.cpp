/*
 * Finishes offscreen layers, keeps them between frames and paints them onto the target. A caller
 * gets an entry from `entryFor`, tries `reuse` with the wanted look, and otherwise draws a layer
 * and passes it to `finish`, which applies colour and filters and stores it. `compose` then paints
 * the result, and `sweep` frees entries that are unused or whose owner is gone.
 */
#include "platform/render/LayerCompositor.h"

#include "platform/core/Log.h"
#include "platform/display/DisplayObject.h"
#include "platform/render/PixelFilters.h"

#include <cmath>
#include <cstddef>

namespace platform {

LayerCompositor::Entry* LayerCompositor::entryFor(const DisplayObject& owner, std::uint64_t frame) {
    // An object not held by a shared pointer has no lifetime to watch, so it gets no entry and its
    // layer is not cached.
    std::weak_ptr<const EventDispatcher> weak = owner.weak_from_this();
    if (weak.expired())
        return nullptr;
    Entry& e = _entries[&owner];
    // Compares ownership, not addresses: a new object at a dead one's address is a different owner
    // and must not inherit its layer.
    const bool sameOwner = !e.owner.owner_before(weak) && !weak.owner_before(e.owner);
    if (e.owner.expired() || !sameOwner) {
        e = Entry{};
        e.owner = weak;
    }
    e.lastUsed = frame;
    return &e;
}

cairo_surface_t* LayerCompositor::reuse(const Entry& entry, const Look& look) {
    if (!entry.surface || !(entry.look == look))
        return nullptr;
    ++_stats.layerHits;
    return entry.surface.get();
}

cairo_surface_t* LayerCompositor::finish(SurfacePtr& layer, const Look& look,
                                         const ColorTransform* colorTransform,
                                         const std::vector<std::shared_ptr<BitmapFilter>>& filters,
                                         Entry* entry) {
    cairo_surface_flush(layer.get());
    // The view counts its stride in pixels, hence the division by 4 bytes.
    PixelFilters::View view{reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(layer.get())),
                            look.rect.width(), look.rect.height(),
                            cairo_image_surface_get_stride(layer.get()) / 4};
    // The colour transform comes before the filters, and each filter works on the result of the
    // one before, so the order changes the picture.
    if (colorTransform)
        PixelFilters::colorTransform(view, *colorTransform);
    for (const auto& f : filters) {
        if (PixelFilters::apply(view, *f)) {
            ++_stats.filterRuns;
        } else if (!_warnedUnknownFilter) {
            Log::write("Renderer: a filter of an unknown kind is skipped");
            _warnedUnknownFilter = true;
        }
    }
    cairo_surface_mark_dirty(layer.get());
    ++_stats.layers;
    // Without an entry the caller's `layer` still owns the surface. With one, ownership moves to
    // the entry, `layer` becomes null, and the returned pointer lasts until the entry is replaced
    // or swept.
    if (!entry)
        return layer.get();
    entry->surface = std::move(layer);
    entry->look = look;
    return entry->surface.get();
}

void LayerCompositor::compose(cairo_t* cr, cairo_surface_t* layer, const DeviceRect& rect, double alpha,
                              cairo_surface_t* coverage) {
    cairo_save(cr);
    // `rect` is in device pixels, so the current transform must not apply to it.
    cairo_identity_matrix(cr);
    if (coverage) {
        if (alpha < 1) {
            unsigned char* data = cairo_image_surface_get_data(coverage);
            const int stride = cairo_image_surface_get_stride(coverage);
            // A mask call takes no alpha, so alpha is multiplied into the coverage: 0.5 gives k =
            // 128, and 200 becomes 100. This changes the caller's mask in place, so composing with
            // it again would fade it twice.
            const unsigned k = unsigned(std::lround(alpha * 256));
            for (int y = 0; y < rect.height(); ++y)
                for (int x = 0; x < rect.width(); ++x) {
                    unsigned char& v = data[std::ptrdiff_t(y) * stride + x];
                    v = static_cast<unsigned char>((v * k) >> 8);
                }
            cairo_surface_mark_dirty(coverage);
        }
        cairo_set_source_surface(cr, layer, rect.x0, rect.y0);
        cairo_mask_surface(cr, coverage, rect.x0, rect.y0);
    } else {
        cairo_set_source_surface(cr, layer, rect.x0, rect.y0);
        if (alpha < 1)
            cairo_paint_with_alpha(cr, alpha);
        else
            cairo_paint(cr);
    }
    cairo_restore(cr);
}

void LayerCompositor::sweep(std::uint64_t frame, std::uint64_t keepFrames) {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.owner.expired() || it->second.lastUsed + keepFrames < frame)
            it = _entries.erase(it);
        else
            ++it;
    }
}

} // namespace platform
