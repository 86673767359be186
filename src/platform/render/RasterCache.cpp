#include "platform/render/RasterCache.h"

#include "platform/display/DisplayObject.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

bool sameLinear(const Matrix& x, const Matrix& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d;
}

double fraction(double v) {
    return v - std::floor(v);
}

bool sameFraction(const Matrix& x, const Matrix& y) {
    return fraction(x.tx) == fraction(y.tx) && fraction(x.ty) == fraction(y.ty);
}

bool sameOwner(const std::weak_ptr<const EventDispatcher>& a, const std::weak_ptr<const EventDispatcher>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

} // namespace

void RasterCache::setBudgetFor(int width, int height) {
    _budget = std::max(MIN_BUDGET_BYTES, std::size_t(BUDGET_SCREENS * width * height * 4));
}

void RasterCache::dropRaster(Entry& e) {
    _bytes -= e.rasterBytes;
    e.rasterBytes = 0;
    e.raster.reset();
}

void RasterCache::sweep(std::uint64_t frame, std::uint64_t keepFrames) {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.owner.expired() || it->second.lastUsed + keepFrames < frame) {
            _bytes -= it->second.rasterBytes;
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

std::size_t RasterCache::rasters() const {
    return std::size_t(
        std::count_if(_entries.begin(), _entries.end(), [](const auto& e) { return bool(e.second.raster); }));
}

RasterCache::Entry* RasterCache::entryFor(const DisplayObject& owner, std::uint64_t frame) {
    std::weak_ptr<const EventDispatcher> weak = owner.weak_from_this();
    if (weak.expired())
        return nullptr; // not shared-owned: nothing identifies it from one frame to the next
    Entry& e = _entries[&owner];
    if (e.owner.expired() || !sameOwner(e.owner, weak)) {
        _bytes -= e.rasterBytes;
        e = Entry{};
        e.owner = weak;
    }
    e.lastUsed = frame;
    return &e;
}

bool RasterCache::rasterise(Entry& e, const Matrix& m, const Rectangle& bounds, const ColorTransform& color,
                            std::uint64_t content, cairo_antialias_t antialias, const Painter& paint) {
    DeviceRect r = DeviceRect::around(m.transformRect(bounds), 2);
    const double area = double(r.width()) * double(r.height());
    if (r.empty() || area > MAX_AREA)
        return false;
    const std::size_t bytes = std::size_t(area) * 4;
    if (_bytes - e.rasterBytes + bytes > _budget)
        return false;
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, r.width(), r.height()));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return false;
    {
        ContextPtr cr(cairo_create(surface.get()));
        cairo_set_antialias(cr.get(), antialias);
        Matrix rm = m;
        rm.tx -= r.x0;
        rm.ty -= r.y0;
        paint(cr.get(), rm);
    }
    cairo_surface_flush(surface.get());
    _bytes = _bytes - e.rasterBytes + bytes;
    e.raster = std::move(surface);
    e.rasterBytes = bytes;
    e.rasterX = r.x0 - int(std::floor(m.tx));
    e.rasterY = r.y0 - int(std::floor(m.ty));
    e.rasterMatrix = m;
    e.rasterColor = color;
    e.rasterContent = content;
    e.rasterAntialias = antialias;
    e.rasterOpaque = {};
    e.rasterOpaqueKnown = false;
    ++_stats.vectorRasters;
    return true;
}

bool RasterCache::draw(Entry& e, const Matrix& m, const Rectangle& bounds, const ColorTransform& color,
                       std::uint64_t content, cairo_t* cr, cairo_antialias_t antialias, double alpha,
                       const Painter& paint) {
    const bool sameLook = e.raster && sameLinear(e.rasterMatrix, m) && e.rasterColor == color &&
                          e.rasterContent == content && e.rasterAntialias == antialias;
    if (sameLook && sameFraction(e.rasterMatrix, m)) {
        ++_stats.rasterHits;
        if (!e.rasterOpaqueKnown) {
            // Found on the first reuse rather than in the frame that rasterised (already a slow
            // one), and never for a raster that is not used again.
            e.rasterOpaque = DeviceRect::opaqueCore(e.raster.get());
            if (double(e.rasterOpaque.width()) * e.rasterOpaque.height() < MIN_OPAQUE_CORE_AREA)
                e.rasterOpaque = {};
            e.rasterOpaqueKnown = true;
        }
        paintRaster(e, m, cr, alpha);
        e.seen = true;
        e.lastMatrix = m;
        return true;
    }
    // Content seen for the first time, or unchanged since the last frame, is worth a raster; content
    // that changed since then is likely to change again, so it is drawn directly.
    const bool still = !e.seen || (e.lastMatrix == m && e.lastColor == color && e.lastContent == content &&
                                   e.lastRevision == e.revision);
    e.seen = true;
    e.lastMatrix = m;
    e.lastColor = color;
    e.lastContent = content;
    e.lastRevision = e.revision;
    if (sameLook && !still) {
        // Only moving, by a fraction of a pixel: while it moves the copy goes to the nearest whole
        // pixel (at most half a pixel off); once it rests it is drawn exactly again.
        ++_stats.rasterHits;
        ++_stats.snappedCopies;
        paintRaster(e, m, cr, alpha);
        return true;
    }
    if (still && rasterise(e, m, bounds, color, content, antialias, paint)) {
        paintRaster(e, m, cr, alpha);
        return true;
    }
    _bytes -= e.rasterBytes;
    e.rasterBytes = 0;
    e.raster.reset();
    return false;
}

void RasterCache::paintRaster(Entry& e, const Matrix& m, cairo_t* cr, double alpha) {
    cairo_identity_matrix(cr);
    // Where the raster's corner goes: exact when the translation has the raster's own fraction of a
    // pixel, else the nearest whole pixel.
    const double x = std::round(m.tx - fraction(e.rasterMatrix.tx)) + e.rasterX;
    const double y = std::round(m.ty - fraction(e.rasterMatrix.ty)) + e.rasterY;
    cairo_set_source_surface(cr, e.raster.get(), x, y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    if (alpha < 1) {
        cairo_paint_with_alpha(cr, alpha);
    } else if (!e.rasterOpaque.empty() && cairo_get_operator(cr) == CAIRO_OPERATOR_OVER) {
        // Over an opaque pixel the result is that pixel, and a copy is far cheaper than a blend (a
        // backdrop is most of a frame's pixels): the core is copied, the rim around it blended.
        const DeviceRect& core = e.rasterOpaque;
        ++_stats.opaqueCores;
        cairo_save(cr);
        cairo_rectangle(cr, x + core.x0, y + core.y0, core.width(), core.height());
        cairo_clip(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_save(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_rectangle(cr, x, y, cairo_image_surface_get_width(e.raster.get()),
                        cairo_image_surface_get_height(e.raster.get()));
        cairo_rectangle(cr, x + core.x0, y + core.y0, core.width(), core.height());
        cairo_clip(cr);
        cairo_paint(cr);
        cairo_restore(cr);
    } else {
        cairo_paint(cr);
    }
}

} // namespace platform
