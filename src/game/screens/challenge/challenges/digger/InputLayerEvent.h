#pragma once

#include "platform/display/Point.h"
#include "platform/events/Event.h"

#include <string>

namespace game {

// A gesture of the touch layer: a tap, or the end of a swipe. It does not bubble.
class InputLayerEvent : public platform::EventOf<InputLayerEvent> {
public:
    static constexpr const char* INPUT_TAP = "inputTap";
    static constexpr const char* SWIPE_END = "swipeEnd";

    explicit InputLayerEvent(std::string type) : EventOf(std::move(type)) {}

    // For a tap: the release point in stage coordinates (device pixels).
    platform::Point tapPoint;
    // For a swipe: the angle from start to end in radians, atan2(dy, dx) with y pointing down.
    double swipeAngle = 0;
    // For a swipe: the mean speed of the last frames, in layer units per second.
    platform::Point swipeSpeed;
    // For a swipe: the press and release points in layer coordinates.
    platform::Point startPoint;
    platform::Point endPoint;

    // For a swipe: x and y each -1, 0 or 1 (a copy).
    platform::Point swipeDirection() const { return _swipeDirection; }
    void setSwipeDirection(const platform::Point& direction) { _swipeDirection = direction; }

private:
    platform::Point _swipeDirection;
};

} // namespace game
