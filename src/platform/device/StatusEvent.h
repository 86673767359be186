#pragma once

#include "platform/events/Event.h"

#include <string>

namespace platform {

// A report from the native side of an extension: a code text and a level text.
class StatusEvent : public EventOf<StatusEvent> {
public:
    static constexpr const char* STATUS = "status";

    StatusEvent(std::string code, std::string level)
        : EventOf(STATUS), code(std::move(code)), level(std::move(level)) {}
    StatusEvent(std::string type, bool bubbles, bool cancelable, std::string code, std::string level)
        : EventOf(std::move(type), bubbles, cancelable), code(std::move(code)), level(std::move(level)) {}

    std::string code;
    std::string level;
};

} // namespace platform
