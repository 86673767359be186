#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class EventDispatcher;
}
namespace game {
class User;
class SoundFX;
} // namespace game

namespace framework {

class AppState;
class AppSettings;
class ILocalStorage;
class IGameTracker;

// The registry of app-wide services. `state`, `settings`, `dispatch` and `sfx` are created on first
// read and live for the whole process; `user`, `tracker`, `storeID` and the two expansion resolvers
// come with `init`.
//
// The player profile and the shared sound registry are the game's own classes: the kit only holds
// them. The game hands the kit two factories (`setServiceFactories`) before it calls `init`, so the
// kit builds and tests without the game.
class App {
public:
    using FileResolver = std::function<std::optional<std::filesystem::path>(const std::string&)>;
    using PathResolver = std::function<std::optional<std::string>(const std::string&)>;
    using UserFactory = std::function<std::shared_ptr<game::User>(std::shared_ptr<ILocalStorage>)>;
    using SoundFXFactory = std::function<std::shared_ptr<game::SoundFX>()>;

    App() = delete;

    static AppState& state();
    static AppSettings& settings();
    static platform::EventDispatcher& dispatch();
    // Throws when the game has not handed over its factory (a programming error).
    static game::SoundFX& sfx();

    // Keeps the store id, builds the player profile over `storage` (it loads the stored records at
    // once), then keeps the tracker and the resolvers.
    static void init(const std::string& storeID, std::shared_ptr<ILocalStorage> storage,
                     std::shared_ptr<IGameTracker> tracker = nullptr, FileResolver getExpansionFile = {},
                     PathResolver getExpansionFilePath = {});

    static game::User* user();
    static IGameTracker* tracker();
    static const std::optional<std::string>& storeID();
    // The application's version number.
    static std::string version();

    static std::optional<std::filesystem::path> getExpansionFile(const std::string& path);
    static std::optional<std::string> getExpansionFilePath(const std::string& path);

    static void setServiceFactories(UserFactory user, SoundFXFactory sfx);

    // Drops every service (between tests; the game never calls it).
    static void reset();
};

} // namespace framework
