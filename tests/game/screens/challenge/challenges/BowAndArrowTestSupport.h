#pragma once

// The archery game run through the real challenge host, with a scripted archer: it waits for the
// camera to come home, presses on the archer, pulls back by a chosen draw and turn, and lets go.

#include "../../ChallengeHostSupport.h"

#include "game/screens/challenge/challenges/BowAndArrowChallenge.h"
#include "game/screens/challenge/challenges/bowAndArrow/Arrow.h"
#include "game/screens/challenge/challenges/bowAndArrow/ParallaxScene.h"
#include "game/screens/challenge/challenges/ui/ChallengeScoreboard.h"
#include "platform/display/MovieClip.h"
#include "platform/render/Renderer.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace bow_test {

using game::BowAndArrowChallenge;

// Turns of the archer ("upper", degrees) that strike each target near its middle height with a full
// draw, on the placeholder art.
constexpr double AIM_LOG = 36.5;
constexpr double AIM_HIDE = 30;
constexpr double AIM_PUMPKIN = 24.5;
constexpr double AIM_FACTOID = 20;
// A turn that sends the arrow over everything, to the end of the world.
constexpr double AIM_OVER = 5;

class BowAndArrowTest : public host_test::ChallengeHostTest {
protected:
    void SetUp() override {
        // The game rasterises its scenery when it builds.
        platform::Renderer::install();
        ChallengeHostTest::SetUp();
        game::Challenges::registerClass(BowAndArrowChallenge::ID,
                                        [] { return std::make_shared<BowAndArrowChallenge>(); });
    }
    void TearDown() override {
        ChallengeHostTest::TearDown();
        game::Challenges::unregisterClass(BowAndArrowChallenge::ID);
    }

    // The host on the archery game, its goals panel closed; the game plays at once (no countdown).
    void startBow() {
        framework::App::state().callScreen(
            game::ScreenID::ERA_CHALLENGE,
            platform::Value::object({{"challenge", BowAndArrowChallenge::ID}, {"era", "earlyamerica"}}));
        ASSERT_TRUE(driver.stepUntil([&] { return overlayID() == game::ScreenID::GAME_PANEL; }, 60));
        press(game::PlaceholderGamePanel::PLAY);
        ASSERT_TRUE(driver.stepUntil([&] { return !host()->paused(); }, 30));
    }

    // The running game; a test that has none stops at once.
    BowAndArrowChallenge& bow() const {
        auto* game = host() ? dynamic_cast<BowAndArrowChallenge*>(host()->activeChallenge().get()) : nullptr;
        if (!game)
            throw std::logic_error("no archery game is running");
        return *game;
    }

    // Presses are taken again once the camera has come home.
    void waitForCamera() {
        ASSERT_TRUE(driver.stepUntil([&] { return !bow().panningHome(); }, 200));
    }

    // The middle of the archer's press area, on the stage.
    platform::Point archerPoint() const {
        const auto box = bow().archerHitArea()->getBounds(nullptr);
        return {box.x + box.width / 2, box.y + box.height / 2};
    }

    // The pointer's travel (stage pixels, towards the left and up) that gives a draw and a turn.
    platform::Point pullFor(double draw, double turn) {
        const double reach = draw * BowAndArrowChallenge::FULL_DRAW_PULL * driver.stage().stageWidth();
        const double angle = (turn / draw - BowAndArrowChallenge::AIM_TURN_OFFSET) * std::numbers::pi / 180;
        return {reach * std::cos(angle), reach * std::sin(angle)};
    }

    // Presses on the archer, pulls by `pull` and lets go; runs until the arrow has landed.
    void shootWithPull(platform::Point pull) {
        waitForCamera();
        const auto from = archerPoint();
        driver.pointerDown(from.x, from.y);
        driver.pointerMove(from.x - pull.x, from.y - pull.y);
        driver.step();
        driver.pointerUp(from.x - pull.x, from.y - pull.y);
        ASSERT_TRUE(driver.stepUntil([&] { return bow().arrowHit(); }, 300));
    }
    // A full draw at a turn: a pull a little longer than the full draw needs, at the turn's angle.
    void shoot(double turn) {
        const double reach = 1.2 * BowAndArrowChallenge::FULL_DRAW_PULL * driver.stage().stageWidth();
        const double angle = (turn - BowAndArrowChallenge::AIM_TURN_OFFSET) * std::numbers::pi / 180;
        shootWithPull({reach * std::cos(angle), reach * std::sin(angle)});
    }
    // A press on the archer and a release on the spot.
    void shootWithoutPull() {
        waitForCamera();
        const auto from = archerPoint();
        driver.pointerDown(from.x, from.y);
        driver.pointerUp(from.x, from.y);
        ASSERT_TRUE(driver.stepUntil([&] { return bow().arrowHit(); }, 300));
    }
    // Waits the next arrow out (or the end of the game after the tenth).
    void awaitNextArrow() {
        const int before = bow().currentArrow();
        ASSERT_TRUE(driver.stepUntil([&] { return bow().currentArrow() != before; }, 100));
    }
    int score() const { return bow().scoreboard()->points_detail(); }
    int arrowsLeft() const { return bow().scoreboard()->points_basic(); }
};

} // namespace bow_test
