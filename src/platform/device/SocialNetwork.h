#pragma once

#include "platform/core/Value.h"

#include <string_view>

namespace platform {

// The social network's application events: started with the program's application id, told when
// the application is activated, and sent named events with parameters. Only recorded; the
// application id is a setting of the build, so only its length is kept.
class SocialNetwork {
public:
    static constexpr const char* SERVICE = "socialNetwork";

    static bool isSupported();
    static void init(std::string_view appId);
    static void activateApp();
    static void logEvent(std::string_view name, const Value& parameters = Value());
};

} // namespace platform
