/*
 * Records each attribution call and keeps the few values that can be read back, in one shared
 * instance. Nothing is sent from here: the measuring calls leave a record and change no state.
 */
#include "platform/device/InstallAttribution.h"

#include "platform/device/CallRecord.h"
#include "platform/device/Device.h"

namespace platform {

InstallAttribution& InstallAttribution::instance() {
    static InstallAttribution one;
    return one;
}

bool InstallAttribution::isSupported() {
    return Device::isPresent(SERVICE);
}

void InstallAttribution::init(std::string_view advertiserId, std::string_view conversionKey) {
    // Both keys pass through `CallRecord::secret`, so they do not enter the record as plain
    // values.
    CallRecord::add(SERVICE, "init", {CallRecord::secret(advertiserId), CallRecord::secret(conversionKey)});
    // Stays false on a device without the service, and a later `init` works it out afresh.
    _initialised = isSupported();
}

void InstallAttribution::setIncludeDeviceId(bool include) {
    CallRecord::add(SERVICE, "setIncludeDeviceId", {Value(include)});
    _includeDeviceId = include;
}

void InstallAttribution::setAdvertisingId(std::string_view advertisingId, bool limitAdTracking) {
    CallRecord::add(SERVICE, "setAdvertisingId", {Value(advertisingId), Value(limitAdTracking)});
    // Kept whether or not `init` has run.
    _advertisingId = advertisingId;
    _limitAdTracking = limitAdTracking;
}

void InstallAttribution::measureSession() {
    CallRecord::add(SERVICE, "measureSession");
}

void InstallAttribution::measureAction(std::string_view action) {
    CallRecord::add(SERVICE, "measureAction", {Value(action)});
}

// Assigning a fresh object restores every default; calls already recorded are not touched.
void InstallAttribution::reset() {
    *this = InstallAttribution{};
}

} // namespace platform
