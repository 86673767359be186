#pragma once

#include "platform/events/EventDispatcher.h"

#include <memory>
#include <string>

namespace platform {
class ExtensionContext;
class StatusEvent;
} // namespace platform

namespace framework {

// The program side of the audience-measurement extension: starts the service on the device with the
// build's client id and publisher secret (neither is ever logged), and turns every status the native
// side sends into a TEST_EVENT.
class ComScoreController : public platform::EventDispatcher {
public:
    static constexpr const char* EXTENSION_ID = "com.mornwell.ane.comScore";
    static constexpr const char* CONTEXT_TYPE = "";
    static constexpr const char* TEST_EVENT = "com.mornwell.ane.comScore.events.test_event";
    static constexpr const char* CONFIGURE_AND_START = "configureAndStart";
    static constexpr const char* NOT_SUPPORTED =
        "comScore native extension is not supported on this platform.";
    static constexpr const char* INITIALIZED =
        "ComScoreController:: Successfully initialized for this platform.";
    static constexpr const char* STATUS_LOG = "ComScoreController :: Received status event :: code = ";

    // Throws NOT_SUPPORTED when the device has no such extension.
    explicit ComScoreController(bool verbose = false);
    ~ComScoreController() override;

    void configureAndStart(const std::string& clientId, const std::string& publisherSecret);

    bool verbose() const { return _verbose; }
    void setVerbose(bool verbose) { _verbose = verbose; }
    const std::shared_ptr<platform::ExtensionContext>& context() const { return _context; }

private:
    void onStatus(platform::StatusEvent& event);

    bool _verbose;
    std::shared_ptr<platform::ExtensionContext> _context;
};

} // namespace framework
