/*
 * Passes alert requests to the native side through one extension context and turns the statuses
 * that come back into MNAlertEvents. getInstance keeps the object it builds only if the
 * constructor obtained a context. The answer to show does not come back from the call; it arrives
 * as a status event in onStatus. destroy ends that traffic but leaves the object in place, so
 * getInstance returns the same one until resetInstance.
 */
#include "framework/ane/MNAlertExtension.h"

#include "framework/ane/MNAlertEvent.h"

#include "platform/core/Log.h"
#include "platform/device/ExtensionContext.h"
#include "platform/device/StatusEvent.h"

#include <charconv>
#include <exception>

namespace framework {

namespace {

std::shared_ptr<MNAlertExtension>& instance() {
    static std::shared_ptr<MNAlertExtension> single;
    return single;
}

} // namespace

std::shared_ptr<MNAlertExtension> MNAlertExtension::getInstance() {
    auto& single = instance();
    if (!single) {
        single = std::make_shared<MNAlertExtension>(Token{});
        // The constructor never throws for a missing extension, so a null context is the sign of
        // failure. Dropping the object makes the next call try again, and a repeated failure logs
        // both messages each time.
        if (!single->_context) {
            single.reset();
            platform::Log::write(NOT_SUPPORTED);
        }
    }
    return single;
}

bool MNAlertExtension::isSupported() {
    return getInstance() != nullptr;
}

// Drops only the shared reference: a caller still holding the old pointer keeps that object and
// its status listener alive.
void MNAlertExtension::resetInstance() {
    instance().reset();
}

MNAlertExtension::MNAlertExtension(Token) {
    try {
        _context = platform::ExtensionContext::create(EXTENSION_ID);
    } catch (const std::exception&) {
        _context = nullptr;
    }
    if (!_context) {
        platform::Log::write(INIT_FAILED);
        return;
    }
    _context->addEventListener(platform::StatusEvent::STATUS, this, &MNAlertExtension::onStatus);
}

MNAlertExtension::~MNAlertExtension() {
    if (_context)
        _context->removeEventListenersOf(this);
}

void MNAlertExtension::show(const std::string& title, const std::string& message,
                            const std::vector<std::string>& buttons) {
    if (!_context)
        return;
    platform::Value labels = platform::Value::array();
    for (const auto& b : buttons)
        labels.push(b);
    try {
        _context->call(SHOW, title, message, labels);
    } catch (const std::exception& ex) {
        // A failed call ends here: the caller gets a log line but no ALERT_ERROR event.
        platform::Log::write(std::string(SHOW_FAILED) + ex.what());
    }
}

void MNAlertExtension::destroy() {
    if (!_context)
        return;
    // Listeners go first, so nothing the context sends while being disposed can reach onStatus.
    _context->removeEventListenersOf(this);
    _context->dispose();
    _context.reset();
}

void MNAlertExtension::onStatus(platform::StatusEvent& event) {
    if (event.code == MNAlertEvent::ALERT_ERROR) {
        platform::Log::write(ALERT_ERROR_LOG + event.level);
        MNAlertEvent alert(MNAlertEvent::ALERT_ERROR);
        alert.errorMessage = event.level;
        dispatchEvent(alert);
    } else if (event.code == MNAlertEvent::ALERT_BUTTON_CLICKED) {
        MNAlertEvent alert(MNAlertEvent::ALERT_BUTTON_CLICKED);
        const char* first = event.level.data();
        const char* last = first + event.level.size();
        auto [end, error] = std::from_chars(first, last, alert.buttonIndex);
        // Both tests are needed, since from_chars accepts a numeric prefix: "2" gives index 2,
        // "2x" stops before the end and falls back to 0, and an empty level reports an error.
        if (error != std::errc() || end != last) {
            // The dialog has closed either way: an answer that names no button counts as the first.
            platform::Log::write("MNAlertExtension: button index is not a whole number: \"" +
                                 event.level.substr(0, 64) + "\"");
            alert.buttonIndex = MNAlertEvent::ALERT_BUTTON_CANCEL;
        }
        dispatchEvent(alert);
    }
}

} // namespace framework
