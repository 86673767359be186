#pragma once

#include "platform/core/Value.h"
#include "platform/events/Event.h"

#include <string>

namespace game {

// What the era panels and the era landscape tell each other and the era-select screen.
class EraSelectEvent : public platform::EventOf<EraSelectEvent> {
public:
    // A panel built its details view or its challenge grid: {mode, animate}.
    static constexpr const char* MODE_CHANGE = "modeChange";
    // A panel's lock starts to break: {eraID}.
    static constexpr const char* ERA_UNLOCK = "eraUnlock";
    // The final era's unlock music has ended; no data. The type is spelled as listeners expect it.
    static constexpr const char* FINAL_ERA_UNLOCKED = "finalEraUnlockd";
    // The final era's panel starts its festive screen; no data.
    static constexpr const char* F4A_FESTIVITIES = "f4aFestive";

    explicit EraSelectEvent(std::string type, platform::Value payload = {}) : EventOf(std::move(type)) {
        data = std::move(payload);
    }
};

} // namespace game
