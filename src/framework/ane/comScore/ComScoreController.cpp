/*
 * Opens the measurement extension's context on construction, forwards the start call to it, and
 * answers every native status with one plain event.
 */
#include "framework/ane/comScore/ComScoreController.h"

#include "platform/core/Log.h"
#include "platform/device/ExtensionContext.h"
#include "platform/device/StatusEvent.h"

#include <stdexcept>

namespace framework {

ComScoreController::ComScoreController(bool verbose)
    : _verbose(verbose), _context(platform::ExtensionContext::create(EXTENSION_ID, CONTEXT_TYPE)) {
    // Throwing here skips the destructor, which is fine because no listener has been attached yet.
    if (!_context)
        throw std::runtime_error(NOT_SUPPORTED);
    platform::Log::write(INITIALIZED);
    _context->addEventListener(platform::StatusEvent::STATUS, this, &ComScoreController::onStatus);
}

ComScoreController::~ComScoreController() {
    if (_context)
        _context->removeEventListenersOf(this);
}

void ComScoreController::configureAndStart(const std::string& clientId, const std::string& publisherSecret) {
    // The context is handed out by context(), so another holder may have disposed it; the start is
    // then skipped silently.
    if (!_context || _context->disposed())
        return;
    _context->call(CONFIGURE_AND_START, clientId, publisherSecret);
}

void ComScoreController::onStatus(platform::StatusEvent& event) {
    if (_verbose)
        platform::Log::write(std::string(STATUS_LOG) + event.code + ", level = " + event.level);
    // Sent whether or not verbose is set; the event carries neither code nor level.
    dispatchEvent(platform::Event(TEST_EVENT, false, false));
}

} // namespace framework
