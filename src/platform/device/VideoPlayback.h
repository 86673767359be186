#pragma once

#include "platform/events/EventDispatcher.h"

#include <string_view>

namespace platform {

// Hardware video playback of a local file. This device has no video plane: `play` reports
// "videoUnavailable" on a later frame, so whoever waits for the video goes on without it.
class VideoPlayback : public EventDispatcher {
public:
    static constexpr const char* SERVICE = "video";
    static constexpr const char* UNAVAILABLE = "videoUnavailable";

    static bool isAvailable() { return false; }
    void play(std::string_view file);
};

} // namespace platform
