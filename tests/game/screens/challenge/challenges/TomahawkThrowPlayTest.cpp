// The tomahawk game played through the real challenge host by scripted players.

#include "game/screens/ChallengeHostSupport.h"

#include "framework/display/Timeline.h"
#include "game/screens/challenge/challenges/TomahawkThrowChallenge.h"
#include "game/screens/challenge/challenges/ui/ChallengeScoreboard.h"
#include "game/screens/challenge/challenges/ui/ChallengeStopwatch.h"
#include "platform/core/Random.h"
#include "platform/display/MovieClip.h"

#include <cmath>
#include <fstream>
#include <sstream>

using namespace host_test;
using game::ScreenID;
using game::TomahawkThrowChallenge;
using game::Voriri;

namespace {

constexpr std::uint64_t SEED = 20261231;
constexpr int PLENTY = 600;

class TomahawkThrowPlay : public ChallengeHostTest {
protected:
    void SetUp() override {
        ChallengeHostTest::SetUp();
        game::Challenges::registerClass(TomahawkThrowChallenge::ID,
                                        [] { return std::make_shared<TomahawkThrowChallenge>(); });
        platform::Random::seed(SEED);
    }

    void startTomahawk(bool waitForPlay = true) {
        framework::App::state().callScreen(
            ScreenID::ERA_CHALLENGE,
            platform::Value::object({{"challenge", TomahawkThrowChallenge::ID}, {"era", "earlyamerica"}}));
        ASSERT_TRUE(driver.stepUntil([&] { return overlayID() == ScreenID::GAME_PANEL; }, 60));
        press(game::PlaceholderGamePanel::PLAY);
        // No countdown: play resumes as soon as the panel has gone.
        if (waitForPlay) {
            ASSERT_TRUE(driver.stepUntil([&] { return !host()->paused(); }, 10));
        }
    }

    TomahawkThrowChallenge& game() {
        auto challenge = std::dynamic_pointer_cast<TomahawkThrowChallenge>(host()->activeChallenge());
        EXPECT_TRUE(challenge);
        return *challenge;
    }
    double s() const { return framework::App::settings().screenDimensions->height / 768; }
    double dotDistance() { return std::hypot(game().aimDot()->x(), game().aimDot()->y()); }
    std::string tomahawkLabel() { return game().tomahawk() ? game().tomahawk()->currentLabel() : ""; }
    int stopwatchTime() { return game().stopwatch()->time; }

