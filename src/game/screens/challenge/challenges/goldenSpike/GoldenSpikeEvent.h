#pragma once

#include "platform/events/Event.h"

namespace game {

// The spike game's own events: the target's verdict on a release, and a hammer meeting the ground.
class GoldenSpikeEvent : public platform::Event {
public:
    static constexpr const char* SPIKE_HIT = "spikeHit";
    static constexpr const char* SPIKE_MISS = "spikeMiss";
    static constexpr const char* GROUND_HIT = "groundHit";
    // Plain events of the workers and the meter.
    static constexpr const char* CHANGE = "change";
    static constexpr const char* OPEN = "open";
    static constexpr const char* CLOSE = "close";

    explicit GoldenSpikeEvent(std::string type) : platform::Event(std::move(type), false) {}
};

} // namespace game
