#pragma once

#include "game/screens/challenge/challenges/fx/BasicParticle.h"

namespace game {

// A tongue of flame that rises and flickers on every third step; done above 100 px.
class FlameParticle : public BasicParticle {
public:
    static constexpr int FLICKER_STEPS = 3;
    static constexpr double DONE_Y = -100;

    using BasicParticle::BasicParticle;

    void reset() override;
    void tick(double deltaTime) override;

    double speed = 0;
    // Steps counted towards the next flicker; a reset leaves it alone.
    int flicker = 0;
};

} // namespace game
