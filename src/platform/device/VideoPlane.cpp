#include "platform/device/VideoPlane.h"

#include "platform/device/VideoStream.h"

#include <cairo.h>
#include <cmath>

namespace platform {

bool VideoPlane::opaque() const {
    auto stream = _stream.lock();
    return stream && stream->picture() && !_viewPort.isEmpty();
}

void VideoPlane::paint(cairo_t* cr) {
    auto stream = _stream.lock();
    cairo_surface_t* picture = stream ? stream->picture() : nullptr;
    if (!picture || _viewPort.isEmpty() || !std::isfinite(_viewPort.x) || !std::isfinite(_viewPort.y))
        return;
    const int w = cairo_image_surface_get_width(picture);
    const int h = cairo_image_surface_get_height(picture);
    if (w <= 0 || h <= 0)
        return;
    cairo_rectangle(cr, _viewPort.x, _viewPort.y, _viewPort.width, _viewPort.height);
    cairo_clip(cr);
    cairo_translate(cr, _viewPort.x, _viewPort.y);
    cairo_scale(cr, _viewPort.width / w, _viewPort.height / h);
    cairo_set_source_surface(cr, picture, 0, 0);
    // The design picture is shown at the art's scale (whole factors): smoothing it would cost most of
    // the frame and gain little over repeating each pixel.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_FAST);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
}

} // namespace platform
