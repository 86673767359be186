#pragma once

#include "platform/events/Event.h"

#include <memory>

namespace game {

class TeaCrate;

// A thrown crate has passed the peak of a flight that went overboard; it neither bubbles nor can be
// cancelled.
class TeaCrateEvent : public platform::EventOf<TeaCrateEvent> {
public:
    static constexpr const char* CRATE_THROWN_OVER = "crateThrownOver";

    TeaCrateEvent(std::string type, std::shared_ptr<TeaCrate> crate)
        : EventOf(std::move(type)), crate(std::move(crate)) {}

    std::shared_ptr<TeaCrate> crate;
};

} // namespace game
