#pragma once

#include "platform/events/Event.h"

#include <string>

namespace game {

// The death of a player object (the ship, the miner), sent up through the display parents.
class PlayerEvent : public platform::EventOf<PlayerEvent> {
public:
    static constexpr const char* PLAYER_DIED = "playerDied";
    static constexpr const char* DEATH_ANIM_COMPLETE = "deathAnimComplete";

    explicit PlayerEvent(std::string type, bool bubbles = true) : EventOf(std::move(type), bubbles) {}
};

} // namespace game
