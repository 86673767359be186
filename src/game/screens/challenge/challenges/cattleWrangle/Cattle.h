#pragma once

#include "platform/display/Sprite.h"

#include <array>
#include <memory>
#include <string>

namespace platform {
class MovieClip;
class Shape;
} // namespace platform

namespace game {

// The one cow of the roping game: it walks across the field at a random depth (its scale), runs off
// once roped, and sends "complete" when it walks off the screen un-roped. One motion step per 1/60 s.
class Cattle final : public platform::Sprite {
public:
    static constexpr double MIN_DISTANCE = 0.4;
    static constexpr double MAX_DISTANCE = 0.6;
    static constexpr double FRAME_TIME = 1.0 / 60;
    static constexpr double WALK_SPEED = 11.5;
    static constexpr double RUN_SPEED = 20;
    static constexpr double TARGET_RADIUS = 100;
    // The art's feet stand this far below its origin.
    static constexpr double FEET_DEPTH = 346;
    static constexpr double OFF_SCREEN_MARGIN = 10;
    static constexpr int HIND_LEG_START = 55;
    static constexpr int FRONT_LEG_START = 15;

    Cattle(std::shared_ptr<platform::MovieClip> clip, double minY, double maxY, std::string challengeID);

    void tick(double deltaTime);
    void reset(bool firstTime = false);

    bool lassoed() const { return _lassoed; }
    void setLassoed(bool value);
    double distancePerc() const { return (distance - MIN_DISTANCE) / (MAX_DISTANCE - MIN_DISTANCE); }
    const std::shared_ptr<platform::MovieClip>& clip() const { return _clip; }
    const std::shared_ptr<platform::Shape>& target() const { return _target; }
    // Whether this cow carries the fact's marker.
    bool showsMarker() const;

    double distance = MIN_DISTANCE;
    double speed = 0;
    int dir = 1;

private:
    void step();
    void advanceLegs();

    std::shared_ptr<platform::MovieClip> _clip;
    std::shared_ptr<platform::Shape> _target;
    std::array<std::shared_ptr<platform::MovieClip>, 4> _legs;
    std::shared_ptr<platform::DisplayObject> _walkMarker;
    std::shared_ptr<platform::DisplayObject> _runMarker;
    double _minY;
    double _maxY;
    std::string _challengeID;
    double _accumulator = 0;
    bool _lassoed = false;
};

} // namespace game
