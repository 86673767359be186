#pragma once

#include "game/StoreSettings.h"

#include <string>
#include <vector>

// What the promotion screens advertise and where they send the player: settings of the build,
// empty (or plain stand-in names) unless the build provides them.
#ifndef QUORVALE_PROMO_PACKAGE_ID
#define QUORVALE_PROMO_PACKAGE_ID ""
#endif
#ifndef QUORVALE_PROMO_KINDLE_LINK
#define QUORVALE_PROMO_KINDLE_LINK ""
#endif
#ifndef QUORVALE_ANDROID_APP0_NAME
#define QUORVALE_ANDROID_APP0_NAME "App one"
#endif
#ifndef QUORVALE_ANDROID_APP0_URL
#define QUORVALE_ANDROID_APP0_URL ""
#endif
#ifndef QUORVALE_ANDROID_APP1_NAME
#define QUORVALE_ANDROID_APP1_NAME "App two"
#endif
#ifndef QUORVALE_ANDROID_APP1_URL
#define QUORVALE_ANDROID_APP1_URL ""
#endif
#ifndef QUORVALE_IOS_APP0_NAME
#define QUORVALE_IOS_APP0_NAME "App one"
#endif
#ifndef QUORVALE_IOS_APP0_URL
#define QUORVALE_IOS_APP0_URL ""
#endif
#ifndef QUORVALE_IOS_APP1_NAME
#define QUORVALE_IOS_APP1_NAME "App two"
#endif
#ifndef QUORVALE_IOS_APP1_URL
#define QUORVALE_IOS_APP1_URL ""
#endif
#ifndef QUORVALE_IOS_APP2_NAME
#define QUORVALE_IOS_APP2_NAME "App three"
#endif
#ifndef QUORVALE_IOS_APP2_URL
#define QUORVALE_IOS_APP2_URL ""
#endif

namespace game {

// One of the maker's other apps: its name and its store link.
struct PromotedApp {
    std::string name;
    std::string url;
};

// A default-made value holds the build's settings; tests make their own.
struct PromoSettings {
    // The store ids the application's own store id is compared with.
    std::string androidStoreID = StoreSettings::STOREID_ANDROID;
    std::string kindleStoreID = StoreSettings::STOREID_KINDLE;
    // The promotion card's app: its Android package id and its page in the Kindle store.
    std::string promoPackageID = QUORVALE_PROMO_PACKAGE_ID;
    std::string promoKindleLink = QUORVALE_PROMO_KINDLE_LINK;
    // The app list, per system, in the order shown.
    std::vector<PromotedApp> androidApps = {{QUORVALE_ANDROID_APP0_NAME, QUORVALE_ANDROID_APP0_URL},
                                            {QUORVALE_ANDROID_APP1_NAME, QUORVALE_ANDROID_APP1_URL}};
    std::vector<PromotedApp> iosApps = {{QUORVALE_IOS_APP0_NAME, QUORVALE_IOS_APP0_URL},
                                        {QUORVALE_IOS_APP1_NAME, QUORVALE_IOS_APP1_URL},
                                        {QUORVALE_IOS_APP2_NAME, QUORVALE_IOS_APP2_URL}};
};

} // namespace game
