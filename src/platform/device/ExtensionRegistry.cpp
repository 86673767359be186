/*
 * Holds one process-wide table of extension factories and a list of the handles made from them.
 * `make` turns an id into a new native side, and `track` notes the handle built around it so that
 * `contexts` can find it again.
 */
#include "platform/device/ExtensionRegistry.h"

#include "platform/device/AlertDialogExtension.h"
#include "platform/device/AudienceMeasurementExtension.h"
#include "platform/device/Device.h"
#include "platform/device/ExtensionContext.h"
#include "platform/device/NativeExtension.h"

#include <algorithm>
#include <map>

namespace platform {

namespace {

struct Registry {
    // `std::less<>` lets `find` take a `string_view` without building a string.
    std::map<std::string, ExtensionRegistry::Factory, std::less<>> factories;
    // Weak, so that listing a handle does not keep it alive.
    std::vector<std::weak_ptr<ExtensionContext>> contexts;
};

std::map<std::string, ExtensionRegistry::Factory, std::less<>> builtIns() {
    return {
        {AlertDialogExtension::ID, [] { return std::make_unique<AlertDialogExtension>(); }},
        {AudienceMeasurementExtension::ID, [] { return std::make_unique<AudienceMeasurementExtension>(); }},
    };
}

Registry& registry() {
    // Built on first use, so the built-in factories are there whichever method is called first.
    static Registry r{builtIns(), {}};
    return r;
}

} // namespace

void ExtensionRegistry::install(std::string extensionId, Factory factory) {
    registry().factories.insert_or_assign(std::move(extensionId), std::move(factory));
}

void ExtensionRegistry::uninstall(std::string_view extensionId) {
    auto& f = registry().factories;
    if (auto it = f.find(extensionId); it != f.end())
        f.erase(it);
}

bool ExtensionRegistry::installed(std::string_view extensionId) {
    return registry().factories.find(extensionId) != registry().factories.end();
}

std::unique_ptr<NativeExtension> ExtensionRegistry::make(std::string_view extensionId) {
    auto& f = registry().factories;
    auto it = f.find(extensionId);
    // An empty factory counts as missing here, since calling it would throw; `installed` looks at
    // the id alone and still answers true.
    if (it == f.end() || !it->second || !Device::isPresent(extensionId))
        return nullptr;
    return it->second();
}

std::vector<std::shared_ptr<ExtensionContext>> ExtensionRegistry::contexts(std::string_view extensionId) {
    std::vector<std::shared_ptr<ExtensionContext>> out;
    for (const auto& weak : registry().contexts)
        if (auto c = weak.lock(); c && !c->disposed() && c->extensionId() == extensionId)
            out.push_back(std::move(c));
    return out;
}

void ExtensionRegistry::track(const std::shared_ptr<ExtensionContext>& context) {
    auto& list = registry().contexts;
    // Dropping dead entries on each addition keeps the list from growing with every handle ever
    // made. Handles disposed but still held stay in it, and `contexts` skips them.
    std::erase_if(list, [](const auto& weak) { return weak.expired(); });
    list.push_back(context);
}

void ExtensionRegistry::reset() {
    // Handles already made keep their native sides; they are just no longer listed.
    registry() = Registry{builtIns(), {}};
}

} // namespace platform
