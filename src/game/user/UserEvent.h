#pragma once

#include "platform/events/Event.h"

namespace game {

// A new goal or fact of the player; `data` holds the id and the era it unlocked (or null).
class UserEvent : public platform::EventOf<UserEvent> {
public:
    static constexpr const char* ACHIEVEMENT_ADDED = "achievementAdded";
    static constexpr const char* FACT_FOUND = "factFound";

    explicit UserEvent(std::string type, platform::Value payload = {}) : EventOf(std::move(type)) {
        data = std::move(payload);
    }
};

} // namespace game
