#pragma once

#include "platform/core/Value.h"

#include <string>

namespace framework {

// What the game reports to analytics, whatever service receives it. Attributes are a plain object of
// named values; none (undefined or null) means no attributes.
class IGameTracker {
public:
    virtual ~IGameTracker() = default;

    // `id` is the service's application key.
    virtual void startSession(const std::string& id) = 0;
    virtual void endSession() = 0;
    virtual void logEvent(const std::string& eventName, const platform::Value& parameters = {}) = 0;
    virtual void logError(const std::string& errorId, const std::string& message) = 0;
    // Starts timing an event under its name; `endTimedEvent` of that name reports it.
    virtual void logTimedEvent(const std::string& eventName, const platform::Value& parameters = {}) = 0;
    virtual void endTimedEvent(const std::string& eventName, const platform::Value& parameters = {}) = 0;
    virtual void dispose() = 0;
};

} // namespace framework
