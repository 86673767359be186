#include "platform/device/StoreLinks.h"

#include "platform/core/Log.h"
#include "platform/device/CallRecord.h"
#include "platform/device/Device.h"
#include "platform/device/ProcessLauncher.h"

#include <array>

namespace platform {

namespace {

StoreLinks::Launcher& launcher() {
    static StoreLinks::Launcher l;
    return l;
}

bool isAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Letters, digits and the URL punctuation a store or web address needs. No quotes, spaces, angle
// brackets, backslashes, backticks or control characters.
bool isUrlChar(char c) {
    static constexpr std::string_view PUNCTUATION = "-._~:/?#[]@&=+,;%!*";
    return isAlnum(c) || PUNCTUATION.find(c) != std::string_view::npos;
}

} // namespace

bool StoreLinks::isSafeUrl(std::string_view url) {
    if (url.empty() || url.size() > MAX_URL)
        return false;
    static constexpr std::array<std::string_view, 3> SCHEMES = {"http://", "https://", "market://"};
    std::string_view rest;
    for (auto scheme : SCHEMES)
        if (url.starts_with(scheme))
            rest = url.substr(scheme.size());
    // The host (or the store's page kind) must start at once with a letter or digit.
    if (rest.empty() || !isAlnum(rest.front()))
        return false;
    for (char c : rest)
        if (!isUrlChar(c))
            return false;
    return true;
}

bool StoreLinks::open(std::string_view url) {
    CallRecord::add(SERVICE, "open", {Value(url)});
    if (!Device::isPresent(SERVICE))
        return false;
    if (!Device::windowed())
        return true;
    // The link itself is not logged: store addresses carry the build's store ids.
    if (!isSafeUrl(url)) {
        Log::write("StoreLinks: a link that is not a plain web or store address was not opened");
        return false;
    }
    std::vector<std::string> argv = {URL_HANDLER, std::string(url)};
    bool started = launcher() ? launcher()(argv) : ProcessLauncher::launchDetached(argv);
    if (!started)
        Log::write(std::string("StoreLinks: the desktop's URL handler (") + URL_HANDLER +
                   ") could not be started");
    return started;
}

void StoreLinks::setLauncher(Launcher l) {
    launcher() = std::move(l);
}

void StoreLinks::resetSettings() {
    launcher() = nullptr;
}

} // namespace platform
