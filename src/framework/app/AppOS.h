#pragma once

namespace framework {

// Names of the operating systems the settings know.
struct AppOS {
    static constexpr const char* IOS = "ios";
    static constexpr const char* ANDROID = "android";
};

// Kinds of runtime: the packaged application runtime ("mobile") or a plain player.
struct AppPlatforms {
    static constexpr const char* PLAYER = "player";
    static constexpr const char* MOBILE = "mobile";
};

} // namespace framework
