#pragma once

#include <string_view>
#include <vector>

namespace platform {

// The device's vibration: one buzz of a duration in milliseconds, or a pattern of durations repeated
// from an index (-1 for no repeat). The desktop cannot buzz, so the request is recorded.
class Vibration {
public:
    static constexpr const char* SERVICE = "vibration";

    static bool isSupported();
    static void vibrate(int durationMs = 10, const std::vector<int>& pattern = {}, int repeat = -1);
};

} // namespace platform
