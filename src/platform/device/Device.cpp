/*
 * Keeps the device settings in one function-local static that the getters and setters share, and
 * works out the rest on demand: memory from /proc, folders from the current file system, deferred
 * work through the current main loop. Resetting replaces those settings and then clears the other
 * stores of the device layer one by one.
 */
#include "platform/device/Device.h"

#include "platform/device/ImmersiveMode.h"

#include "platform/core/Log.h"
#include "platform/device/AlertDialogExtension.h"
#include "platform/device/CallRecord.h"
#include "platform/device/ExpansionFiles.h"
#include "platform/device/ExtensionRegistry.h"
#include "platform/device/InstallAttribution.h"
#include "platform/device/StoreLinks.h"
#include "platform/fs/FileSystem.h"
#include "platform/host/MainLoop.h"

#include <fstream>
#include <map>
#include <unistd.h>

namespace platform {

namespace {

struct Settings {
    DeviceProfile profile = DeviceProfile::standard();
    bool windowed = false;
    // Holds only the services that were set explicitly; std::less<> lets find take a string_view
    // without building a string.
    std::map<std::string, bool, std::less<>> presence;
};

Settings& settings() {
    static Settings s;
    return s;
}

} // namespace

// The reference points into the shared settings, so a later setProfile or reset changes what it
// shows.
const DeviceProfile& Device::profile() {
    return settings().profile;
}

void Device::setProfile(DeviceProfile profile) {
    settings().profile = std::move(profile);
}

bool Device::selectProfile(std::string_view name) {
    auto found = DeviceProfile::find(name);
    if (!found) {
        Log::write("Device: unknown device \"" + std::string(name) +
                   "\"; known devices: " + DeviceProfile::names());
        return false;
    }
    setProfile(std::move(*found));
    return true;
}

bool Device::windowed() {
    return settings().windowed;
}

void Device::setWindowed(bool windowed) {
    settings().windowed = windowed;
}

bool Device::isPresent(std::string_view service) {
    const auto& presence = settings().presence;
    auto it = presence.find(service);
    // A service with no entry counts as present, so only an explicit false makes one absent.
    return it == presence.end() || it->second;
}

void Device::setPresent(std::string_view service, bool present) {
    settings().presence.insert_or_assign(std::string(service), present);
}

std::string_view Device::version() {
    return QUORVALE_VERSION;
}

int Device::versionCode() {
    return QUORVALE_VERSION_CODE;
}

// Counts pages and multiplies by the page size: 5000 resident and 2000 shared pages of 4096 bytes
// give 3000 * 4096 = 12288000.
std::uint64_t Device::memoryBytes() {
    // statm: total, resident and shared pages first; resident minus shared is the private part.
    std::ifstream statm("/proc/self/statm");
    std::uint64_t total = 0, resident = 0, shared = 0;
    if (!(statm >> total >> resident >> shared))
        return 0;
    long page = sysconf(_SC_PAGESIZE);
    if (page <= 0)
        return 0;
    // The values are unsigned, so subtracting a larger shared count would wrap to a huge number;
    // the resident count stands in then.
    std::uint64_t pages = resident > shared ? resident - shared : resident;
    return pages * static_cast<std::uint64_t>(page);
}

// Asked afresh on each call, so the answer follows a change of the current file system; one whose
// application folder is empty falls back to the default too.
std::filesystem::path Device::applicationFolder() {
    if (auto* files = FileSystem::current(); files && !files->folder(FileSystem::Root::Application).empty())
        return files->folder(FileSystem::Root::Application);
    return FileSystem::defaultApplicationFolder();
}

std::filesystem::path Device::storageFolder() {
    if (auto* files = FileSystem::current(); files && !files->folder(FileSystem::Root::Storage).empty())
        return files->folder(FileSystem::Root::Storage);
    return FileSystem::defaultStorageFolder();
}

bool Device::post(std::string_view what, std::function<void()> work) {
    auto* loop = MainLoop::current();
    if (!loop) {
        Log::write("Device: no main loop is running; " + std::string(what) + " was dropped");
        return false;
    }
    loop->post(std::move(work));
    return true;
}

// A new setting kept outside Settings needs its own line here, or it would carry over from one
// test to the next.
void Device::reset() {
    settings() = Settings{};
    CallRecord::clear();
    ExtensionRegistry::reset();
    AlertDialogExtension::resetSettings();
    ExpansionFiles::resetSettings();
    StoreLinks::resetSettings();
    ImmersiveMode::resetSettings();
    InstallAttribution::instance().reset();
}

} // namespace platform
