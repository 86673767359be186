/*
 * Keeps the process-wide services behind static accessors. State, settings, the dispatcher and the
 * sound registry are created when first asked for, whereas the profile, tracker, store id and
 * expansion-file resolvers arrive through init. setServiceFactories has to come before init,
 * because init builds the profile with whichever factory is set at that moment.
 */
#include "framework/app/App.h"

#include "framework/app/AppSettings.h"
#include "framework/app/AppState.h"
#include "platform/device/Device.h"
#include "platform/events/EventDispatcher.h"

#include <stdexcept>

namespace framework {

namespace {
// The registry's contents; one per process.
struct Services {
    std::unique_ptr<AppState> state;
    std::unique_ptr<AppSettings> settings;
    std::shared_ptr<platform::EventDispatcher> dispatch;
    std::shared_ptr<game::SoundFX> sfx;
    std::shared_ptr<game::User> user;
    std::shared_ptr<ILocalStorage> storage;
    std::shared_ptr<IGameTracker> tracker;
    std::optional<std::string> storeID;
    App::FileResolver fileResolver;
    App::PathResolver pathResolver;
    App::UserFactory userFactory;
    App::SoundFXFactory sfxFactory;
};

Services& services() {
    // Built on first use, so the accessors also work while other static objects are being
    // initialised.
    static Services s;
    return s;
}
} // namespace

AppState& App::state() {
    auto& s = services();
    if (!s.state)
        s.state = std::make_unique<AppState>();
    return *s.state;
}

AppSettings& App::settings() {
    auto& s = services();
    if (!s.settings)
        s.settings = std::make_unique<AppSettings>();
    return *s.settings;
}

platform::EventDispatcher& App::dispatch() {
    auto& s = services();
    if (!s.dispatch)
        s.dispatch = std::make_shared<platform::EventDispatcher>();
    return *s.dispatch;
}

game::SoundFX& App::sfx() {
    auto& s = services();
    // The factory runs once and its result is kept until reset; asking earlier than
    // setServiceFactories throws.
    if (!s.sfx) {
        if (!s.sfxFactory)
            throw std::logic_error("App: no shared sound registry was handed over");
        s.sfx = s.sfxFactory();
    }
    return *s.sfx;
}

void App::init(const std::string& storeID, std::shared_ptr<ILocalStorage> storage,
               std::shared_ptr<IGameTracker> tracker, FileResolver getExpansionFile,
               PathResolver getExpansionFilePath) {
    auto& s = services();
    s.storeID = storeID;
    // Copied, not moved, because the same storage is handed on to the profile factory.
    s.storage = storage;
    // The profile is built before the tracker is kept, so nothing it does while loading can track.
    if (s.userFactory)
        s.user = s.userFactory(std::move(storage));
    s.tracker = std::move(tracker);
    // Set after the profile is built: during a first init, a factory asking for an expansion file
    // gets an empty result.
    s.fileResolver = std::move(getExpansionFile);
    s.pathResolver = std::move(getExpansionFilePath);
}

// Borrowed pointer, null until init has run with a user factory set.
game::User* App::user() {
    return services().user.get();
}
IGameTracker* App::tracker() {
    return services().tracker.get();
}
const std::optional<std::string>& App::storeID() {
    return services().storeID;
}
std::string App::version() {
    return std::string(platform::Device::version());
}

std::optional<std::filesystem::path> App::getExpansionFile(const std::string& path) {
    const auto& r = services().fileResolver;
    // No resolver means no file, the same answer as a resolver that finds nothing.
    return r ? r(path) : std::nullopt;
}

std::optional<std::string> App::getExpansionFilePath(const std::string& path) {
    const auto& r = services().pathResolver;
    return r ? r(path) : std::nullopt;
}

void App::setServiceFactories(UserFactory user, SoundFXFactory sfx) {
    services().userFactory = std::move(user);
    services().sfxFactory = std::move(sfx);
}

void App::reset() {
    // The factories are dropped too, so they must be set again before init or sfx. References
    // obtained earlier from state() or settings() are invalid afterwards, since the registry was
    // their sole owner.
    services() = Services{};
}

} // namespace framework
