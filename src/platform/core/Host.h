#pragma once

#include "platform/core/Clock.h"

#include <vector>

namespace platform {

class Stage;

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

// The backend seam: the main loop asks its host for the time, the input of the frame, and a place
// to present the finished frame. A window host and a headless host implement it; the game cannot
// tell them apart.
class Host {
public:
    virtual ~Host() = default;
    virtual Clock& clock() = 0;
    // Waits for (or, on a virtual clock, moves to) the next frame's time and collects its input.
    virtual void beginFrame(std::vector<InputEvent>& input) = 0;
    // Shows the finished frame.
    virtual void present(Stage& stage) = 0;
};

} // namespace platform
