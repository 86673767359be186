/*
 * Passes the social network calls to CallRecord under one service name, the application id going
 * through CallRecord::secret first, and asks Device about that same name for support.
 */
#include "platform/device/SocialNetwork.h"

#include "platform/device/CallRecord.h"
#include "platform/device/Device.h"

namespace platform {

bool SocialNetwork::isSupported() {
    return Device::isPresent(SERVICE);
}

void SocialNetwork::init(std::string_view appId) {
    CallRecord::add(SERVICE, "init", {CallRecord::secret(appId)});
}

void SocialNetwork::activateApp() {
    CallRecord::add(SERVICE, "activateApp");
}

void SocialNetwork::logEvent(std::string_view name, const Value& parameters) {
    CallRecord::add(SERVICE, "logEvent", {Value(name), parameters});
}

} // namespace platform
