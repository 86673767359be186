/*
 * Repeats each call in a plain loop over the trackers the constructor collected, one finishing
 * before the next begins. Disposing empties that list, after which the loops have nothing to
 * visit.
 */
#include "framework/tracking/MultiTracker.h"

#include <stdexcept>
#include <utility>

namespace framework {

MultiTracker::MultiTracker(std::shared_ptr<IGameTracker> tracker1, std::shared_ptr<IGameTracker> tracker2,
                           std::shared_ptr<IGameTracker> tracker3, std::shared_ptr<IGameTracker> tracker4) {
    // Looping over pointers to the parameters lets each one be moved into the list. Skipping nulls
    // here is what allows the other methods to call through `t` unchecked.
    for (auto* t : {&tracker1, &tracker2, &tracker3, &tracker4})
        if (*t)
            _trackers.push_back(std::move(*t));
}

void MultiTracker::startSession(const std::string&) {
    throw std::logic_error(START_SESSION_REFUSED);
}

void MultiTracker::endSession() {
    for (const auto& t : _trackers)
        t->endSession();
}

void MultiTracker::logEvent(const std::string& eventName, const platform::Value& parameters) {
    for (const auto& t : _trackers)
        t->logEvent(eventName, parameters);
}

void MultiTracker::logError(const std::string& errorId, const std::string& message) {
    for (const auto& t : _trackers)
        t->logError(errorId, message);
}

void MultiTracker::logTimedEvent(const std::string& eventName, const platform::Value& parameters) {
    for (const auto& t : _trackers)
        t->logTimedEvent(eventName, parameters);
}

void MultiTracker::endTimedEvent(const std::string& eventName, const platform::Value& parameters) {
    for (const auto& t : _trackers)
        t->endTimedEvent(eventName, parameters);
}

void MultiTracker::dispose() {
    // The list is emptied before the first dispose call, so a tracker calling back into this
    // object finds no trackers; the local vector keeps them alive meanwhile.
    auto trackers = std::move(_trackers);
    _trackers.clear();
    for (const auto& t : trackers)
        t->dispose();
}

} // namespace framework
