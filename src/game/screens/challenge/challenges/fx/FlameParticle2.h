#pragma once

#include "game/screens/challenge/challenges/fx/BasicParticle.h"

namespace game {

// A flame that rises from the view's own height, slows, shrinks and fades as it climbs towards
// 300 px, and flips and flickers on every fifth step; done above 300 px.
class FlameParticle2 : public BasicParticle {
public:
    static constexpr double Y_DEATH_PLANE = -300;
    static constexpr int FLICKER_STEPS = 5;
    static constexpr double END_SPEED = 0.2;
    static constexpr double END_ALPHA = -0.75;
    static constexpr double END_SCALE = 0.1;

    using BasicParticle::BasicParticle;

    void reset() override;
    void tick(double deltaTime) override;

    static double lerp(double t, double a, double b) { return a + t * (b - a); }

    double startSpeed = 0;
    double startScaleX = 1;
    double startScaleY = 1;
    double startAlpha = 1;
    // Steps counted towards the next flicker; a reset leaves it alone.
    int flicker = 0;
};

} // namespace game
