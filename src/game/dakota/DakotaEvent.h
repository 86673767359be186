#pragma once

#include "platform/events/Event.h"

#include <string>

namespace game {

// What the narrator reports while it follows a script: a script event (its name in `data`) or the
// script's end. It does not bubble.
class DakotaEvent : public platform::EventOf<DakotaEvent> {
public:
    static constexpr const char* NARRATION_EVENT = "narrationEvent";
    static constexpr const char* NARRATION_COMPLETE = "narrationComplete";

    explicit DakotaEvent(std::string type, platform::Value payload = {}) : EventOf(std::move(type)) {
        data = std::move(payload);
    }
};

} // namespace game
