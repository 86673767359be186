#pragma once

#include <string>
#include <string_view>

namespace platform {

// Install attribution: the facility measures sessions and named actions for the advertiser, with
// the device's advertising id once it is known. The stand-in records each call; the advertiser id and
// the conversion key are keys of the build, so only their lengths are recorded.
class InstallAttribution {
public:
    static constexpr const char* SERVICE = "installAttribution";

    // The facility's single instance.
    static InstallAttribution& instance();

    static bool isSupported();

    void init(std::string_view advertiserId, std::string_view conversionKey);
    void setIncludeDeviceId(bool include);
    void setAdvertisingId(std::string_view advertisingId, bool limitAdTracking);
    void measureSession();
    void measureAction(std::string_view action);

    bool initialised() const { return _initialised; }
    const std::string& advertisingId() const { return _advertisingId; }
    bool limitAdTracking() const { return _limitAdTracking; }

    // Forgets everything (a fresh device).
    void reset();

private:
    bool _initialised = false;
    bool _includeDeviceId = false;
    std::string _advertisingId;
    bool _limitAdTracking = false;
};

} // namespace platform
