// The tomahawk game played through the real challenge host by scripted players.

#include "TomahawkThrowTestSupport.h"

#include "platform/core/Random.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

using namespace tomahawk_test;
using game::ScreenID;
using game::TomahawkThrowChallenge;
using game::Voriri;

namespace {

namespace fs = std::filesystem;
constexpr std::uint64_t SEED = 20261231;

class TomahawkThrowPlay : public TomahawkThrowTest {
protected:
    void SetUp() override {
        TomahawkThrowTest::SetUp();
        platform::Random::seed(SEED);
    }
};

TEST_F(TomahawkThrowPlay, APlayerWhoTapsAsTheDotCrossesTheCentreHitsAllFourAndEarnsEveryGoal) {
    playGame();
    std::vector<int> scored;
    for (int target = 1; target <= 4; ++target) {
        EXPECT_EQ(Probe::currentTarget(g()), target);
        scored.push_back(playTarget(true));
    }
    for (int target = 0; target < 4; ++target) {
        // Within two seconds (two and a half on the pumpkin) of the crosshair: at least half the maximum.
        const int max = TomahawkThrowChallenge::maxPointsOf(target + 1);
        EXPECT_GE(scored[target], max * 2 / 5) << "target " << target + 1;
        EXPECT_LE(scored[target], max) << "target " << target + 1;
    }
    ASSERT_TRUE(runToResult(3000));
    const auto& result = Voriri::challengeResult();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->score, scored[0] + scored[1] + scored[2] + scored[3]);
    EXPECT_GE(result->score, TomahawkThrowChallenge::ACHV_POINTS1_GOAL);
    EXPECT_EQ(result->unit, "Points");
    EXPECT_TRUE(result->passed);
    EXPECT_FALSE(result->timeScore);
    for (const char* goal : {TomahawkThrowChallenge::ACHV_POINTS1, TomahawkThrowChallenge::ACHV_POT,
                             TomahawkThrowChallenge::ACHV_PUMPKIN, TomahawkThrowChallenge::ACHV_ACCURACY1})
        EXPECT_TRUE(holds(goal)) << goal;
    EXPECT_EQ(Probe::totalHits(g()), 4);
    // The fourth hit grants nothing more.
    EXPECT_EQ(log.count("NEW ACHIEVEMENT!: tomahawkThrow_accuracy1"), 1u);
    // A first run: the fact is recorded at the end and its card shown.
    EXPECT_EQ(overlayID(), ScreenID::FACT_DETAILS);
    EXPECT_NE(lastEnd().find("passed: true, new_achievements: 4, found_fact: false"), std::string::npos)
        << lastEnd();
}

TEST_F(TomahawkThrowPlay, APlayerWhoTapsAtTheWrongMomentMissesAllFourAndStillPassesWithNothing) {
    playGame();
    // On screen the hit distance is 45 × s for the tree and the skull, 36.9 × s for the pot and
    // 29.25 × s for the pumpkin; the figure spans 120 × s and the dot keeps its size throughout.
    const double hitOnScreen[] = {45, 45, 36.9, 29.25};
    for (int target = 1; target <= 4; ++target) {
        // Presses before the crosshair shows throw nothing.
        pressGame();
        EXPECT_FALSE(Probe::aiming(g()));
        ASSERT_TRUE(waitForAim());
        EXPECT_NEAR(Probe::crosshair(g())->scaleX() * TomahawkThrowChallenge::AIM_DOT_HIT_THRESHOLD,
                    hitOnScreen[target - 1] * s(), 1e-9);
        EXPECT_NEAR(Probe::crosshair(g())->scaleX() * Probe::aimDot(g())->scaleX(), s(), 1e-9);
        EXPECT_NEAR(Probe::crosshair(g())->scaleX() * Probe::aimDot(g())->scaleX() *
                        TomahawkThrowChallenge::AIM_DOT_MAX_DIST,
                    120 * s(), 1e-9);

        throwWhen(false);
        const auto thrown = Probe::tomahawk(g());
        EXPECT_EQ(tomahawkLabel(), "throw_miss");
        // One throw per target: a second press changes nothing.
        pressGame();
        EXPECT_EQ(Probe::tomahawk(g()), thrown);
        EXPECT_FALSE(Probe::aiming(g()));

        // The miss sound of the target; the pot sounds like the tree.
        const char* missSound[] = {"miss_tree", "miss_skull", "miss_tree", "miss_pumpkin"};
        const auto before = Probe::sound(g(), missSound[target - 1]).channel();
        ASSERT_TRUE(driver.stepUntil([&] { return tomahawkLabel() == "ground_hit"; }, PLENTY));
        const auto after = Probe::sound(g(), missSound[target - 1]).channel();
        EXPECT_TRUE(after && after != before) << missSound[target - 1] << " on target " << target;
        const auto groundBefore = Probe::sound(g(), "miss_ground_hit").channel();
        driver.step(2);
        EXPECT_NE(Probe::sound(g(), "miss_ground_hit").channel(), groundBefore);
        EXPECT_EQ(points(), 0);
        driver.stepUntil([&] { return Probe::currentTarget(g()) != target; }, PLENTY);
    }
    for (const char* hit : {"hit_tree", "hit_skull", "hit_pot", "hit_pumpkin"})
        EXPECT_FALSE(Probe::sound(g(), hit).channel()) << hit;

    ASSERT_TRUE(runToResult(600));
    const auto& result = Voriri::challengeResult();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->score, 0);
    EXPECT_TRUE(result->passed);
    EXPECT_EQ(Probe::totalHits(g()), 0);
    for (const char* goal : {TomahawkThrowChallenge::ACHV_POINTS1, TomahawkThrowChallenge::ACHV_POT,
                             TomahawkThrowChallenge::ACHV_PUMPKIN, TomahawkThrowChallenge::ACHV_ACCURACY1})
        EXPECT_FALSE(holds(goal)) << goal;
    EXPECT_NE(lastEnd().find("score: 0, passed: true, new_achievements: 0"), std::string::npos) << lastEnd();
}

