#pragma once

#include "framework/tracking/IGameTracker.h"

#include <memory>

namespace framework {

class ComScoreController;

// Starts audience measurement and ignores everything else: events and timed events reach the
// analytics service alone. Its session is started with `configureAndStart`, never `startSession`.
class ComScoreTracker final : public IGameTracker {
public:
    static constexpr const char* START_SESSION_REFUSED = "Use configureAndStart() instead";

    ComScoreTracker();
    ~ComScoreTracker() override;

    // Makes the controller and starts the service with the build's client id and publisher secret.
    // A device without the extension throws (the controller's error), and nothing is started.
    void configureAndStart(const std::string& clientId, const std::string& publisherSecret);

    // Throws START_SESSION_REFUSED.
    void startSession(const std::string& id) override;
    void endSession() override {}
    void logEvent(const std::string&, const platform::Value& = {}) override {}
    void logError(const std::string&, const std::string&) override {}
    void logTimedEvent(const std::string&, const platform::Value& = {}) override {}
    void endTimedEvent(const std::string&, const platform::Value& = {}) override {}
    // Drops the controller.
    void dispose() override;

    ComScoreController* controller() const { return _controller.get(); }

private:
    std::unique_ptr<ComScoreController> _controller;
};

} // namespace framework
