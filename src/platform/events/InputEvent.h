#pragma once

namespace platform {

// Input and lifecycle events as the host reports them. Pointer positions are in device pixels.
struct InputEvent {
    enum class Kind {
        PointerDown,
        PointerMove,
        PointerUp,
        Wheel,
        KeyDown,
        KeyUp,
        Activate,
        Deactivate,
        Resize,
        Quit
    };
    Kind kind;
    double x = 0;
    double y = 0;
    unsigned keyCode = 0;
    int width = 0; // for Resize
    int height = 0;
    double wheelSteps = 0; // for Wheel: notches at the pointer, positive towards the end of a page
};

} // namespace platform
