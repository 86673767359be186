#pragma once

#include "platform/display/Point.h"
#include "platform/display/Sprite.h"

#include <memory>

namespace platform {
class MovieClip;
}

namespace game {

// A piece of storm debris blown left to right across the scene, bobbing and spinning, back to its
// start point with new speeds each time it leaves the screen on the right. In badge form ("factoid")
// it carries the challenge's fact, flies at one speed whatever the difficulty and crosses only once.
class Debris final : public platform::Sprite {
public:
    static constexpr const char* FACTOID_NAME = "factoid";
    static constexpr double SPEED_X_MIN = 400;
    static constexpr double SPEED_X_MAX = 1100;
    static constexpr double SPEED_BUFFER = 200;
    static constexpr double FACTOID_SPEED = 0.5;
    static constexpr double SPEED_Y_MIN = 1;
    static constexpr double SPEED_Y_MAX = 2;
    static constexpr double ROTATION_MIN = 45;
    static constexpr double ROTATION_MAX = 150;
    // Bob step per tick, not scaled by the tick's length.
    static constexpr double RANGE_Y = 2;

    explicit Debris(std::shared_ptr<platform::MovieClip> mc);

    // The piece's place becomes its start point.
    void build();
    void updateSpeed(double difficulty);
    void update(double dt);
    // True starts a new pass; false stops the piece and hides it for good.
    void setActive(bool active);
    bool active() const { return _active; }
    bool isFactoid() const { return _isFactoid; }
    void dispose();

    double speedX() const { return _speedX; }
    double speedY() const { return _speedY; }
    double rotationSpeed() const { return _rotationSpeed; }
    const platform::Point& startPoint() const { return _startPoint; }

private:
    void reset();

    std::shared_ptr<platform::MovieClip> _mc;
    double _angleY = 0;
    double _speedX = 0;
    double _speedY = 0;
    double _rotationSpeed = 0;
    platform::Point _startPoint;
    bool _isFactoid = false;
    double _roundDiff = 0;
    bool _active = false;

    friend struct TobrellKiteChallengeProbe;
};

} // namespace game
