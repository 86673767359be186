/*
 * Stores each screen, overlay or loading request in the fields before dispatching its event, so
 * listeners can read the target and parameters from this object.
 */
#include "framework/app/AppState.h"

namespace framework {

void AppState::callScreen(const std::string& id, const platform::Value& params) {
    // A repeat without parameters fails this test and goes out as a new screen change.
    if (screenID == id && !params.isNullish() && !params.get("refresh").asBool()) {
        closeOverlay();
        return;
    }
    overlayID.reset();
    screenID = id;
    screenParams = params;
    dispatchEvent(CHANGE_SCREEN);
}

void AppState::callOverlay(const std::string& id, const platform::Value& params) {
    if (overlayID == id)
        return;
    overlayID = id;
    overlayParams = params;
    dispatchEvent(CHANGE_OVERLAY);
}

void AppState::closeOverlay() {
    overlayID.reset();
    dispatchEvent(CLOSE_OVERLAY);
}

void AppState::setLoading(bool loading) {
    _loading = loading;
    dispatchEvent(LOADING);
}

} // namespace framework