    // Runs until the crosshair is up over the current target and the tomahawk waits for the throw.
    bool waitForAim() {
        return driver.stepUntil(
            [&] { return game().aiming() && game().crosshair()->alpha() == 1 && tomahawkLabel() == "idle"; },
            PLENTY);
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
    // Waits for the first moment the dot is within the hit distance (or beyond it), then taps.
    void throwWhen(bool onCentre) {
        ASSERT_TRUE(driver.stepUntil(
            [&] { return (dotDistance() <= TomahawkThrowChallenge::AIM_DOT_HIT_THRESHOLD) == onCentre; },
            PLENTY));
        pressGame();
        EXPECT_FALSE(game().aiming());
    }
    // Plays one target: aims, throws, and runs until the next target's aim or the end. Gives the
    // points the throw scored.
    int playTarget(bool hit) {
        EXPECT_TRUE(waitForAim());
        const int before = game().scoreboard()->points_basic();
        throwWhen(hit);
        const int target = game().currentTarget();
        driver.stepUntil([&] { return game().currentTarget() != target; }, PLENTY);
        return game().scoreboard()->points_basic() - before;
    }
    std::string endEvent() const {
        std::string last;
        for (const auto& c : tracker->calls)
            if (c.rfind("end Challenge: ", 0) == 0)
                last = c;
        return last;
    }
    bool holds(const char* goal) const { return framework::App::user()->hasAchievement(goal); }
    std::shared_ptr<platform::MovieClip> factoid() {
        auto layer =
            std::dynamic_pointer_cast<platform::DisplayObjectContainer>(game().scene()->layers()[4].view);
        return layer ? layer->getChildAs<platform::MovieClip>("factoid") : nullptr;
    }
};

TEST_F(TomahawkThrowPlay, APlayerWhoTapsAsTheDotCrossesTheCentreHitsAllFourAndEarnsEveryGoal) {
    startTomahawk();
    std::vector<int> points;
    for (int target = 1; target <= 4; ++target) {
        EXPECT_EQ(game().currentTarget(), target);
        points.push_back(playTarget(true));
    }
    for (int target = 0; target < 4; ++target) {
        // Within two seconds (two and a half on the pumpkin) of the crosshair: at least half the maximum.
        const int max = TomahawkThrowChallenge::maxPointsOf(target + 1);
        EXPECT_GE(points[target], max * 2 / 5) << "target " << target + 1;
        EXPECT_LE(points[target], max) << "target " << target + 1;
    }
    ASSERT_TRUE(runToResult(3000));
    const auto& result = Voriri::challengeResult();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->score, points[0] + points[1] + points[2] + points[3]);
    EXPECT_GE(result->score, TomahawkThrowChallenge::ACHV_POINTS1_GOAL);
    EXPECT_EQ(result->unit, "Points");
    EXPECT_TRUE(result->passed);
    EXPECT_FALSE(result->timeScore);
    for (const char* goal : {TomahawkThrowChallenge::ACHV_POINTS1, TomahawkThrowChallenge::ACHV_POT,
                             TomahawkThrowChallenge::ACHV_PUMPKIN, TomahawkThrowChallenge::ACHV_ACCURACY1})
        EXPECT_TRUE(holds(goal)) << goal;
    EXPECT_EQ(game().totalHits(), 4);
    // The fourth hit grants nothing more.
    EXPECT_EQ(log.count("NEW ACHIEVEMENT!: tomahawkThrow_accuracy1"), 1u);
    // A first run: the fact is recorded at the end and its card shown.
    EXPECT_EQ(overlayID(), ScreenID::FACT_DETAILS);
    EXPECT_NE(endEvent().find("passed: true, new_achievements: 4, found_fact: false"), std::string::npos)
        << endEvent();
}

TEST_F(TomahawkThrowPlay, APlayerWhoTapsAtTheWrongMomentMissesAllFourAndStillPassesWithNothing) {
    startTomahawk();
    // On screen the hit distance is 45 × s for the tree and the skull, 36.9 × s for the pot and
    // 29.25 × s for the pumpkin; the figure spans 120 × s and the dot keeps its size throughout.
    const double hitOnScreen[] = {45, 45, 36.9, 29.25};
    for (int target = 1; target <= 4; ++target) {
        // Presses before the crosshair shows throw nothing.
        pressGame();
        EXPECT_FALSE(game().aiming());
        ASSERT_TRUE(waitForAim());
        EXPECT_NEAR(game().crosshair()->scaleX() * TomahawkThrowChallenge::AIM_DOT_HIT_THRESHOLD,
                    hitOnScreen[target - 1] * s(), 1e-9);
        EXPECT_NEAR(game().crosshair()->scaleX() * game().aimDot()->scaleX(), s(), 1e-9);
        EXPECT_NEAR(game().crosshair()->scaleX() * game().aimDot()->scaleX() *
                        TomahawkThrowChallenge::AIM_DOT_MAX_DIST,
                    120 * s(), 1e-9);

        throwWhen(false);
        const auto thrown = game().tomahawk();
        EXPECT_EQ(tomahawkLabel(), "throw_miss");
        // One throw per target: a second press changes nothing.
        pressGame();
        EXPECT_EQ(game().tomahawk(), thrown);
        EXPECT_FALSE(game().aiming());

        // The miss sound of the target; the pot sounds like the tree.
        const char* missSound[] = {"miss_tree", "miss_skull", "miss_tree", "miss_pumpkin"};
        const auto before = game().sound(missSound[target - 1])->channel();
        ASSERT_TRUE(driver.stepUntil([&] { return tomahawkLabel() == "ground_hit"; }, PLENTY));
        const auto after = game().sound(missSound[target - 1])->channel();
        EXPECT_TRUE(after && after != before) << missSound[target - 1] << " on target " << target;
        const auto groundBefore = game().sound("miss_ground_hit")->channel();
        driver.step(2);
        EXPECT_NE(game().sound("miss_ground_hit")->channel(), groundBefore);
        EXPECT_EQ(game().scoreboard()->points_basic(), 0);
        driver.stepUntil([&] { return game().currentTarget() != target; }, PLENTY);
    }
    for (const char* hit : {"hit_tree", "hit_skull", "hit_pot", "hit_pumpkin"})
        EXPECT_FALSE(game().sound(hit)->channel()) << hit;

    ASSERT_TRUE(runToResult(600));
    const auto& result = Voriri::challengeResult();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->score, 0);
    EXPECT_TRUE(result->passed);
    EXPECT_EQ(game().totalHits(), 0);
    for (const char* goal : {TomahawkThrowChallenge::ACHV_POINTS1, TomahawkThrowChallenge::ACHV_POT,
                             TomahawkThrowChallenge::ACHV_PUMPKIN, TomahawkThrowChallenge::ACHV_ACCURACY1})
        EXPECT_FALSE(holds(goal)) << goal;
    EXPECT_NE(endEvent().find("score: 0, passed: true, new_achievements: 0"), std::string::npos)
        << endEvent();
}

