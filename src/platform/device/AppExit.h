#pragma once

namespace platform {

// Ends the application the way the device does: the running loop's application exits with the code.
class AppExit {
public:
    static constexpr const char* SERVICE = "appExit";

    // False (and logged) when no main loop is running.
    static bool exit(int code = 0);
};

} // namespace platform
