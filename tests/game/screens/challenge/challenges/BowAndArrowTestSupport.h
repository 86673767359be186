#pragma once

// The archery game under test: the host fixture, a way into the game's inner state, and shots by
// the library's archer, who waits for an arrow on the bow and the camera at home, presses on the
// archer, pulls back at a chosen turn and lets go.

#include "support/GameFixture.h"

#include "framework/media/AudioSWF.h"
#include "game/screens/challenge/challenges/BowAndArrowChallenge.h"
#include "game/screens/challenge/challenges/bowAndArrow/Arrow.h"
#include "game/screens/challenge/challenges/bowAndArrow/ParallaxScene.h"
#include "game/screens/challenge/challenges/ui/ChallengeScoreboard.h"
#include "platform/display/MovieClip.h"
#include "platform/render/Renderer.h"
#include "players/BowAndArrowPlayers.h"

#include <cmath>
#include <numbers>

namespace game {

// The game's inner state, for tests only.
struct BowAndArrowProbe {
    using Game = BowAndArrowChallenge;
    using Phase = Game::Phase;
    static Phase phase(const Game& g) { return g._phase; }
    static int currentArrow(const Game& g) { return g._currentArrow; }
    // The arrow shot has struck something or fallen past the world.
    static bool landed(const Game& g) { return g._phase == Phase::Landed; }
    static bool ended(const Game& g) { return g._phase == Phase::Ended; }
    static bool panningHome(const Game& g) { return g._autoPanFuse > 0; }
    // The bow's creak may still play for this shot.
    static bool pullSoundArmed(const Game& g) { return g._playBowPullSFX; }
    static double cameraVelocity(const Game& g) { return g._panCameraVelocity; }
    static const std::shared_ptr<bowAndArrow::ParallaxScene>& scene(const Game& g) { return g._scene; }
    static const std::shared_ptr<ChallengeScoreboard>& scoreboard(const Game& g) { return g._scoreboard; }
    static const std::shared_ptr<platform::MovieClip>& upper(const Game& g) { return g._upper; }
    static const std::shared_ptr<platform::DisplayObject>& archerHitArea(const Game& g) {
        return g._archerHitArea;
    }
    static const std::vector<std::shared_ptr<bowAndArrow::Arrow>>& arrows(const Game& g) { return g._arrows; }
    static const Game::Target& targetLog(const Game& g) { return g._log; }
    static const Game::Target& targetHide(const Game& g) { return g._hide; }
    static const Game::Target& targetPumpkin(const Game& g) { return g._pumpkin; }
    static const std::shared_ptr<platform::DisplayObject>& dyk(const Game& g) { return g._dyk; }
    static const std::shared_ptr<framework::AudioSWF>& waterfall(const Game& g) { return g._waterfall; }
    static const std::vector<std::shared_ptr<framework::BitmapShape>>& guideDots(const Game& g) {
        return g._guideDots;
    }
    static const std::vector<std::shared_ptr<framework::BitmapShape>>& traceDots(const Game& g) {
        return g._traceDots;
    }
    static int fullDrawFrame(const Game& g) { return g._archerFullDrawFrame; }
    static int restFrame(const Game& g) { return g._archerNotDrawFrame; }
};

} // namespace game

namespace bow_test {

using game::BowAndArrowChallenge;
using Probe = game::BowAndArrowProbe;

// Turns of the archer ("upper", degrees) that strike each target near its middle height with a full
// draw, on the placeholder art, as the library's archer aims them.
using Archer = players::BowAndArrowPlayer;
constexpr double AIM_LOG = Archer::AIM_LOG;
constexpr double AIM_HIDE = Archer::AIM_HIDE;
constexpr double AIM_PUMPKIN = Archer::AIM_PUMPKIN;
constexpr double AIM_FACTOID = Archer::AIM_FACTOID;
constexpr double AIM_OVER = Archer::AIM_OVER;

class BowAndArrowTest : public game_test::GameFixture<BowAndArrowChallenge> {
protected:
    void SetUp() override {
        // The game rasterises its scenery when it builds.
        platform::Renderer::install();
        GameFixture::SetUp();
    }

    // The running game (the fixture's `current`).
    BowAndArrowChallenge& bow() { return current(); }

    // What the host reported of the run when it ended, from its "passed" on.
    std::string reported() const {
        const auto end = lastEnd();
        const auto at = end.find(", passed");
        return at == std::string::npos ? "" : end.substr(at);
    }

    // Presses are taken again once the camera has come home.
    void waitForCamera() {
        ASSERT_TRUE(driver.stepUntil([&] { return !Probe::panningHome(bow()); }, 200));
    }

    // The middle of the archer's press area, on the stage.
    platform::Point archerPoint() {
        const auto box = Probe::archerHitArea(bow())->getBounds(nullptr);
        return {box.x + box.width / 2, box.y + box.height / 2};
    }

    // The pointer's travel (stage pixels, towards the left and up) that gives a draw and a turn.
    platform::Point pullFor(double draw, double turn) {
        const double reach = draw * BowAndArrowChallenge::FULL_DRAW_PULL * driver.stage().stageWidth();
        const double angle = (turn / draw - BowAndArrowChallenge::AIM_TURN_OFFSET) * std::numbers::pi / 180;
        return {reach * std::cos(angle), reach * std::sin(angle)};
    }

    // The library's archer takes one shot (a full draw at `turn`, or none without a pull); runs
    // until the arrow has landed.
    void shootOnce(Archer::Shot shot) {
        Archer archer({shot});
        ASSERT_TRUE(playUntil(
            archer, [&] { return archer.shotsTaken() == 1 && Probe::landed(bow()); }, 500));
    }
    void shoot(double turn) { shootOnce(turn); }
    void shootWithoutPull() { shootOnce(std::nullopt); }
    // Waits the next arrow out (or the end of the game after the tenth).
    void awaitNextArrow() {
        const int before = Probe::currentArrow(bow());
        ASSERT_TRUE(driver.stepUntil([&] { return Probe::currentArrow(bow()) != before; }, 100));
    }
    int score() { return Probe::scoreboard(bow())->points_detail(); }
    int arrowsLeft() { return Probe::scoreboard(bow())->points_basic(); }
};

} // namespace bow_test
