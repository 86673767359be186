#pragma once

#include "framework/motion/BasicTween.h"
#include "framework/motion/easing/Back.h"
#include "framework/motion/easing/EaseFunction.h"

#include <utility>

namespace game {

// How the overlay panels slide in: a panel rises from YDIST below its place, and fact cards move
// XDIST sideways, each over FRAMES frames with EASE (which overshoots the place a little and
// settles back onto it).
class PanelMotion final {
public:
    // Logical pixels a panel rises when it slides in from below.
    static constexpr int YDIST = 300;
    // Logical pixels a panel moves when it slides in sideways.
    static constexpr int XDIST = 650;
    static constexpr int FRAMES = 25;
    static constexpr framework::EaseFunction EASE = &framework::Back::easeOut;

    PanelMotion() = delete;

    // The y of a panel rising onto `restY`: from YDIST below it, ending exactly on it.
    static framework::BasicTween rise(double restY, framework::BasicTween::Callback onComplete = {}) {
        return framework::BasicTween(restY + YDIST, -YDIST, FRAMES, EASE, 0, std::move(onComplete));
    }
};

} // namespace game