TEST_F(TomahawkThrowPlay, GoalsComeWithTheHitsThatEarnThemAndAMissTestsNone) {
    // The dot starts on the centre, so a tap on the first frame of aiming is a hit worth the maximum.
    platform::Random::Override angles([] { return 0.0; });
    startTomahawk();
    const char* all[] = {TomahawkThrowChallenge::ACHV_POINTS1, TomahawkThrowChallenge::ACHV_POT,
                         TomahawkThrowChallenge::ACHV_PUMPKIN, TomahawkThrowChallenge::ACHV_ACCURACY1};
    auto held = [&] {
        std::vector<std::string> out;
        for (const char* goal : all)
            if (holds(goal))
                out.push_back(goal);
        return out;
    };
    auto hitAtOnce = [&] {
        EXPECT_TRUE(waitForAim());
        pressGame();
        const int target = game().currentTarget();
        driver.stepUntil([&] { return game().currentTarget() != target; }, PLENTY);
    };
    hitAtOnce();
    EXPECT_EQ(game().scoreboard()->points_basic(), 100);
    EXPECT_TRUE(held().empty());
    hitAtOnce();
    // 250 is short of 350.
    EXPECT_EQ(game().scoreboard()->points_basic(), 250);
    EXPECT_TRUE(held().empty());
    // A miss at the pot: no pot goal, no hit counted.
    playTarget(false);
    EXPECT_TRUE(held().empty());
    EXPECT_EQ(game().totalHits(), 2);
    // The pumpkin: the third hit and 500 points.
    hitAtOnce();
    EXPECT_EQ(game().totalHits(), 3);
    EXPECT_EQ(held(), (std::vector<std::string>{TomahawkThrowChallenge::ACHV_POINTS1,
                                                TomahawkThrowChallenge::ACHV_PUMPKIN,
                                                TomahawkThrowChallenge::ACHV_ACCURACY1}));
    ASSERT_TRUE(runToResult(3000));
    EXPECT_EQ(Voriri::challengeResult()->score, 500);
}

TEST_F(TomahawkThrowPlay, AGameStartsOnTheTreeWithAStillStopwatchAndTheDotAtARandomAngle) {
    platform::Random::Override angles([] { return 0.25; });
    startTomahawk();
    EXPECT_EQ(game().currentTarget(), 1);
    EXPECT_EQ(stopwatchTime(), 0);
    ASSERT_TRUE(waitForAim());
    EXPECT_NEAR(game().aimAngle(), 0.25 * 2 * std::numbers::pi, 1e-9);
    // The dot at a quarter turn on the tree's figure: (sin π, sin π/2) × 120.
    EXPECT_NEAR(game().aimDot()->x(), 0, 1e-9);
    EXPECT_NEAR(game().aimDot()->y(), 120, 1e-9);
    // The crosshair sits on the tree, which the camera put at the screen's centre.
    const auto centre = framework::App::settings().screenDimensions->width / 2;
    EXPECT_NEAR(game().crosshair()->x(), centre, 1e-6);
}

