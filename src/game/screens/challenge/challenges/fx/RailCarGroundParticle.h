#pragma once

#include "game/screens/challenge/challenges/fx/BasicParticle.h"

namespace game {

// A ground piece that enters beyond the screen's right edge and scrolls left at the speed its game
// writes on it every frame; done 200 px past the left edge.
class RailCarGroundParticle : public BasicParticle {
public:
    static constexpr double MARGIN = 200;

    using BasicParticle::BasicParticle;

    void reset() override;
    void tick(double deltaTime) override;

    // Pixels per 1/60 s towards the left.
    double speed = 0;
};

} // namespace game
