#pragma once

#include "game/screens/challenge/challenges/utils/AnimatedSprite.h"

namespace game {

// The one-shot splash where a crew member hits the water: plays from "start" to "end" once, then
// hides until it is reset.
class Splash final : public AnimatedSprite {
public:
    static constexpr const char* START = "start";
    static constexpr const char* END = "end";

    using AnimatedSprite::AnimatedSprite;

    // Back to "start", visible and ready to animate.
    void reset();
    void runSplash();
    bool splashing() const { return static_cast<bool>(_animState); }
};

} // namespace game
