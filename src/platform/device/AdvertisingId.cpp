/*
 * Answers a request with an event posted through Device, after recording the call; when the
 * service is absent the call is recorded but no event follows.
 */
#include "platform/device/AdvertisingId.h"

#include "platform/device/CallRecord.h"
#include "platform/device/Device.h"

namespace platform {

bool AdvertisingId::isSupported() {
    return Device::isPresent(SERVICE);
}

void AdvertisingId::request() {
    CallRecord::add(SERVICE, "request");
    if (!isSupported())
        return;
    auto alive = aliveToken();
    Device::post("the advertising id", [this, alive] {
        // Tested before `this` is touched, since the task may run after the object is gone.
        if (!*alive)
            return;
        Event answer(ANSWER);
        answer.data =
            std::string("{\"advertisingId\":\"") + LOCAL_ID + "\",\"isLimitAdTrackingEnabled\":false}";
        dispatchEvent(answer);
    });
}

} // namespace platform
