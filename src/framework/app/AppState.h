#pragma once

#include "platform/core/Value.h"
#include "platform/events/EventDispatcher.h"

#include <optional>
#include <string>

namespace framework {

// The request state for screens and overlays. Any part asks for a screen, an overlay or the closing
// of the overlay here; the application base does the switching when it hears the matching event.
class AppState : public platform::EventDispatcher {
public:
    static constexpr const char* CHANGE_SCREEN = "changeScreen";
    static constexpr const char* CHANGE_OVERLAY = "changeOverlay";
    static constexpr const char* CLOSE_OVERLAY = "closeOverlay";
    static constexpr const char* LOADING = "Loading";

    // The screen most recently requested, and the parameters of the last accepted request (undefined
    // when none were given).
    std::optional<std::string> screenID;
    platform::Value screenParams;
    // The overlay requested and not yet closed.
    std::optional<std::string> overlayID;
    platform::Value overlayParams;

    // Asking again for the requested screen with parameters (and no `refresh`) only dismisses the
    // overlay; otherwise the request forgets the overlay and goes out as "changeScreen".
    void callScreen(const std::string& id, const platform::Value& params = {});
    // A request for the overlay already requested is dropped.
    void callOverlay(const std::string& id, const platform::Value& params = {});
    void closeOverlay();

    bool loading() const { return _loading; }
    // Dispatches "Loading" on every set, also when the value does not change.
    void setLoading(bool loading);

private:
    bool _loading = false;
};

} // namespace framework
