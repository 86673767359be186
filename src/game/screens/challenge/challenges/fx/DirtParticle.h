#pragma once

#include "game/screens/challenge/challenges/fx/BasicParticle.h"

namespace game {

// A clod thrown up from the container's origin that falls and fades; done below 600 px.
class DirtParticle : public BasicParticle {
public:
    static constexpr double gravity = 0.9;
    static constexpr double FADE = 0.01;
    static constexpr double DONE_Y = 600;

    using BasicParticle::BasicParticle;

    void reset() override;
    void tick(double deltaTime) override;

    double vx = 0;
    double vy = 0;
};

} // namespace game
