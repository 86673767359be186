#pragma once

#include "platform/display/DisplayObject.h"

#include <memory>

namespace game {

// One marker of a beat matcher and how it was judged. A beat leaves the undecided state once.
struct Beat {
    static constexpr int STATE_MISSED = -1;
    static constexpr int STATE_UNDECIDED = 0;
    static constexpr int STATE_HIT_GOOD = 1;
    static constexpr int STATE_HIT_PERFECT = 2;

    int state = STATE_UNDECIDED;
    std::shared_ptr<platform::DisplayObject> displayObj;
};

} // namespace game
