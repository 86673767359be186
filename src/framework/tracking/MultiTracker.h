#pragma once

#include "framework/tracking/IGameTracker.h"

#include <memory>
#include <vector>

namespace framework {

// Hands every call to up to four trackers, in the order given, with the same arguments (the same
// attribute object too). Sessions are not started through it: whoever builds the trackers starts each.
class MultiTracker final : public IGameTracker {
public:
    static constexpr const char* START_SESSION_REFUSED = "Start tracker sessions individually.";

    // Trackers that are not given (null) are left out.
    explicit MultiTracker(std::shared_ptr<IGameTracker> tracker1,
                          std::shared_ptr<IGameTracker> tracker2 = nullptr,
                          std::shared_ptr<IGameTracker> tracker3 = nullptr,
                          std::shared_ptr<IGameTracker> tracker4 = nullptr);

    // Throws START_SESSION_REFUSED.
    void startSession(const std::string& id) override;
    void endSession() override;
    void logEvent(const std::string& eventName, const platform::Value& parameters = {}) override;
    void logError(const std::string& errorId, const std::string& message) override;
    void logTimedEvent(const std::string& eventName, const platform::Value& parameters = {}) override;
    void endTimedEvent(const std::string& eventName, const platform::Value& parameters = {}) override;
    // Disposes each tracker in order and drops them; the tracker does nothing afterwards.
    void dispose() override;

    const std::vector<std::shared_ptr<IGameTracker>>& trackers() const { return _trackers; }

private:
    std::vector<std::shared_ptr<IGameTracker>> _trackers;
};

} // namespace framework
