/*
 * Puts one video plane on the stage when the device has one, and removes it on release or
 * destruction. The availability report is posted to run later and judges by whether a plane is
 * held at that time.
 */
#include "platform/device/VideoPlayback.h"

#include "platform/device/CallRecord.h"
#include "platform/device/Device.h"
#include "platform/device/VideoPlane.h"
#include "platform/display/Stage.h"

namespace platform {

bool VideoPlayback::isAvailable() {
    return Device::profile().videoPlane && Device::isPresent(SERVICE);
}

VideoPlayback::VideoPlayback(Stage* stage) {
    if (!stage || !isAvailable())
        return;
    _stage = stage->sharedAs<Stage>();
    auto plane = std::make_shared<VideoPlane>();
    _planes.push_back(plane);
    stage->addUnderlayView(plane);
}

VideoPlayback::~VideoPlayback() {
    release();
}

void VideoPlayback::requestAvailability() {
    CallRecord::add(SERVICE, "availability");
    const std::uint64_t generation = _generation;
    auto alive = aliveToken();
    Device::post("the video's availability", [this, alive, generation] {
        // The token comes first, because `_generation` may be read only while the object lives.
        // release() raises the generation, which silences reports still queued.
        if (!*alive || generation != _generation)
            return;
        VideoAvailabilityEvent event(_planes.empty() ? UNAVAILABLE : AVAILABLE);
        dispatchEvent(event);
    });
}

void VideoPlayback::release() {
    ++_generation;
    if (auto stage = _stage.lock())
        for (const auto& plane : _planes)
            stage->removeUnderlayView(plane.get());
    _planes.clear();
    _stage.reset();
}

} // namespace platform
