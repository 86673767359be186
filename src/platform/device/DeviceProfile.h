#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What the game believes about the device it runs on: the system's own texts, the full-screen size
// in device pixels, and whether it runs as a packaged application (as on every phone).
struct DeviceProfile {
    static constexpr const char* DEFAULT_NAME = "android-tablet";

    std::string name;
    std::string os;    // the text the runtime reports for the operating system
    std::string model; // the text the runtime reports for the hardware
    int width = 0;     // full-screen size in device pixels, as the device reports it
    int height = 0;
    bool packaged = true;

    bool operator==(const DeviceProfile&) const = default;

    // The known profiles, the default first.
    static const std::vector<DeviceProfile>& all();
    static const DeviceProfile& standard();
    // The profile of that name, or none (the caller reports unknown names).
    static std::optional<DeviceProfile> find(std::string_view name);
    // The known names separated by ", " (for messages about an unknown name).
    static std::string names();
};

} // namespace platform
