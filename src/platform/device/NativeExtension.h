#pragma once

#include "platform/core/Value.h"

#include <string_view>
#include <vector>

namespace platform {

class ExtensionContext;

// The native side of one extension: the functions its handles call by name. It answers a call with
// a value, or later with status events sent through the handle (`ExtensionContext::postStatus`).
class NativeExtension {
public:
    virtual ~NativeExtension() = default;

    // Throws std::runtime_error for a function it does not have.
    virtual Value call(ExtensionContext& context, std::string_view name, const std::vector<Value>& args) = 0;

    // The arguments as they go into the call record; an extension that is given secrets overrides it
    // so that none of them is kept.
    virtual std::vector<Value> recordable(std::string_view name, const std::vector<Value>& args) const {
        return args;
    }
};

} // namespace platform
