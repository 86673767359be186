#include "platform/device/VideoPlayback.h"

#include "platform/device/CallRecord.h"
#include "platform/device/Device.h"

namespace platform {

void VideoPlayback::play(std::string_view file) {
    CallRecord::add(SERVICE, "play", {Value(file)});
    auto alive = aliveToken();
    Device::post("the video's report", [this, alive] {
        if (*alive)
            dispatchEvent(UNAVAILABLE);
    });
}

} // namespace platform
