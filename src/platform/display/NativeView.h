#pragma once

#include "platform/events/InputEvent.h"
#include "platform/display/Rectangle.h"

typedef struct _cairo cairo_t;

namespace platform {

// A view of the device's own that lies above everything the display list draws (a web view): the
// stage sends it the pointer input that lands on its rectangle and the renderer draws it last.
// Coordinates are device pixels.
class NativeView {
public:
    virtual ~NativeView() = default;

    // The rectangle the view covers on the stage.
    virtual Rectangle viewPort() const = 0;
    // A press, move or release. A press on the rectangle and everything after it until the release
    // come here, wherever the pointer goes.
    virtual void pointer(InputEvent::Kind kind, double x, double y) = 0;
    // A wheel turned over the rectangle: positive steps scroll towards the end.
    virtual void wheel(double steps) = 0;
    // Draws the view in stage coordinates.
    virtual void paint(cairo_t* cr) = 0;
};

} // namespace platform
