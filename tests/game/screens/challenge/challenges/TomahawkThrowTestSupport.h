#pragma once

// The tomahawk game under test: a way into the game's inner state, and the host fixture, whose
// throws are the library's players': they wait for the crosshair and tap when the dot is ("pass")
// or is not ("fail") on its centre.

#include "support/GameFixture.h"

#include "framework/display/Timeline.h"
#include "framework/media/BasicSound.h"
#include "game/screens/challenge/challenges/TomahawkThrowChallenge.h"
#include "game/screens/challenge/challenges/ui/ChallengeScoreboard.h"
#include "game/screens/challenge/challenges/ui/ChallengeStopwatch.h"
#include "game/screens/challenge/challenges/ui/ScreenArea.h"
#include "platform/display/MovieClip.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace game {

// The game's inner state, for tests only.
struct TomahawkThrowChallengeProbe {
    using Game = TomahawkThrowChallenge;
    static Game::Phase phase(const Game& g) { return g._phase; }
    static int currentTarget(const Game& g) { return g._currentTarget; }
    static int totalHits(const Game& g) { return g._totalHits; }
    static double aimAngle(const Game& g) { return g._crosshairAimDotAngle; }
    // Presses are taken (from the end of an intro to the throw).
    static bool aiming(const Game& g) { return g._phase == Game::Phase::Aiming; }
    static bool panning(const Game& g) { return g._phase == Game::Phase::Panning; }
    static const tomahawk::ParallaxScene& scene(const Game& g) { return *g._scene; }
    static const std::shared_ptr<platform::MovieClip>& crosshair(const Game& g) { return g._crosshair; }
    static const std::shared_ptr<platform::MovieClip>& aimDot(const Game& g) { return g._crosshairAimDot; }
    static const std::shared_ptr<platform::MovieClip>& foreground(const Game& g) { return g._foreground; }
    static ChallengeScoreboard& scoreboard(const Game& g) { return *g._scoreboard; }
    static const ChallengeStopwatch& stopwatch(const Game& g) { return *g._stopwatch; }
    // The tomahawk clip of the current target (null before the first pan ends).
    static std::shared_ptr<platform::MovieClip> tomahawk(const Game& g) {
        return g._tomahawkTimeline ? g._tomahawkTimeline->view : nullptr;
    }
    static framework::BasicSound& sound(const Game& g, const std::string& id) { return *g._sounds.at(id); }
    static std::vector<std::string> tomahawksWithoutAnEnd(const platform::DisplayObjectContainer& lib) {
        return Game::tomahawksWithoutAnEnd(lib);
    }
};

} // namespace game

namespace tomahawk_test {

using Probe = game::TomahawkThrowChallengeProbe;

class TomahawkThrowTest : public game_test::GameFixture<game::TomahawkThrowChallenge> {
protected:
    using Game = game::TomahawkThrowChallenge;
    static constexpr int PLENTY = 600;

    Game& g() { return current(); }
    double s() const { return game::ScreenArea::heightScale(); }
    double dotDistance() { return std::hypot(Probe::aimDot(g())->x(), Probe::aimDot(g())->y()); }
    std::string tomahawkLabel() {
        const auto clip = Probe::tomahawk(g());
        return clip ? clip->currentLabel() : "";
    }
    int stopwatchTime() { return Probe::stopwatch(g()).time; }
    int points() { return Probe::scoreboard(g()).points_basic(); }
    bool holds(const char* goal) const { return framework::App::user()->hasAchievement(goal); }

    // Runs until the crosshair is up over the current target and the tomahawk waits for the throw.
    bool waitForAim() {
        return driver.stepUntil(
            [&] {
                return Probe::aiming(g()) && Probe::crosshair(g())->alpha() == 1 && tomahawkLabel() == "idle";
            },
            PLENTY);
    }
    // Runs until the game has moved on from the current target (to the next one or the end).
    void waitForNextTarget() {
        const int target = Probe::currentTarget(g());
        driver.stepUntil([&] { return Probe::currentTarget(g()) != target; }, PLENTY);
    }
    // A stage point on the game, clear of the pause button, the fact icon, the crosshair and the
    // notice strip.
    platform::Point pressPoint() {
        return {driver.stage().stageWidth() * 0.12, driver.stage().stageHeight() * 0.55};
    }
    void pressGame() {
        const auto p = pressPoint();
        driver.tapAt(p.x, p.y);
    }
    // The library's thrower taps the first moment the dot is within the hit distance (or beyond it).
    void throwWhen(bool onCentre) {
        auto thrower = player(onCentre ? players::Players::PASS : players::Players::FAIL);
        ASSERT_TRUE(playUntil(
            *thrower, [&] { return tomahawkLabel() == "throw_hit" || tomahawkLabel() == "throw_miss"; },
            PLENTY));
        EXPECT_FALSE(Probe::aiming(g()));
    }
    // Plays one target with the library's thrower: it waits for the aim, throws, and play runs until
    // the next target's aim or the end. Gives the points the throw scored.
    int playTarget(bool hit) {
        const int before = points();
        const int target = Probe::currentTarget(g());
        auto thrower = player(hit ? players::Players::PASS : players::Players::FAIL);
        playUntil(
            *thrower, [&] { return Probe::currentTarget(g()) != target; }, 2 * PLENTY);
        return points() - before;
    }
    // The fact icon in the front midground layer.
    std::shared_ptr<platform::MovieClip> factoid() {
        auto layer =
            std::dynamic_pointer_cast<platform::DisplayObjectContainer>(Probe::scene(g()).layers()[4].view);
        return layer ? layer->getChildAs<platform::MovieClip>("factoid") : nullptr;
    }
};

} // namespace tomahawk_test
