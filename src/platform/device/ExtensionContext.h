#pragma once

#include "platform/core/Value.h"
#include "platform/events/EventDispatcher.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class NativeExtension;

// A handle on a native extension, made from the extension's id. The program calls the extension's
// functions by name with plain values; the native side answers with status events ("status", with a
// code and a level), which arrive on a later frame. Every call is recorded (CallRecord).
class ExtensionContext : public EventDispatcher {
public:
    // A handle on the extension, or null when the device does not have it.
    static std::shared_ptr<ExtensionContext> create(std::string_view extensionId,
                                                    std::string_view contextType = {});

    ExtensionContext(std::string extensionId, std::string contextType,
                     std::unique_ptr<NativeExtension> native);
    ~ExtensionContext() override;

    // Calls a native function. Throws std::runtime_error on a disposed handle, or when the extension
    // has no function of that name.
    template <class... Args> Value call(std::string_view name, Args&&... args) {
        return callWith(name, std::vector<Value>{Value(std::forward<Args>(args))...});
    }
    Value callWith(std::string_view name, const std::vector<Value>& args);

    // Releases the native side; later calls fail and no status arrives any more.
    void dispose();
    bool disposed() const { return !_native; }

    const std::string& extensionId() const { return _extensionId; }
    const std::string& contextType() const { return _contextType; }

    // A status from the native side: `postStatus` delivers it on a later frame, as the device does;
    // `dispatchStatus` delivers it now (tests inject statuses so).
    void postStatus(std::string code, std::string level);
    void dispatchStatus(const std::string& code, const std::string& level);

private:
    std::string _extensionId;
    std::string _contextType;
    std::unique_ptr<NativeExtension> _native;
};

} // namespace platform
