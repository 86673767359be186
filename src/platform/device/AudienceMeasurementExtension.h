#pragma once

#include "platform/device/NativeExtension.h"

namespace platform {

// The audience-measurement service behind its extension: "configureAndStart" with the client id and
// the publisher secret. Nothing leaves the machine, and neither value is kept: the record holds only
// that they were given and their lengths.
class AudienceMeasurementExtension final : public NativeExtension {
public:
    static constexpr const char* ID = "com.mornwell.ane.comScore";
    static constexpr const char* CONFIGURE_AND_START = "configureAndStart";

    Value call(ExtensionContext& context, std::string_view name, const std::vector<Value>& args) override;
    std::vector<Value> recordable(std::string_view name, const std::vector<Value>& args) const override;

    bool started() const { return _started; }

private:
    bool _started = false;
};

} // namespace platform
