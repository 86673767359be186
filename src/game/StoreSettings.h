#pragma once

namespace game {

// Store ids and pages: settings of the build (empty unless the build provides them), compared with
// the store id the application was started with to choose store links.
struct StoreSettings {
#ifdef QUORVALE_STOREID_IOS
    static constexpr const char* STOREID_IOS = QUORVALE_STOREID_IOS;
#else
    static constexpr const char* STOREID_IOS = "";
#endif
    // The Android application id, which is also the package name in the expansion file's name.
#ifdef QUORVALE_STOREID_ANDROID
    static constexpr const char* STOREID_ANDROID = QUORVALE_STOREID_ANDROID;
#else
    static constexpr const char* STOREID_ANDROID = "com.quorvale.game";
#endif
#ifdef QUORVALE_STOREID_KINDLE
    static constexpr const char* STOREID_KINDLE = QUORVALE_STOREID_KINDLE;
#else
    static constexpr const char* STOREID_KINDLE = "";
#endif
    // The program's application id at the social-network facility (fifteen digits).
#ifdef QUORVALE_SOCIAL_APP_ID
    static constexpr const char* SOCIAL_APP_ID = QUORVALE_SOCIAL_APP_ID;
#else
    static constexpr const char* SOCIAL_APP_ID = "000000000000000";
#endif
    // Page addresses, each followed by the store id.
    static constexpr const char* IOS_PAGE = "https://apps.apple.com/app/id";
    static constexpr const char* ANDROID_PAGE = "market://details?id=";
    static constexpr const char* KINDLE_PAGE = "https://www.amazon.com/gp/mas/dl/android?p=";
};

} // namespace game
