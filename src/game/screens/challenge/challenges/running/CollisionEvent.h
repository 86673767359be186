#pragma once

#include "platform/events/Event.h"

#include <memory>
#include <string>

namespace platform {
class DisplayObject;
}

namespace game {

// The rider touched an objective or an obstacle: the touched object rides along (a copy carries the
// same object).
class CollisionEvent : public platform::EventOf<CollisionEvent> {
public:
    static constexpr const char* OBJECTIVE = "runnerCollisionEvent_objective";
    static constexpr const char* OBSTACLE = "runnerCollisionEvent_obstacle";

    CollisionEvent(std::string type, std::shared_ptr<platform::DisplayObject> object, bool bubbles = false,
                   bool cancelable = false)
        : EventOf(std::move(type), bubbles, cancelable), _object(std::move(object)) {}

    const std::shared_ptr<platform::DisplayObject>& object() const { return _object; }

private:
    std::shared_ptr<platform::DisplayObject> _object;
};

} // namespace game
