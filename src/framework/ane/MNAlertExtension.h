#pragma once

#include "platform/events/EventDispatcher.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class ExtensionContext;
class StatusEvent;
} // namespace platform

namespace framework {

// The program side of the alert extension: shows the device's alert dialog with a title, a message
// and buttons, and dispatches an MNAlertEvent for the button tapped (ALERT_BUTTON_CLICKED) or for an
// error the device reports (ALERT_ERROR). There is one instance, made on first use.
class MNAlertExtension : public platform::EventDispatcher {
public:
    static constexpr const char* EXTENSION_ID = "com.mornwell.ane.MNAlertExtension";
    static constexpr const char* SHOW = "show";
    static constexpr const char* INIT_FAILED = "ANE Extension Failed to initialize.";
    static constexpr const char* NOT_SUPPORTED =
        "ANE Extension extension is not supported for this platform.";
    static constexpr const char* SHOW_FAILED = "Erroring calling function: show -- ";
    static constexpr const char* ALERT_ERROR_LOG = "ALERT_ERROR: ";

    // The single instance, or null when the device has no alert extension (the next call tries again).
    static std::shared_ptr<MNAlertExtension> getInstance();
    static bool isSupported();
    // Forgets the single instance, so that the next `getInstance` makes a new one.
    static void resetInstance();

    ~MNAlertExtension() override;

    void show(const std::string& title, const std::string& message,
              const std::vector<std::string>& buttons = {});
    // Releases the extension handle; `show` does nothing afterwards.
    void destroy();
    const std::shared_ptr<platform::ExtensionContext>& context() const { return _context; }

private:
    struct Token {
        explicit Token() = default;
    };

public:
    // Made through getInstance only: nobody else can name the token.
    explicit MNAlertExtension(Token);

private:
    void onStatus(platform::StatusEvent& event);

    std::shared_ptr<platform::ExtensionContext> _context;
};

} // namespace framework
