#pragma once

#include "platform/events/EventDispatcher.h"

#include <array>
#include <memory>

namespace platform {
class MovieClip;
}

namespace game {

// The crosshair target: while moving, a dot circles a looping path and locks while it stands in the
// crosshairs. Each lock that passes costs a chance; the chances left are the strike's power. A turn
// with no chance left is a miss.
class GoldenSpikeTarget : public platform::EventDispatcher {
public:
    struct Mode {
        int id;
        double x;
        double y;
        double speed;
    };
    static constexpr double RANGE = 60;
    static constexpr double LOCK_RADIUS = 35;
    static constexpr double LOCK_TOP = 10;
    static constexpr int CHANCES = 4;
    static constexpr int WAIT_STEPS = 60;
    static constexpr double FADE = 0.05;
    static constexpr Mode MODE_1{0, 20, 20, 1};
    static constexpr Mode MODE_2{1, 20, 60, 2.5};
    static constexpr Mode MODE_3{2, 30, 90, 3.5};
    static constexpr std::array<Mode, 3> MODES{MODE_1, MODE_2, MODE_3};

    explicit GoldenSpikeTarget(std::shared_ptr<platform::MovieClip> view);

    void tick();
    bool moving() const { return _moving; }
    void setMoving(bool moving);
    int power() const { return _power; }
    void setPower(int power);
    bool locked() const { return _locked; }
    int chances() const { return _chances; }
    // Sends "spikeHit" with the dot locked, else "spikeMiss"; nothing unless moving.
    void fire();

    const std::shared_ptr<platform::MovieClip> view;

private:
    void judgeLock();

    std::shared_ptr<platform::MovieClip> _dot;
    std::shared_ptr<platform::MovieClip> _dotFace;
    std::shared_ptr<platform::MovieClip> _ring;
    double _xAngle = 0;
    double _yAngle = 0;
    int _mode = -1;
    bool _moving = false;
    int _power = 0;
    bool _locked = false;
    int _chances = CHANCES;
    int _waitTimer = WAIT_STEPS;
};

} // namespace game
