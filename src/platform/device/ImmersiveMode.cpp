#include "platform/device/ImmersiveMode.h"

#include "platform/device/CallRecord.h"
#include "platform/device/Device.h"

namespace platform {

bool ImmersiveMode::isSupported() {
    return Device::isPresent(SERVICE);
}

bool ImmersiveMode::enter(bool option) {
    CallRecord::add(SERVICE, "enter", {Value(option)});
    return isSupported();
}

int ImmersiveMode::width() {
    return Device::profile().width;
}

int ImmersiveMode::height() {
    return Device::profile().height;
}

} // namespace platform
