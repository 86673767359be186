/*
 * Forwards sessions, events and errors straight to one owned analytics service and adds timing on
 * top of it. A timed event waits in a map under its name until the matching end call takes it out,
 * merges the attributes, turns the elapsed milliseconds into a bucket label and tags the event.
 */
#include "framework/tracking/LocalyticsTracker.h"

#include "platform/core/Timer.h"

#include <array>
#include <cmath>
#include <utility>

namespace framework {

namespace {

struct Bucket {
    double upTo; // seconds, included
    const char* label;
};

// Below 1 s is its own bucket; every later bucket includes its upper bound.
constexpr std::array<Bucket, 15> BUCKETS{{
    {5, "1-5 sec"},
    {10, "5-10 sec"},
    {20, "10-20 sec"},
    {30, "20-30 sec"},
    {45, "30-45 sec"},
    {60, "45-60 sec"},
    {120, "1-2 min"},
    {180, "2-3 min"},
    {240, "3-4 min"},
    {300, "4-5 min"},
    {600, "5-10 min"},
    {1200, "10-20 min"},
    {1800, "20-30 min"},
    {2700, "30-45 min"},
    {3600, "45-60 min"},
}};
constexpr const char* BELOW_ONE_SECOND = "<1 sec";
constexpr const char* OVER_AN_HOUR = ">1 hour";

bool isAttributes(const platform::Value& v) {
    return v.isObject();
}

} // namespace

LocalyticsTracker::LocalyticsTracker(std::filesystem::path folder) : _service(std::move(folder)) {}

bool LocalyticsTracker::isSupported() {
    return platform::AnalyticsService::isSupported();
}

std::int64_t LocalyticsTracker::nowMs() {
    const double ms = platform::getTimer();
    // Converting NaN or infinity to an integer is undefined in C++, so such a reading counts as 0.
    return std::isfinite(ms) ? static_cast<std::int64_t>(std::floor(ms)) : 0;
}

// The first bound that fits wins, so BUCKETS must stay in ascending order: 60 gives "45-60 sec",
// 60.5 gives "1-2 min", and 3600.5 passes the whole table.
std::string_view LocalyticsTracker::durationBucket(double seconds) {
    if (seconds < 1)
        return BELOW_ONE_SECOND;
    for (const auto& b : BUCKETS)
        if (seconds <= b.upTo)
            return b.label;
    return OVER_AN_HOUR;
}

void LocalyticsTracker::startSession(const std::string& id) {
    _service.startSession(id);
}

void LocalyticsTracker::endSession() {
    _service.closeSession();
}

void LocalyticsTracker::logEvent(const std::string& eventName, const platform::Value& parameters) {
    _service.tagEvent(eventName, isAttributes(parameters) ? parameters : platform::Value());
}

void LocalyticsTracker::logError(const std::string& errorId, const std::string& message) {
    _service.tagEvent(ERROR_PREFIX + errorId, platform::Value::object({{ERROR_MESSAGE_ATTRIBUTE, message}}));
}

void LocalyticsTracker::logTimedEvent(const std::string& eventName, const platform::Value& parameters) {
    // Non-object parameters become a fresh object here, because the end call sets fields on
    // whatever was stored.
    _timedEvents.insert_or_assign(
        eventName, TimedEvent{isAttributes(parameters) ? parameters : platform::Value::object(), nowMs()});
}

void LocalyticsTracker::endTimedEvent(const std::string& eventName, const platform::Value& parameters) {
    auto it = _timedEvents.find(eventName);
    if (it == _timedEvents.end())
        return;
    // The entry leaves the map before the service is called, so the name can be started again and
    // a second end finds nothing.
    TimedEvent event = std::move(it->second);
    _timedEvents.erase(it);
    if (auto* extra = parameters.objectData()) {
        // A copy of the list: the caller may pass the very object that is being completed.
        const auto fields = extra->fields;
        for (const auto& [key, value] : fields)
            event.parameters.set(key, value);
    }
    const double seconds = static_cast<double>(nowMs() - event.startTime) / 1000;
    // Set after the merge, so the measured value wins over a caller's attribute of the same name.
    // A start at 1000 ms ended at 8500 ms gives 7.5 s, reported as "5-10 sec".
    event.parameters.set(DURATION_ATTRIBUTE, std::string(durationBucket(seconds)));
    _service.tagEvent(eventName, event.parameters);
}

void LocalyticsTracker::dispose() {
    _service.dispose();
}

} // namespace framework