TEST_F(TomahawkThrowPlay, ThePointsFollowTheTimeFromTheCrosshairToTheTap) {
    // The dot starts on the centre: a tap on the first frame of aiming scores the tree's maximum.
    platform::Random::Override angles([] { return 0.0; });
    startTomahawk();
    ASSERT_TRUE(waitForAim());
    EXPECT_EQ(dotDistance(), 0);
    pressGame();
    EXPECT_LE(stopwatchTime(), 20);
    driver.stepUntil([&] { return game().currentTarget() == 2; }, PLENTY);
    EXPECT_EQ(game().scoreboard()->points_basic(), 100);

    // On the skull, wait two seconds for the dot to come round again: half the maximum.
    ASSERT_TRUE(waitForAim());
    driver.step(120);
    EXPECT_LT(dotDistance(), 1);
    pressGame();
    EXPECT_NEAR(stopwatchTime(), 2000, 20);
    driver.stepUntil([&] { return game().currentTarget() == 3; }, PLENTY);
    EXPECT_NEAR(game().scoreboard()->points_basic() - 100, 75, 1);
}

TEST_F(TomahawkThrowPlay, APlayerWhoTapsTheFactIconFindsTheFactAndThrowsWithTheNextTap) {
    startTomahawk();
    ASSERT_TRUE(waitForAim());
    auto icon = factoid();
    ASSERT_TRUE(icon);
    ASSERT_TRUE(icon->visible());
    // The icon's layer takes no input of its own: the game tests the press against the icon's shape.
    const auto where = icon->localToGlobal({0, 0});
    driver.tapAt(where.x, where.y);
    EXPECT_TRUE(framework::App::user()->hasFact(TomahawkThrowChallenge::ID));
    EXPECT_TRUE(log.contains("NEW FACT FOUND!: tomahawkThrow"));
    EXPECT_FALSE(icon->visible());
    // That press threw nothing; the next one throws.
    EXPECT_TRUE(game().aiming());
    EXPECT_EQ(tomahawkLabel(), "idle");
    throwWhen(true);
    driver.stepUntil([&] { return game().currentTarget() == 2; }, PLENTY);
    for (int target = 2; target <= 4; ++target)
        playTarget(false);
    ASSERT_TRUE(runToResult(3000));
    EXPECT_EQ(overlayID(), ScreenID::FACT_DETAILS);
    EXPECT_NE(endEvent().find("found_fact: true"), std::string::npos) << endEvent();
}

TEST_F(TomahawkThrowPlay, WithTheFactHeldTheIconIsHiddenAndAPressOnItsPlaceThrows) {
    framework::App::user()->addFact(TomahawkThrowChallenge::ID, false);
    startTomahawk();
    auto icon = factoid();
    ASSERT_TRUE(icon);
    EXPECT_FALSE(icon->visible());
    ASSERT_TRUE(waitForAim());
    const auto where = icon->localToGlobal({0, 0});
    driver.tapAt(where.x, where.y);
    EXPECT_FALSE(game().aiming());
    EXPECT_TRUE(tomahawkLabel() == "throw_hit" || tomahawkLabel() == "throw_miss");
}

TEST_F(TomahawkThrowPlay, APauseWhileAimingStopsTheStopwatchAndTakesNoPresses) {
    startTomahawk();
    ASSERT_TRUE(waitForAim());
    driver.step(30);
    ASSERT_TRUE(driver.tapOn(*host()->pauseButton()->view));
    ASSERT_TRUE(driver.stepUntil([&] { return host()->paused(); }, 30));
    EXPECT_EQ(overlayID(), ScreenID::PAUSE);
    const int atPause = stopwatchTime();
    EXPECT_TRUE(game().stopwatch()->paused());
    driver.step(180);
    EXPECT_EQ(stopwatchTime(), atPause);
    EXPECT_TRUE(game().aiming());

    press(game::PlaceholderPause::RESUME);
    ASSERT_TRUE(driver.stepUntil([&] { return !host()->paused(); }, 10));
    EXPECT_FALSE(game().stopwatch()->paused());
    driver.step(30);
    // Only the half second of play after the pause is added, none of the three paused seconds.
    EXPECT_NEAR(stopwatchTime(), atPause + 500, 40);

    // Held by the host, the game takes no press.
    host()->setPaused(true);
    pressGame();
    EXPECT_TRUE(game().aiming());
    host()->setPaused(false);
}

