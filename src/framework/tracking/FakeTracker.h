/*
 * Implements the whole tracker interface with empty bodies, so code that reports events can call
 * it like any other tracker, in any order, without testing whether analytics exist.
 */
#pragma once

#include "framework/tracking/IGameTracker.h"

namespace framework {

// A tracker that reports nothing, for systems without analytics.
class FakeTracker final : public IGameTracker {
public:
    void startSession(const std::string&) override {}
    void endSession() override {}
    void logEvent(const std::string&, const platform::Value& = {}) override {}
    void logError(const std::string&, const std::string&) override {}
    void logTimedEvent(const std::string&, const platform::Value& = {}) override {}
    void endTimedEvent(const std::string&, const platform::Value& = {}) override {}
    void dispose() override {}
};

} // namespace framework
