/*
 * Joins a program-facing handle to the native side it owns. `create` gets that native side from
 * the registry, wraps it in a shared handle and has the registry track it. Named calls go down
 * through `callWith`, while statuses come back up through `postStatus`, which queues them on the
 * device and ends in `dispatchStatus`. A set `_native` is what makes a handle usable, so calls and
 * queued statuses both test it.
 */
#include "platform/device/ExtensionContext.h"

#include "platform/device/CallRecord.h"
#include "platform/device/Device.h"
#include "platform/device/ExtensionRegistry.h"
#include "platform/device/NativeExtension.h"
#include "platform/device/StatusEvent.h"

#include <stdexcept>

namespace platform {

std::shared_ptr<ExtensionContext> ExtensionContext::create(std::string_view extensionId,
                                                           std::string_view contextType) {
    // Recorded before the lookup, so an attempt on an extension the device lacks leaves a record
    // too.
    CallRecord::add(extensionId, "create", {Value(contextType)});
    auto native = ExtensionRegistry::make(extensionId);
    if (!native)
        return nullptr;
    auto context = std::make_shared<ExtensionContext>(std::string(extensionId), std::string(contextType),
                                                      std::move(native));
    ExtensionRegistry::track(context);
    return context;
}

ExtensionContext::ExtensionContext(std::string extensionId, std::string contextType,
                                   std::unique_ptr<NativeExtension> native)
    : _extensionId(std::move(extensionId)), _contextType(std::move(contextType)), _native(std::move(native)) {
}

// Defined here because destroying the `unique_ptr` needs the complete NativeExtension, which the
// header only declares.
ExtensionContext::~ExtensionContext() = default;

Value ExtensionContext::callWith(std::string_view name, const std::vector<Value>& args) {
    if (!_native)
        throw std::runtime_error("The extension context " + _extensionId + " has been disposed.");
    // The native side filters the arguments first, and the record precedes the call, so a call
    // that throws is still recorded.
    CallRecord::add(_extensionId, name, _native->recordable(name, args));
    return _native->call(*this, name, args);
}

void ExtensionContext::dispose() {
    // A second dispose does nothing and adds no record.
    if (!_native)
        return;
    CallRecord::add(_extensionId, "dispose");
    _native.reset();
}

void ExtensionContext::postStatus(std::string code, std::string level) {
    // The queued function holds a bare `this`, so it must test this token before `disposed()` may
    // touch the object.
    auto alive = aliveToken();
    std::weak_ptr<EventDispatcher> owner = weak_from_this();
    Device::post("a status of " + _extensionId,
                 [this, alive, owner, code = std::move(code), level = std::move(level)] {
                     // A handle released meanwhile hears nothing, as on the device.
                     if (!*alive || disposed())
                         return;
                     // A shared handle stays alive while its listeners run, even if one drops it.
                     auto keep = owner.lock();
                     dispatchStatus(code, level);
                 });
}

void ExtensionContext::dispatchStatus(const std::string& code, const std::string& level) {
    StatusEvent event(code, level);
    dispatchEvent(event);
}

} // namespace platform
