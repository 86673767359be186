#pragma once

#include "platform/device/DeviceProfile.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// The device registry: the profile the game sees, whether a window hosts it, which native services
// are present, and the application's version and memory figure. Every value is a setting, so tests
// and the desktop program choose them.
class Device {
public:
    static const DeviceProfile& profile();
    static void setProfile(DeviceProfile profile);
    // Picks a known profile by name; an unknown name is logged and leaves the profile as it was.
    static bool selectProfile(std::string_view name);

    // A window shows real dialogs and opens links; headless runs only record (the default).
    static bool windowed();
    static void setWindowed(bool windowed);

    // Whether a native service (an extension id or a service name) is present; all are by default.
    static bool isPresent(std::string_view service);
    static void setPresent(std::string_view service, bool present);

    static std::string_view version(); // "1.0.0"
    static int versionCode();          // 100
    // The process's private memory in bytes (0 when the system does not tell).
    static std::uint64_t memoryBytes();

    // The installed application's folder and the writable storage folder: those of the file system
    // in use (FileSystem::current()), else the defaults of the files layer.
    static std::filesystem::path applicationFolder();
    static std::filesystem::path storageFolder();

    // Runs `work` on a later frame of the current main loop. Without a loop nothing can run later:
    // the work is dropped with a log line naming `what`, and false is returned.
    static bool post(std::string_view what, std::function<void()> work);

    // Back to the defaults: every setting of the device layer, the call record, the extensions.
    static void reset();
};

} // namespace platform
