#pragma once

#include "platform/events/Event.h"

namespace platform {

// A pointer event. Stage coordinates are device pixels; local coordinates are in the target's space.
class MouseEvent : public EventOf<MouseEvent> {
public:
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_MOVE = "mouseMove";
    static constexpr const char* MOUSE_UP = "mouseUp";
    static constexpr const char* MOUSE_OVER = "mouseOver";
    static constexpr const char* MOUSE_OUT = "mouseOut";
    static constexpr const char* CLICK = "click";
    static constexpr const char* MOUSE_WHEEL = "mouseWheel";

    explicit MouseEvent(std::string type, bool bubbles = true, double stageX = 0, double stageY = 0,
                        double localX = 0, double localY = 0, bool buttonDown = false)
        : EventOf(std::move(type), bubbles), stageX(stageX), stageY(stageY), localX(localX), localY(localY),
          buttonDown(buttonDown) {}

    double stageX, stageY;
    double localX, localY;
    bool buttonDown;
    double delta = 0; // a wheel's notches, positive away from the user (towards the top of a page)
};

} // namespace platform
