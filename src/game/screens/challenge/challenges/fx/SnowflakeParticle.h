#pragma once

#include "game/screens/challenge/challenges/fx/BasicParticle.h"

namespace game {

// A flake drifting down and to the left from above the screen; never done, so once the pool is used
// up every emission takes the oldest flake back to the top. Its view is a container of its own that
// holds the given look.
class SnowflakeParticle : public BasicParticle {
public:
    explicit SnowflakeParticle(std::shared_ptr<platform::DisplayObject> look);

    void reset() override;
    void tick(double deltaTime) override;
    // Scatters the flake over the whole height of the screen.
    void place() override;

    double xSpeed = 0;
    double ySpeed = 0;
};

} // namespace game
