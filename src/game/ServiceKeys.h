#pragma once

#include <string>

namespace game {

// The keys the Android build hands to the store and the analytics services. They are settings, not
// part of the code: each comes from the environment variable of its name, else from the build's
// definition of that name, else a local placeholder of the right form. They are never logged.
struct ServiceKeys {
    // The store's public key for the application (one line of Base64).
    static std::string base64PublicKey();
    static std::string localyticsClientId();
    static std::string audienceClientId();
    static std::string audiencePublisherSecret();
    static std::string attributionAdvertiserId();
    static std::string attributionConversionKey();
};

} // namespace game
