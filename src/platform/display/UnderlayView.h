#pragma once

#include "platform/display/Rectangle.h"

typedef struct _cairo cairo_t;

namespace platform {

// A view of the device's own that lies beneath everything the display list draws (a hardware video
// plane): the renderer draws it over the stage's colour and then the display list over it, so the
// stage's background shows it. It takes no input. Coordinates are device pixels.
class UnderlayView {
public:
    virtual ~UnderlayView() = default;

    // The rectangle the view covers on the stage.
    virtual Rectangle viewPort() const = 0;
    // Whether the view covers every pixel of its rectangle (the stage's colour under it never shows).
    virtual bool opaque() const = 0;
    // Draws the view in stage coordinates.
    virtual void paint(cairo_t* cr) = 0;
};

} // namespace platform
