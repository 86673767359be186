/*
 * Looks up each service key through one helper that tries the running process's environment, then
 * the value compiled in, then a literal given by the accessor. Nothing is cached, so each call
 * reads the environment again and returns its own string.
 */
#include "game/ServiceKeys.h"

#include <cstdlib>

namespace game {

namespace {

// A variable that is set but empty counts as missing, and so does a null or empty `built`.
// `placeholder` is the last resort and is not checked, so it must not be null.
std::string setting(const char* name, const char* built, const char* placeholder) {
    // `getenv` returns a pointer into storage this code does not own; returning a `std::string`
    // copies the text at once.
    if (const char* value = std::getenv(name); value && *value)
        return value;
    return built && *built ? built : placeholder;
}

#ifndef QUORVALE_BASE64_PUBLIC_KEY
// Takes effect only when the build has not defined the name, so the accessors below compile either
// way. A build's own definition must expand to a quoted string, since it is passed as `const
// char*`.
#define QUORVALE_BASE64_PUBLIC_KEY ""
#endif
#ifndef QUORVALE_LOCALYTICS_CLIENT_ID
#define QUORVALE_LOCALYTICS_CLIENT_ID ""
#endif
#ifndef QUORVALE_AUDIENCE_CLIENT_ID
#define QUORVALE_AUDIENCE_CLIENT_ID ""
#endif
#ifndef QUORVALE_AUDIENCE_PUBLISHER_SECRET
#define QUORVALE_AUDIENCE_PUBLISHER_SECRET ""
#endif
#ifndef QUORVALE_ATTRIBUTION_ADVERTISER_ID
#define QUORVALE_ATTRIBUTION_ADVERTISER_ID ""
#endif
#ifndef QUORVALE_ATTRIBUTION_CONVERSION_KEY
#define QUORVALE_ATTRIBUTION_CONVERSION_KEY ""
#endif

} // namespace

std::string ServiceKeys::base64PublicKey() {
    return setting("QUORVALE_BASE64_PUBLIC_KEY", QUORVALE_BASE64_PUBLIC_KEY, "TE9DQUwtREVWRUxPUE1FTlQtS0VZ");
}
std::string ServiceKeys::localyticsClientId() {
    return setting("QUORVALE_LOCALYTICS_CLIENT_ID", QUORVALE_LOCALYTICS_CLIENT_ID,
                   "00000000000000000000000-00000000-0000-4000-8000-000000000000");
}
std::string ServiceKeys::audienceClientId() {
    return setting("QUORVALE_AUDIENCE_CLIENT_ID", QUORVALE_AUDIENCE_CLIENT_ID, "0000000");
}
std::string ServiceKeys::audiencePublisherSecret() {
    return setting("QUORVALE_AUDIENCE_PUBLISHER_SECRET", QUORVALE_AUDIENCE_PUBLISHER_SECRET,
                   "00000000000000000000000000000000");
}
std::string ServiceKeys::attributionAdvertiserId() {
    return setting("QUORVALE_ATTRIBUTION_ADVERTISER_ID", QUORVALE_ATTRIBUTION_ADVERTISER_ID, "00000");
}
std::string ServiceKeys::attributionConversionKey() {
    return setting("QUORVALE_ATTRIBUTION_CONVERSION_KEY", QUORVALE_ATTRIBUTION_CONVERSION_KEY,
                   "00000000000000000000000000000000");
}

} // namespace game
