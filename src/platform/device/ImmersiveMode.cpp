/*
 * Answers immersive-mode requests from the device's settings and one switch that can make `enter`
 * fail.
 */
#include "platform/device/ImmersiveMode.h"

#include "platform/device/CallRecord.h"
#include "platform/device/Device.h"

namespace platform {

namespace {
bool g_enterSucceeds = true;
}

void ImmersiveMode::setEnterSucceeds(bool succeeds) {
    g_enterSucceeds = succeeds;
}

void ImmersiveMode::resetSettings() {
    g_enterSucceeds = true;
}

bool ImmersiveMode::isSupported() {
    return Device::isPresent(SERVICE);
}

bool ImmersiveMode::enter(bool option) {
    // The request is recorded even when it is then refused; success needs both the service present
    // and the switch on.
    CallRecord::add(SERVICE, "enter", {Value(option)});
    return isSupported() && g_enterSucceeds;
}

int ImmersiveMode::width() {
    return Device::profile().width;
}

int ImmersiveMode::height() {
    return Device::profile().height;
}

} // namespace platform
