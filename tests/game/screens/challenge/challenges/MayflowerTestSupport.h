#pragma once

// The ship-steering game under test: the host fixture seeded, a way into the game's private state, and
// voyages sailed by the library's helmsmen.

#include "support/GameFixture.h"
#include "support/SwappedAppFolder.h"

#include "framework/display/Timeline.h"
#include "game/screens/challenge/challenges/MayflowerChallenge.h"
#include "game/screens/challenge/challenges/digger/InputLayer.h"
#include "game/screens/challenge/challenges/digger/InputLayerEvent.h"
#include "game/screens/challenge/challenges/mayflower/MayflowerProgress.h"
#include "game/screens/challenge/challenges/mayflower/MayflowerShip.h"
#include "game/screens/challenge/challenges/mayflower/SeaObstacle.h"
#include "game/screens/challenge/challenges/mayflower/Splash.h"
#include "game/screens/challenge/challenges/mayflower/Wave.h"
#include "game/screens/challenge/challenges/ui/ChallengeResultBanner.h"
#include "game/screens/challenge/challenges/ui/ChallengeScoreboard.h"
#include "game/screens/challenge/challenges/ui/ScreenArea.h"
#include "platform/core/Random.h"
#include "platform/display/MovieClip.h"
#include "platform/render/Canvas.h"
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game {

// The game's inner state, for tests only.
struct MayflowerChallengeProbe {
    using Game = MayflowerChallenge;
    static Game::Phase phase(const Game& g) { return g._phase; }
    static MayflowerShip& ship(const Game& g) { return *g._ship; }
    static platform::Sprite& scene(const Game& g) { return *g._scene; }
    static int points(const Game& g) { return g._scoreboard->points_detail(); }
    static int crewShown(const Game& g) { return g._scoreboard->points_basic(); }
    static const std::vector<std::shared_ptr<SeaObstacle>>& active(const Game& g) {
        return g._activeObstacles;
    }
    static std::size_t obstaclePool(const Game& g) { return g._obstaclePool.size(); }
    static std::size_t cratePool(const Game& g) { return g._cratePool.size(); }
    static const std::vector<int>& lanes(const Game& g) { return g._lanes; }
    static int spinSpeed(const Game& g) { return g._spinSpeed; }
    static int waterSpeed(const Game& g) { return g._waterSpeed; }
    static bool shoreApproaching(const Game& g) { return g._shoreApproaching; }
    static bool shoreLocked(const Game& g) { return g._shoreLocked; }
    static bool dragging(const Game& g) { return g._dragging; }
    static bool falling(const Game& g) { return g._falling; }
    static bool factPlaced(const Game& g) { return g._factPlaced; }
    static bool bannerHiding(const Game& g) { return g._bannerHiding; }
    static bool crewPaying(const Game& g) { return g._crewPaying; }
    static std::size_t tweens(const Game& g) { return g._tweener.count(); }
    static ChallengeResultBanner& banner(const Game& g) { return *g._banner; }
    static platform::MovieClip& wheel(const Game& g) { return *g._wheel; }
    static MayflowerProgress& progress(const Game& g) { return *g._progress; }
    static InputLayer& inputLayer(const Game& g) { return *g._inputLayer; }
    static void spin(Game& g, int direction) {
        InputLayerEvent swipe(InputLayerEvent::SWIPE_END);
        swipe.setSwipeDirection({static_cast<double>(direction), 0});
        g.onSwipe(swipe);
    }
    static SeaObstacle* place(Game& g, const std::string& type) { return g.placeObstacle(type); }
    static void clearSea(Game& g) {
        while (!g._activeObstacles.empty())
            g.recycleObstacle(g._activeObstacles.front());
        g._lastIsland = nullptr;
    }
    static void collide(Game& g) { g.testCollisions(); }
};

} // namespace game

namespace mayflower_test {

using Probe = game::MayflowerChallengeProbe;
using game::MayflowerChallenge;
using game::SeaObstacle;
using Phase = MayflowerChallenge::Phase;

// A sea on which each of the library's helmsmen meets the pieces it needs (they steer well, not
// perfectly).
constexpr unsigned SEED = 5;

class MayflowerTest : public game_test::GameFixture<MayflowerChallenge> {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        platform::Random::seed(SEED);
    }

    // The host on this game in the given era, up to its goals panel; then past it and the countdown.
    void playInEra(const std::string& era) {
        framework::App::state().callScreen(
            game::ScreenID::ERA_CHALLENGE,
            platform::Value::object({{"challenge", MayflowerChallenge::ID}, {"era", era}}));
        ASSERT_TRUE(driver.stepUntil([&] { return overlayID() == game::ScreenID::GAME_PANEL; }, 120));
        press(game::PlaceholderGamePanel::PLAY);
        ASSERT_TRUE(driver.stepUntil([&] { return !host()->paused(); }, 400));
    }

    // A picture of the whole stage, for a look by eye, in the temporary folder.
    void screenshot(const std::string& name) {
        platform::Renderer renderer;
        platform::Canvas canvas(static_cast<int>(driver.stage().stageWidth()),
                                static_cast<int>(driver.stage().stageHeight()));
        renderer.renderStage(driver.stage(), canvas);
        const auto folder = std::filesystem::temp_directory_path() / "quorvale-mayflower-shots";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(canvas.writePng(folder / (name + ".png")));
    }

    // Plays with the library's player `name` until the result overlay, `until`, or `frames` frames;
    // `onFrame` sees every frame before it runs.
    void sailWith(std::string_view name, const std::function<void()>& onFrame = {},
                  const std::function<bool()>& until = {}, int frames = 9000) {
        auto p = player(name);
        ASSERT_TRUE(p);
        playUntil(
            *p,
            [&] {
                if (atResult() || (until && until()))
                    return true;
                if (onFrame)
                    onFrame();
                return false;
            },
            frames);
    }

    std::unique_ptr<SwappedAppFolder> _swapped;
};

} // namespace mayflower_test
