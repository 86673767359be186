#pragma once

#include "platform/core/Clock.h"
#include "platform/events/InputEvent.h"

#include <vector>

namespace platform {

class Stage;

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
