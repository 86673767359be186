#pragma once

#include "game/screens/challenge/challenges/fx/BasicParticle.h"

namespace game {

// A puff that rises and grows, fades in to a random peak and then fades out; done once its opacity
// has dropped below 0 after the peak.
class SmokeParticle : public BasicParticle {
public:
    static constexpr double GROWTH = 0.02;

    // Already reset, so the view is invisible before its first emission.
    explicit SmokeParticle(std::shared_ptr<platform::DisplayObject> view);

    void reset() override;
    void tick(double deltaTime) override;

    // A depth factor that scales rise and growth.
    double distance = 1;
    double speed = 0;
    double dissipation = 0;
    double dissipate = 0;
    bool dissipating = false;
};

} // namespace game
