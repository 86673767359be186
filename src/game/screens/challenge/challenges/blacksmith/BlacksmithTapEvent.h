#pragma once

#include "platform/events/Event.h"

#include <string>

namespace game {

// A player's tap on a forge item, carrying the item's id. It neither bubbles nor can be cancelled.
class BlacksmithTapEvent : public platform::EventOf<BlacksmithTapEvent> {
public:
    static constexpr const char* TAP = "tap";

    explicit BlacksmithTapEvent(std::string itemID) : EventOf(TAP), id(std::move(itemID)) {}

    std::string id;
};

} // namespace game
