/*
 * Passes a vibration request on as a call record entry holding the duration, the pattern as an
 * array and the repeat index, whether or not the service is present.
 */
#include "platform/device/Vibration.h"

#include "platform/device/CallRecord.h"
#include "platform/device/Device.h"

namespace platform {

bool Vibration::isSupported() {
    return Device::isPresent(SERVICE);
}

void Vibration::vibrate(int durationMs, const std::vector<int>& pattern, int repeat) {
    Value steps = Value::array();
    for (int ms : pattern)
        steps.push(Value(ms));
    CallRecord::add(SERVICE, "vibrate", {Value(durationMs), steps, Value(repeat)});
}

} // namespace platform
