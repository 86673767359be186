#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ExtensionContext;
class NativeExtension;

// The native extensions the device has, by id, and the handles made on them. The device's own
// stand-ins are installed from the start; tests may install others. An installed extension whose id
// is not present on the device (Device::setPresent) makes no handle.
class ExtensionRegistry {
public:
    using Factory = std::function<std::unique_ptr<NativeExtension>()>;

    static void install(std::string extensionId, Factory factory);
    static void uninstall(std::string_view extensionId);
    static bool installed(std::string_view extensionId);

    // A new native side for the id, or null when it is not installed or not present.
    static std::unique_ptr<NativeExtension> make(std::string_view extensionId);

    // The live, undisposed handles on an extension, oldest first (tests send statuses through them).
    static std::vector<std::shared_ptr<ExtensionContext>> contexts(std::string_view extensionId);
    static void track(const std::shared_ptr<ExtensionContext>& context);

    // Only the device's own stand-ins again; forgets every handle.
    static void reset();
};

} // namespace platform
