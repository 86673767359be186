/*
 * Answers a single function name by setting a flag and throws for any other, while the arguments
 * are turned into length-only entries for the call record, so no key text gets into it.
 */
#include "platform/device/AudienceMeasurementExtension.h"

#include "platform/device/CallRecord.h"

#include <stdexcept>

namespace platform {

Value AudienceMeasurementExtension::call(ExtensionContext&, std::string_view name,
                                         const std::vector<Value>&) {
    if (name != CONFIGURE_AND_START)
        throw std::runtime_error("The audience-measurement extension has no function named " +
                                 std::string(name) + ".");
    _started = true;
    return Value();
}

std::vector<Value> AudienceMeasurementExtension::recordable(std::string_view,
                                                            const std::vector<Value>& args) const {
    // Every argument of this service is a key or an id of the build.
    std::vector<Value> out;
    out.reserve(args.size());
    // A non-string argument is measured by its text form, so the recorded length is that of
    // toString().
    for (const auto& a : args)
        out.push_back(CallRecord::secret(a.isString() ? a.asString() : a.toString()));
    return out;
}

} // namespace platform
