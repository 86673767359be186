#pragma once

#include "game/screens/challenge/challenges/fx/BasicParticle.h"

namespace game {

// A ripple drifting down a stream and wavering from side to side. The container's origin is the
// middle of the stream's visible area: ripples start just above its top edge and are done below its
// bottom edge.
class StreamRipple : public BasicParticle {
public:
    static constexpr double SWAY = 10;
    static constexpr double STRETCH = 0.1;

    using BasicParticle::BasicParticle;

    void reset() override;
    void tick(double deltaTime) override;
    // Scatters the ripple over the stream.
    void place() override;

    // A depth factor that scales the drift.
    double distance = 1;
    // Negative: the ripple drifts down.
    double speed = 0;
    double startX = 0;
    double squiggleX = 0;
    double angleX = 0;
};

} // namespace game
