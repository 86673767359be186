#pragma once

#include "platform/events/EventDispatcher.h"

namespace platform {

// The device's advertising-id facility. `request()` answers on a later frame with the event
// "advertisingId", whose data is JSON text: {"advertisingId": "...", "isLimitAdTrackingEnabled": false}.
// The stand-in's id is a fixed value made up for this machine.
class AdvertisingId : public EventDispatcher {
public:
    static constexpr const char* SERVICE = "advertisingId";
    static constexpr const char* ANSWER = "advertisingId";
    static constexpr const char* LOCAL_ID = "00000000-0000-4000-8000-0000000a11d0";

    static bool isSupported();
    void request();
};

} // namespace platform
