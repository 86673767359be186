#pragma once

#include "game/screens/challenge/challenges/fx/BasicParticle.h"

#include <functional>

namespace game {

// A wood chip thrown off by the saw: pushed sideways by the saw's latest movement and up at random,
// it falls to a random ground line, then lies still while it fades out and its rotation eases back to
// 0; done once it has faded away.
class WoodParticle : public BasicParticle {
public:
    static constexpr double friction = 0.98;
    static constexpr double gravity = 0.4;
    static constexpr double FADE = 0.01;
    static constexpr double SETTLE = 0.4;

    // The saw's movement in pixels over its game's last frame, with its sign.
    using SawSpeed = std::function<double()>;

    // `sawSpeed` is read at every reset: the saw game hands over its current speed.
    WoodParticle(std::shared_ptr<platform::DisplayObject> view, SawSpeed sawSpeed);

    void reset() override;
    void tick(double deltaTime) override;

    double xBoost = 0;
    double yBoost = 0;
    double vy = 0;
    double vRot = 0;
    double ground = 0;

private:
    SawSpeed _sawSpeed;
};

} // namespace game