TEST_F(TomahawkThrowPlay, APauseDuringAnIntroOrAfterAThrowLeavesTheStopwatchStill) {
    startTomahawk();
    ASSERT_TRUE(driver.stepUntil([&] { return tomahawkLabel() == "intro"; }, PLENTY));
    host()->setPaused(true);
    driver.step(2);
    host()->setPaused(false);
    EXPECT_TRUE(game().stopwatch()->paused());
    ASSERT_TRUE(driver.stepUntil([&] { return game().aiming(); }, PLENTY));
    EXPECT_EQ(stopwatchTime(), 0);
    driver.step(12);
    EXPECT_NEAR(stopwatchTime(), 200, 20);

    pressGame();
    const int thrownAt = stopwatchTime();
    host()->setPaused(true);
    driver.step(5);
    host()->setPaused(false);
    EXPECT_TRUE(game().stopwatch()->paused());
    driver.step(40);
    EXPECT_EQ(stopwatchTime(), thrownAt);
    // The next pan's end sets it to zero.
    ASSERT_TRUE(driver.stepUntil([&] { return game().currentTarget() == 2 && !game().panning(); }, PLENTY));
    EXPECT_EQ(stopwatchTime(), 0);
}

TEST_F(TomahawkThrowPlay, AThrowPausedInFlightLandsInTheTargetItWasThrownAt) {
    platform::Random::Override angles([] { return 0.0; });
    startTomahawk();
    ASSERT_TRUE(waitForAim());
    pressGame();
    const auto thrown = game().tomahawk();
    // While the game is held, the clip runs through its hit and outro, and the next pan begins.
    host()->setPaused(true);
    ASSERT_TRUE(driver.stepUntil([&] { return game().currentTarget() == 2; }, PLENTY));
    host()->setPaused(false);
    ASSERT_TRUE(driver.stepUntil([&] { return thrown->parent() != game().foreground().get(); }, PLENTY));
    EXPECT_EQ(thrown->parent()->name(), "targetBasic");
    EXPECT_EQ(thrown->x(), 0);
    EXPECT_EQ(thrown->y(), 0);
    EXPECT_EQ(game().scoreboard()->points_basic(), 100);
}

TEST_F(TomahawkThrowPlay, QuittingWhileATomahawkIsInTheAirLeavesNothingRunning) {
    startTomahawk();
    ASSERT_TRUE(waitForAim());
    pressGame();
    // The clip's player and the flight are both under way when the player quits.
    ASSERT_TRUE(driver.tapOn(*host()->pauseButton()->view));
    ASSERT_TRUE(driver.stepUntil([&] { return overlayID() == ScreenID::PAUSE; }, 10));
    std::weak_ptr<TomahawkThrowChallenge> gone =
        std::dynamic_pointer_cast<TomahawkThrowChallenge>(host()->activeChallenge());
    press(game::PlaceholderPause::QUIT);
    ASSERT_TRUE(driver.stepUntil(
        [&] { return app->currentScreen() && app->currentScreen()->name() == "EraSelect"; }, 10));
    driver.step(200);
    EXPECT_TRUE(gone.expired());
    EXPECT_FALSE(Voriri::challengeResult());
}

class TomahawkThrowBrokenArt : public TomahawkThrowPlay {
protected:
    void SetUp() override {
        TomahawkThrowPlay::SetUp();
        // The generated assets, with the pot's name taken out of the game's art.
        fs::copy(appFolder() / "assets", broken.path() / "assets", fs::copy_options::recursive);
        for (const char* definition : {"sd", "hd"}) {
            const auto file = broken.path() / "assets" / definition / "challenges/TomahawkThrow.art";
            std::stringstream text;
            text << std::ifstream(file).rdbuf();
            std::string art = text.str();
            const std::string name = "\"name\": \"targetPot\"";
            ASSERT_NE(art.find(name), std::string::npos);
            art.replace(art.find(name), name.size(), "\"name\": \"somethingElse\"");
            std::ofstream(file) << art;
        }
        files.setFolder(platform::FileSystem::Root::Application, broken.path());
    }
    TempFolder broken;
};

TEST_F(TomahawkThrowBrokenArt, ArtWithoutATargetEndsTheRunWithNothingAndOneLine) {
    startTomahawk(false);
    ASSERT_TRUE(runToResult(60));
    EXPECT_TRUE(log.contains("[TomahawkThrowChallenge] missing 'foreground/targetPot'"));
    const auto& result = Voriri::challengeResult();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->score, 0);
    EXPECT_FALSE(result->passed);
}

} // namespace
