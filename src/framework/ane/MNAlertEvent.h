#pragma once

#include "platform/events/Event.h"

#include <string>

namespace framework {

// The alert dialog's answer: which button was tapped, or the error the device reported.
class MNAlertEvent : public platform::EventOf<MNAlertEvent> {
public:
    static constexpr const char* ALERT_BUTTON_CLICKED = "com.mornwell.ane.MNAlertExtensiont.button_clicked";
    static constexpr const char* ALERT_ERROR = "com.mornwell.ane.MNAlertExtensiont.alert_error";
    // The first button's index.
    static constexpr int ALERT_BUTTON_CANCEL = 0;

    explicit MNAlertEvent(std::string type, bool bubbles = false, bool cancelable = false)
        : EventOf(std::move(type), bubbles, cancelable) {}

    // The tapped button's place in the labels given to `show`, from 0.
    int buttonIndex = 0;
    // The device's error text (empty when none).
    std::string errorMessage;
};

} // namespace framework
