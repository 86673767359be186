/*
 * Creates, starts and drops the measurement controller, which exists only between
 * `configureAndStart` and `dispose`.
 */
#include "framework/tracking/ComScoreTracker.h"

#include "framework/ane/comScore/ComScoreController.h"

#include <stdexcept>

namespace framework {

ComScoreTracker::ComScoreTracker() = default;
// Defined here, where `ComScoreController` is a complete type, as the `unique_ptr` needs that to
// delete it.
ComScoreTracker::~ComScoreTracker() = default;

void ComScoreTracker::configureAndStart(const std::string& clientId, const std::string& publisherSecret) {
    _controller = std::make_unique<ComScoreController>();
    _controller->configureAndStart(clientId, publisherSecret);
}

void ComScoreTracker::startSession(const std::string&) {
    throw std::logic_error(START_SESSION_REFUSED);
}

void ComScoreTracker::dispose() {
    _controller.reset();
}

} // namespace framework
