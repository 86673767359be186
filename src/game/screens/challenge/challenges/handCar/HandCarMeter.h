#pragma once

#include "platform/display/Sprite.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {
class DisplayObject;
class MovieClip;
} // namespace platform

namespace game {

// One vertical bar of the hand-car meter: its needle rises from 0 to the top (-507) and falls back;
// arriving back at 0 ends the bar's pass.
class HandCarMeterBar {
public:
    static constexpr double TOP = -507;

    HandCarMeterBar(std::shared_ptr<platform::MovieClip> view, std::string id);

    void tick(double deltaTime);
    // Marks the height of the judged tap.
    void placeTracer();

    std::shared_ptr<platform::MovieClip> view;
    std::shared_ptr<platform::DisplayObject> needle;
    std::shared_ptr<platform::DisplayObject> tracer;
    std::string id;
    bool enabled = false;
    int speed = 1;
    int dir = -1;
    // Called when the needle is back at the bottom.
    std::function<void()> onComplete;
};

// The boost gauge of one bar: fills in halves with sweet-spot taps.
class HandCarBoostMeter {
public:
    static constexpr double FILL_SHARE = 0.2;

    explicit HandCarBoostMeter(std::shared_ptr<platform::MovieClip> view);

    void tick(double deltaTime);
    void open();
    void close();
    // The boost shows, and the gauge empties and rests closed.
    void boost();

    std::shared_ptr<platform::MovieClip> view;
    std::shared_ptr<platform::DisplayObject> meterMask;
    double boostValue = 0;
};

// The two bars that take turns, the right first, and the zone judged under the active needle.
class HandCarMeter : public platform::Sprite {
public:
    static constexpr const char* ZONE_RED = "zone_red";
    static constexpr const char* ZONE_YELLOW = "zone_yellow";
    static constexpr const char* ZONE_BOOST_LEFT = "zone_boost_left";
    static constexpr const char* ZONE_BOOST_RIGHT = "zone_boost_right";
    static constexpr int START_SPEED = 12;
    static constexpr double BOOST_LINE = -457;
    static constexpr double RED_LINE = -344;
    static constexpr double MARGIN = 30;

    HandCarMeter(std::shared_ptr<platform::MovieClip> left, std::shared_ptr<platform::MovieClip> right);

    void tick(double deltaTime);
    void reset() { speed = START_SPEED; }
    // Closes both gauges in the yellow and red bands.
    std::string zone();

    int speed = START_SPEED;
    std::unique_ptr<HandCarMeterBar> leftMeter;
    std::unique_ptr<HandCarMeterBar> rightMeter;
    std::unique_ptr<HandCarBoostMeter> leftBoostMeter;
    std::unique_ptr<HandCarBoostMeter> rightBoostMeter;
    HandCarMeterBar* activeMeter = nullptr;
};

} // namespace game
