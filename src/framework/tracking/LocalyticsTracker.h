#pragma once

#include "framework/tracking/IGameTracker.h"

#include "platform/device/AnalyticsService.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace framework {

// Reports to the analytics service. Timed events are measured here, on the runtime's millisecond
// clock (so a paused game does not stop them), and reported with their duration as the attribute
// "event_duration", in buckets from "<1 sec" to ">1 hour". Without the service on the device the
// calls go nowhere, but timed events are still kept.
class LocalyticsTracker final : public IGameTracker {
public:
    static constexpr const char* DURATION_ATTRIBUTE = "event_duration";
    static constexpr const char* ERROR_PREFIX = "ERROR ";
    // The error's message travels as this attribute of the error event.
    static constexpr const char* ERROR_MESSAGE_ATTRIBUTE = "message";

    // The service writes into `folder` (the device's storage folder when empty).
    explicit LocalyticsTracker(std::filesystem::path folder = {});

    static bool isSupported();

    void startSession(const std::string& id) override;
    // Closes the session without an immediate upload.
    void endSession() override;
    void logEvent(const std::string& eventName, const platform::Value& parameters = {}) override;
    void logError(const std::string& errorId, const std::string& message) override;
    // The attribute object given here is the one completed and sent at the end (no copy is made).
    // A pending event of the same name is replaced unreported.
    void logTimedEvent(const std::string& eventName, const platform::Value& parameters = {}) override;
    // Merges `parameters` over the start's attributes, adds the duration's bucket and reports the
    // event; a name with nothing pending is ignored.
    void endTimedEvent(const std::string& eventName, const platform::Value& parameters = {}) override;
    void dispose() override;

    // The bucket of a duration in seconds; each bound belongs to the lower bucket, but 1 s is "1-5 sec".
    static std::string_view durationBucket(double seconds);

    std::size_t pendingTimedEvents() const { return _timedEvents.size(); }

private:
    struct TimedEvent {
        platform::Value parameters;
        std::int64_t startTime = 0;
    };

    static std::int64_t nowMs();

    platform::AnalyticsService _service;
    std::map<std::string, TimedEvent, std::less<>> _timedEvents;
};

} // namespace framework