// A whole run by one of the library's players.
struct WholeRunRow {
    const char* name;
    bool hits;
    bool findsFact;
};

class TomahawkThrowWholeRun : public TomahawkThrowPlay, public testing::WithParamInterface<WholeRunRow> {};

TEST_P(TomahawkThrowWholeRun, ThePlayerThrowsAtEveryTargetAndTheRunPasses) {
    const auto& row = GetParam();
    playGame();
    EXPECT_EQ(playWith(row.name), row.findsFact ? 5 : 4) << "a tap a throw, and one on the icon";
    ASSERT_TRUE(Voriri::challengeResult());
    EXPECT_TRUE(Voriri::challengeResult()->passed);
    EXPECT_EQ(Voriri::challengeResult()->score > 0, row.hits);
    EXPECT_NE(lastEnd().find(row.findsFact ? "found_fact: true" : "found_fact: false"), std::string::npos)
        << lastEnd();
    EXPECT_EQ(holds(TomahawkThrowChallenge::ACHV_ACCURACY1), row.hits);
}

INSTANTIATE_TEST_SUITE_P(Players, TomahawkThrowWholeRun,
                         testing::Values(WholeRunRow{players::Players::PASS, true, false},
                                         WholeRunRow{players::Players::FAIL, false, false},
                                         WholeRunRow{players::Players::FACT, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TomahawkThrowPlay, GoalsComeWithTheHitsThatEarnThemAndAMissTestsNone) {
    // The dot starts on the centre, so a tap on the first frame of aiming is a hit worth the maximum.
    platform::Random::Override angles([] { return 0.0; });
    playGame();
    const char* all[] = {TomahawkThrowChallenge::ACHV_POINTS1, TomahawkThrowChallenge::ACHV_POT,
                         TomahawkThrowChallenge::ACHV_PUMPKIN, TomahawkThrowChallenge::ACHV_ACCURACY1};
    auto held = [&] {
        std::vector<std::string> out;
        for (const char* goal : all)
            if (holds(goal))
                out.push_back(goal);
        return out;
    };
    auto hitAtOnce = [&] { playTarget(true); };
    hitAtOnce();
    EXPECT_EQ(points(), 100);
    EXPECT_TRUE(held().empty());
    hitAtOnce();
    // 250 is short of 350.
    EXPECT_EQ(points(), 250);
    EXPECT_TRUE(held().empty());
    // A miss at the pot: no pot goal, no hit counted.
    playTarget(false);
    EXPECT_TRUE(held().empty());
    EXPECT_EQ(Probe::totalHits(g()), 2);
    // The pumpkin: the third hit and 500 points.
    hitAtOnce();
    EXPECT_EQ(Probe::totalHits(g()), 3);
    EXPECT_EQ(held(), (std::vector<std::string>{TomahawkThrowChallenge::ACHV_POINTS1,
                                                TomahawkThrowChallenge::ACHV_PUMPKIN,
                                                TomahawkThrowChallenge::ACHV_ACCURACY1}));
    ASSERT_TRUE(runToResult(3000));
    EXPECT_EQ(Voriri::challengeResult()->score, 500);
}

TEST_F(TomahawkThrowPlay, AGoalHeldAlreadyIsNotGrantedAgain) {
    platform::Random::Override angles([] { return 0.0; });
    framework::App::user()->addAchievement(TomahawkThrowChallenge::ACHV_POT);
    log.clear();
    playGame();
    for (int target = 1; target <= 4; ++target)
        playTarget(true);
    ASSERT_TRUE(runToResult(3000));
    EXPECT_EQ(Voriri::challengeResult()->score, 700);
    EXPECT_EQ(log.count("NEW ACHIEVEMENT!: tomahawkThrow_pot"), 0u);
    EXPECT_EQ(log.count("NEW ACHIEVEMENT!: "), 3u);
    EXPECT_NE(lastEnd().find("new_achievements: 3"), std::string::npos) << lastEnd();
}

TEST_F(TomahawkThrowPlay, AGameStartsOnTheTreeWithAStillStopwatchAndTheDotAtARandomAngle) {
    platform::Random::Override angles([] { return 0.25; });
    openGame();
    press(game::PlaceholderGamePanel::PLAY);
    ASSERT_TRUE(driver.stepUntil([&] { return !host()->paused(); }, 10))
        << "no countdown: play resumes as soon as the panel has gone";
    EXPECT_EQ(Probe::currentTarget(g()), 1);
    EXPECT_EQ(stopwatchTime(), 0);
    ASSERT_TRUE(waitForAim());
    EXPECT_NEAR(Probe::aimAngle(g()), 0.25 * 2 * std::numbers::pi, 1e-9);
    // The dot at a quarter turn on the tree's figure: (sin π, sin π/2) × 120.
    EXPECT_NEAR(Probe::aimDot(g())->x(), 0, 1e-9);
    EXPECT_NEAR(Probe::aimDot(g())->y(), 120, 1e-9);
    // The crosshair sits on the tree, which the camera put at the screen's centre.
    const auto centre = framework::App::settings().screenDimensions->width / 2;
    EXPECT_NEAR(Probe::crosshair(g())->x(), centre, 1e-6);
}

TEST_F(TomahawkThrowPlay, ThePointsFollowTheTimeFromTheCrosshairToTheTap) {
    // The dot starts on the centre: a tap on the first frame of aiming scores the tree's maximum.
    platform::Random::Override angles([] { return 0.0; });
    playGame();
    ASSERT_TRUE(waitForAim());
    EXPECT_EQ(dotDistance(), 0);
    pressGame();
    EXPECT_LE(stopwatchTime(), 20);
    driver.stepUntil([&] { return Probe::currentTarget(g()) == 2; }, PLENTY);
    EXPECT_EQ(points(), 100);

    // On the skull, wait two seconds for the dot to come round again: half the maximum.
    ASSERT_TRUE(waitForAim());
    driver.step(120);
    EXPECT_LT(dotDistance(), 1);
    pressGame();
    EXPECT_NEAR(stopwatchTime(), 2000, 20);
    driver.stepUntil([&] { return Probe::currentTarget(g()) == 3; }, PLENTY);
    EXPECT_NEAR(points() - 100, 75, 1);
}

TEST_F(TomahawkThrowPlay, APlayerWhoTapsTheFactIconFindsTheFactAndThrowsWithTheNextTap) {
    playGame();
    ASSERT_TRUE(waitForAim());
    auto icon = factoid();
    ASSERT_TRUE(icon);
    ASSERT_TRUE(icon->visible());
    // The icon's layer takes no input of its own: the game tests the press against the icon's shape.
    auto finder = player(players::Players::FACT);
    ASSERT_TRUE(playUntil(
        *finder, [] { return framework::App::user()->hasFact(TomahawkThrowChallenge::ID); }, 2));
    EXPECT_TRUE(log.contains("NEW FACT FOUND!: tomahawkThrow"));
    EXPECT_FALSE(icon->visible());
    // That press threw nothing; the next one throws.
    EXPECT_TRUE(Probe::aiming(g()));
    EXPECT_EQ(tomahawkLabel(), "idle");
    throwWhen(true);
    driver.stepUntil([&] { return Probe::currentTarget(g()) == 2; }, PLENTY);
    for (int target = 2; target <= 4; ++target)
        playTarget(false);
    ASSERT_TRUE(runToResult(3000));
    EXPECT_EQ(overlayID(), ScreenID::FACT_DETAILS);
    EXPECT_NE(lastEnd().find("found_fact: true"), std::string::npos) << lastEnd();
}

TEST_F(TomahawkThrowPlay, WithTheFactHeldTheIconIsHiddenAndAPressOnItsPlaceThrows) {
    framework::App::user()->addFact(TomahawkThrowChallenge::ID, false);
    playGame();
    auto icon = factoid();
    ASSERT_TRUE(icon);
    EXPECT_FALSE(icon->visible());
    ASSERT_TRUE(waitForAim());
    const auto where = icon->localToGlobal({0, 0});
    driver.tapAt(where.x, where.y);
    EXPECT_FALSE(Probe::aiming(g()));
    EXPECT_TRUE(tomahawkLabel() == "throw_hit" || tomahawkLabel() == "throw_miss");
}

TEST_F(TomahawkThrowPlay, APauseWhileAimingStopsTheStopwatchAndTakesNoPresses) {
    playGame();
    ASSERT_TRUE(waitForAim());
    driver.step(30);
    ASSERT_TRUE(driver.tapOn(*host()->pauseButton()->view));
    ASSERT_TRUE(driver.stepUntil([&] { return host()->paused(); }, 30));
    EXPECT_EQ(overlayID(), ScreenID::PAUSE);
    const int atPause = stopwatchTime();
    EXPECT_TRUE(Probe::stopwatch(g()).paused());
    driver.step(180);
    EXPECT_EQ(stopwatchTime(), atPause);
    EXPECT_TRUE(Probe::aiming(g()));

    press(game::PlaceholderPause::RESUME);
    ASSERT_TRUE(driver.stepUntil([&] { return !host()->paused(); }, 10));
    EXPECT_FALSE(Probe::stopwatch(g()).paused());
    driver.step(30);
    // Only the half second of play after the pause is added, none of the three paused seconds.
    EXPECT_NEAR(stopwatchTime(), atPause + 500, 40);

    // Held by the host, the game takes no press.
    host()->setPaused(true);
    pressGame();
    EXPECT_TRUE(Probe::aiming(g()));
    host()->setPaused(false);
}

TEST_F(TomahawkThrowPlay, APauseDuringAnIntroOrAfterAThrowLeavesTheStopwatchStill) {
    playGame();
    ASSERT_TRUE(driver.stepUntil([&] { return tomahawkLabel() == "intro"; }, PLENTY));
    host()->setPaused(true);
    driver.step(2);
    host()->setPaused(false);
    EXPECT_TRUE(Probe::stopwatch(g()).paused());
    ASSERT_TRUE(driver.stepUntil([&] { return Probe::aiming(g()); }, PLENTY));
    EXPECT_EQ(stopwatchTime(), 0);
    driver.step(12);
    EXPECT_NEAR(stopwatchTime(), 200, 20);

    pressGame();
    const int thrownAt = stopwatchTime();
    host()->setPaused(true);
    driver.step(5);
    host()->setPaused(false);
    EXPECT_TRUE(Probe::stopwatch(g()).paused());
    driver.step(40);
    EXPECT_EQ(stopwatchTime(), thrownAt);
    // The next pan's end sets it to zero.
    ASSERT_TRUE(
        driver.stepUntil([&] { return Probe::currentTarget(g()) == 2 && !Probe::panning(g()); }, PLENTY));
    EXPECT_EQ(stopwatchTime(), 0);
}

TEST_F(TomahawkThrowPlay, AThrowPausedInFlightLandsInTheTargetItWasThrownAt) {
    platform::Random::Override angles([] { return 0.0; });
    playGame();
    ASSERT_TRUE(waitForAim());
    pressGame();
    const auto thrown = Probe::tomahawk(g());
    // While the game is held, the clip runs through its hit and outro, and the next pan begins.
    host()->setPaused(true);
    ASSERT_TRUE(driver.stepUntil([&] { return Probe::currentTarget(g()) == 2; }, PLENTY));
    host()->setPaused(false);
    ASSERT_TRUE(driver.stepUntil([&] { return thrown->parent() != Probe::foreground(g()).get(); }, PLENTY));
    EXPECT_EQ(thrown->parent()->name(), "targetBasic");
    EXPECT_EQ(thrown->x(), 0);
    EXPECT_EQ(thrown->y(), 0);
    EXPECT_EQ(points(), 100);
}

TEST_F(TomahawkThrowPlay, QuittingWhileATomahawkIsInTheAirLeavesNothingRunning) {
    playGame();
    ASSERT_TRUE(waitForAim());
    pressGame();
    // The clip's player and the flight are both under way when the player quits.
    ASSERT_TRUE(driver.tapOn(*host()->pauseButton()->view));
    ASSERT_TRUE(driver.stepUntil([&] { return overlayID() == ScreenID::PAUSE; }, 10));
    std::weak_ptr<TomahawkThrowChallenge> gone = running();
    press(game::PlaceholderPause::QUIT);
    ASSERT_TRUE(driver.stepUntil(
        [&] { return app->currentScreen() && app->currentScreen()->name() == "EraSelect"; }, 10));
    driver.step(200);
    EXPECT_TRUE(gone.expired());
    EXPECT_FALSE(Voriri::challengeResult());
}

// Broken art --------------------------------------------------------------------------------------

// A change to the generated art package (both definitions) and the one line it brings.
struct BrokenArtRow {
    const char* what;
    // Edits the package's text; `nullopt` takes the package away.
    std::optional<std::string> (*edit)(std::string art);
    const char* line;
};

std::optional<std::string> replaceFirst(std::string art, const std::string& from, const std::string& to) {
    const auto at = art.find(from);
    if (at == std::string::npos)
        return std::string();
    return art.replace(at, from.size(), to);
}

class TomahawkThrowBrokenArt : public TomahawkThrowTest, public testing::WithParamInterface<BrokenArtRow> {
protected:
    void SetUp() override {
        TomahawkThrowTest::SetUp();
        fs::copy(generatedApp() / "assets", broken.path() / "assets", fs::copy_options::recursive);
        for (const char* definition : {"sd", "hd"}) {
            const auto file = broken.path() / "assets" / definition / "challenges/TomahawkThrow.art";
            const auto art = GetParam().edit(readWholeFile(file));
            if (!art) {
                fs::remove(file);
                continue;
            }
            ASSERT_FALSE(art->empty()) << "the generated art has changed: " << GetParam().what;
            std::ofstream(file, std::ios::binary) << *art;
        }
        files.setFolder(platform::FileSystem::Root::Application, broken.path());
    }
    host_test::TempFolder broken;
};

TEST_P(TomahawkThrowBrokenArt, EndsTheRunFailedWithNothingAndOneLine) {
    openGame();
    press(game::PlaceholderGamePanel::PLAY);
    ASSERT_TRUE(runToResult(60));
    EXPECT_TRUE(log.contains(GetParam().line)) << testing::PrintToString(log.lines());
    EXPECT_EQ(log.count("[TomahawkThrowChallenge] missing '"), 1u) << testing::PrintToString(log.lines());
    const auto& result = Voriri::challengeResult();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->score, 0);
    EXPECT_EQ(result->unit, "Points");
    EXPECT_FALSE(result->passed);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TomahawkThrowBrokenArt,
    testing::Values(
        BrokenArtRow{"a target's name taken out",
                     [](std::string art) {
                         return replaceFirst(std::move(art), "\"name\": \"targetPot\"",
                                             "\"name\": \"somethingElse\"");
                     },
                     "[TomahawkThrowChallenge] missing 'foreground/targetPot'"},
        // The miss would play its ground hit for ever.
        BrokenArtRow{"the first tomahawk ending on its ground hit",
                     [](std::string art) {
                         return replaceFirst(std::move(art), "\"ground_hit\": 128", "\"ground_hit\": 150");
                     },
                     "[TomahawkThrowChallenge] missing 'foreground/tomahawk1:frame after ground_hit'"},
        BrokenArtRow{"no package", [](std::string) -> std::optional<std::string> { return std::nullopt; },
                     "[TomahawkThrowChallenge] missing 'challenges/TomahawkThrow'"}));

} // namespace
