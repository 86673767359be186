#include "platform/device/DeviceProfile.h"

namespace platform {

const std::vector<DeviceProfile>& DeviceProfile::all() {
    // Landscape sizes, as a tablet held sideways reports them. The design layout is 1136 x 640.
    static const std::vector<DeviceProfile> profiles = {
        {DEFAULT_NAME, "Android 4.4.2", "Android Tablet", 1280, 800, true},
        {"android-phone-hd", "Android 5.0.1", "Android Phone", 1920, 1080, true},
        {"android-design", "Android 4.4.2", "Android Phone", 1136, 640, true},
        {"android-small", "Android 4.1.2", "Android Phone", 800, 480, true},
        {"desktop", "Linux", "Desktop", 1136, 640, false},
        // The model texts are those the runtime reports (an iPad of the third generation, an iPhone 5);
        // neither is one of the slow models.
        {"ios-tablet", "iPhone OS 7.1", "iPad3,4", 2048, 1536, true, true},
        {"ios-phone", "iPhone OS 7.1", "iPhone5,2", 1136, 640, true, true},
    };
    return profiles;
}

const DeviceProfile& DeviceProfile::standard() {
    return all().front();
}

std::optional<DeviceProfile> DeviceProfile::find(std::string_view name) {
    for (const auto& p : all())
        if (p.name == name)
            return p;
    return std::nullopt;
}

std::string DeviceProfile::names() {
    std::string out;
    for (const auto& p : all()) {
        if (!out.empty())
            out += ", ";
        out += p.name;
    }
    return out;
}

} // namespace platform
