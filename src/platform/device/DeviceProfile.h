#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What the game believes about the device it runs on: the system's own texts, the full-screen size
// in device pixels, whether it runs as a packaged application (as on every phone) and whether it has a
// hardware video plane.
struct DeviceProfile {
    static constexpr const char* DEFAULT_NAME = "android-tablet";
    // Apple's systems report their name first ("iPhone OS 7.1"), on the tablet as on the phone.
    static constexpr const char* IOS_SYSTEM = "iPhone OS";

    std::string name;
    std::string os;    // the text the runtime reports for the operating system
    std::string model; // the text the runtime reports for the hardware
    int width = 0;     // full-screen size in device pixels, as the device reports it
    int height = 0;
    bool packaged = true;
    bool videoPlane = false;

    // The system is Apple's: the game runs as its iOS build there.
    bool ios() const { return os.starts_with(IOS_SYSTEM); }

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
