#pragma once

// The ship-steering game under test: the host fixture seeded, a way into the game's private state, and
// scripted helmsmen that steer by dragging on the sea towards or away from the pieces coming down.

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

// A sea on which every scripted helmsman below meets the pieces it needs (they steer well, not perfectly).
constexpr unsigned SEED = 6;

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

    // Stage point of a scene point.
    platform::Point toStage(const platform::Point& p) { return Probe::scene(current()).localToGlobal(p); }

    // Where the helmsman wants the ship's centre (scene x), from what is coming down.
    using Aim = std::function<double(MayflowerChallenge&)>;

    // Each frame (the driver's pointer calls step one frame each), holds a press on the sea and moves it so
    // the ship heads for `aim`'s x, until the result overlay or `frames` frames; `onFrame` sees every frame
    // of play.
    void steer(const Aim& aim, int frames = 8000, const std::function<void()>& onFrame = {},
               const std::function<bool()>& until = {}) {
        bool down = false;
        double pressX = 0;
        const double y = driver.stage().stageHeight() * 0.5;
        for (int i = 0; i < frames && !atResult() && !(until && until()); ++i) {
            if (onFrame)
                onFrame();
            auto g = running();
            if (g && !host()->paused() && Probe::phase(*g) == Phase::Playing) {
                auto& ship = Probe::ship(*g);
                const double target = aim(*g);
                const double shipX = ship.x();
                const double scale = toStage({1, 0}).x - toStage({0, 0}).x;
                if (!down) {
                    pressX = toStage({shipX, 0}).x;
                    driver.pointerDown(pressX, y);
                    down = true;
                    continue;
                }
                const double input = std::clamp((target - shipX) / 60, -1.0, 1.0);
                driver.pointerMove(
                    pressX + input * MayflowerChallenge::STEERING_DRAG * scale + 0.001 * (i % 2), y);
            } else if (down) {
                driver.pointerUp(pressX, y);
                down = false;
            } else {
                driver.step();
            }
        }
        if (down)
            driver.pointerUp(pressX, y);
    }

    // A free x for the ship's collider, nearest to the ship, clear of every piece that `avoid` names
    // within `lookAhead` pixels above the ship.
    static double clearX(MayflowerChallenge& g, const std::function<bool(const SeaObstacle&)>& avoid,
                         double lookAhead = 420, double margin = 26,
                         std::optional<double> from = std::nullopt) {
        auto& ship = Probe::ship(g);
        auto& scene = Probe::scene(g);
        const auto shipBox = ship.collider()->getBounds(&scene);
        const double half = shipBox.width / 2 + margin;
        std::vector<std::pair<double, double>> blocked;
        for (const auto& o : Probe::active(g)) {
            if (!avoid(*o))
                continue;
            const auto b = o->getBounds(&scene);
            if (b.bottom() < shipBox.top() - lookAhead || b.top() > shipBox.bottom() + 10)
                continue;
            blocked.push_back({b.left() - half, b.right() + half});
        }
        const double width = game::ScreenArea::width();
        const double origin = from.value_or(ship.x());
        const auto isFree = [&](double x) {
            return std::none_of(blocked.begin(), blocked.end(),
                                [&](const auto& r) { return x > r.first && x < r.second; });
        };
        if (isFree(origin))
            return origin;
        double best = origin;
        double bestDistance = 1e9;
        for (double x = half; x <= width - half; x += 10) {
            if (isFree(x) && std::abs(x - origin) < bestDistance) {
                best = x;
                bestDistance = std::abs(x - origin);
            }
        }
        return best;
    }

    // Whether the ship's collider at x would be clear of the pieces `avoid` names.
    static bool isClear(MayflowerChallenge& g, double x,
                        const std::function<bool(const SeaObstacle&)>& avoid) {
        auto& ship = Probe::ship(g);
        const double d = x - ship.x();
        const double halfway = ship.x() + d;
        // The nearest clear x to the ship is the ship itself when nothing blocks it there.
        return std::abs(clearX(g, avoid, 420, 26, halfway) - halfway) < 1;
    }

    // The x of the nearest piece `wanted` names coming down towards the ship, or the ship's own x.
    static double towards(MayflowerChallenge& g, const std::function<bool(const SeaObstacle&)>& wanted) {
        auto& ship = Probe::ship(g);
        auto& scene = Probe::scene(g);
        const auto shipBox = ship.collider()->getBounds(&scene);
        double best = ship.x();
        double nearest = 1e9;
        for (const auto& o : Probe::active(g)) {
            if (!wanted(*o))
                continue;
            const auto b = o->getBounds(&scene);
            if (b.top() > shipBox.bottom())
                continue;
            const double distance = shipBox.top() - b.bottom();
            if (distance < nearest) {
                nearest = distance;
                best = b.left() + b.width / 2;
            }
        }
        return best;
    }

    static bool anything(const SeaObstacle&) { return true; }
    static bool islands(const SeaObstacle& o) { return !o.isSupply(); }
    static bool crates(const SeaObstacle& o) { return o.isSupply(); }

    std::unique_ptr<SwappedAppFolder> _swapped;
};

} // namespace mayflower_test
