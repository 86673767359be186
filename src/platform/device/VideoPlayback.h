#pragma once

#include "platform/events/EventDispatcher.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

class Stage;
class VideoPlane;

// A report of whether hardware video can be used: `availability` is "available" or "unavailable".
class VideoAvailabilityEvent : public EventOf<VideoAvailabilityEvent> {
public:
    static constexpr const char* AVAILABILITY = "videoAvailability";

    explicit VideoAvailabilityEvent(std::string availability)
        : EventOf(AVAILABILITY), availability(std::move(availability)) {}

    std::string availability;
};

// The hardware video of a stage: the device's video planes, put on the stage beneath the game's
// drawing for as long as this object lives, and the availability report. A device with a plane (the
// iOS profiles) has one; any other has none, and reports hardware video "unavailable".
class VideoPlayback : public EventDispatcher {
public:
    static constexpr const char* SERVICE = "video";
    static constexpr const char* AVAILABLE = "available";
    static constexpr const char* UNAVAILABLE = "unavailable";

    // Whether the device has a video plane (and the service is not set absent).
    static bool isAvailable();

    // Null, or a stage without planes, gives no planes.
    explicit VideoPlayback(Stage* stage);
    ~VideoPlayback() override;
    VideoPlayback(const VideoPlayback&) = delete;
    VideoPlayback& operator=(const VideoPlayback&) = delete;

    const std::vector<std::shared_ptr<VideoPlane>>& planes() const { return _planes; }
    // Reports the availability of hardware video on a later frame, between frames.
    void requestAvailability();
    // Takes the planes off the stage; nothing is reported afterwards.
    void release();

private:
    std::weak_ptr<Stage> _stage;
    std::vector<std::shared_ptr<VideoPlane>> _planes;
    std::uint64_t _generation = 0;
};

} // namespace platform
