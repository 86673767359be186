/*
 * Plays whole runs through the real host, with a scripted player acting on each frame, and follows
 * them to a result, through a pause or out by an early exit. Frames are counted at 60 a second,
 * and the loops carry a frame limit so that a run that never ends fails instead of hanging.
 * Outcomes are read from Voriri, the user's goals and facts, and the log; the inner state comes
 * from the probe.
 */
#include "SawTheLogTestSupport.h"

#include "game/screens/challenge/ChallengeEvent.h"
#include "game/screens/challenge/challenges/ui/ChallengeCountdown.h"
#include "platform/display/Stage.h"

#include <gmock/gmock.h>

#include <map>
#include <optional>

using namespace saw_test;
using game::PlaceholderPause;
using game::ScreenID;
using testing::HasSubstr;

namespace {

// In the sweet-spot run below these are earned at three logs, at seven logs and at the second
// super cut, in this order.
constexpr const char* GOALS[] = {"stl_g1", "stl_g2", "stl_g4"};

} // namespace

TEST_F(SawTheLogTest, ASweetSpotPlayerMakesSuperCutsEarnsEveryGoalAndTheClockEndsTheRun) {
    playGame();
    auto game = running();
    ASSERT_TRUE(game);
    auto pass = player(players::Players::PASS);
    // What stands between a counted tap and the tick after it.
    std::optional<double> speedAtTap;
    // Reads the speed after the game has judged the tap but before the frame's tick. That state is
    // gone when playFrame returns, because the tick that cuts the log through has halved the speed
    // by then.
    game->addEventListener(
        platform::MouseEvent::MOUSE_DOWN, [&](platform::Event&) { speedAtTap = Probe::speed(*game); }, this);
    std::map<std::string, int> logsAtGoal;
    std::map<std::string, int> superCutsAtGoal;
    int superCutTicks = 0;
    int frames = 0;
    while (Voriri::state() == ChallengeState::PLAYING && frames < 120 * 60) {
        const int superCuts = Probe::superCuts(*game);
        const int logs = Probe::logsCut(*game);
        // Cleared on each frame, so that the speed of an older tap cannot stand in for the one
        // that made the super cut.
        speedAtTap.reset();
        playFrame(*pass);
        ++frames;
        if (Probe::superCuts(*game) > superCuts) {
            ++superCutTicks;
            // The super cut leaves the saw at full speed; the tick right after cuts the log and halves it.
            ASSERT_TRUE(speedAtTap);
            EXPECT_DOUBLE_EQ(*speedAtTap, SawTheLogChallenge::MAX_SPEED);
            EXPECT_EQ(Probe::logsCut(*game), logs + 1);
            EXPECT_DOUBLE_EQ(Probe::speed(*game), SawTheLogChallenge::MAX_SPEED / 2);
        }
        for (const char* goal : GOALS)
            if (holds(goal) && !logsAtGoal.contains(goal)) {
                // Only the first frame with the goal held is recorded, so the counts are those at
                // which it was earned.
                logsAtGoal[goal] = Probe::logsCut(*game);
                superCutsAtGoal[goal] = Probe::superCuts(*game);
            }
    }
    // The listener captures locals by reference and has to go before they do.
    game->removeEventListenersOf(this);
    ASSERT_EQ(Voriri::state(), ChallengeState::TIMES_UP);
    EXPECT_GE(superCutTicks, 2);
    EXPECT_EQ(superCutsAtGoal["stl_g4"], 2);
    EXPECT_EQ(logsAtGoal["stl_g1"], 3);
    EXPECT_EQ(logsAtGoal["stl_g2"], 7);
    // The player stopped at seven logs and the clock ran out.
    EXPECT_GE(Probe::logsCut(*game), 7);
    EXPECT_TRUE(Probe::timer(*game).timesUp());
    ASSERT_TRUE(Voriri::challengeResult());
    EXPECT_EQ(Voriri::challengeResult()->score, Probe::logsCut(*game));
    EXPECT_EQ(Voriri::challengeResult()->unit, "LOGS");
    EXPECT_TRUE(Voriri::challengeResult()->passed);
    EXPECT_TRUE(log.contains("CHALLENGE COMPLETE"));

    // The sawyers settle for two seconds of tick time, then the game closes.
    int settle = 0;
    while (Voriri::state() == ChallengeState::TIMES_UP && settle < 400) {
        driver.step();
        ++settle;
    }
    EXPECT_NEAR(settle, 2 * 60, 1);
    ASSERT_TRUE(runToResult(800));
    EXPECT_THAT(lastEnd(), HasSubstr("passed: true, new_achievements: 3"));
}

TEST_F(SawTheLogTest, ASweetSpotPlayerWhoNeverStopsStillPlaysAfterAMinute) {
    playGame();
    auto endless = player("endless");
    for (int i = 0; i < 3600; ++i)
        playFrame(*endless);
    ASSERT_TRUE(running());
    EXPECT_EQ(Voriri::state(), ChallengeState::PLAYING);
    // Each log gave five seconds back.
    EXPECT_GT(Probe::logsCut(current()), 8);
}

TEST_F(SawTheLogTest, APlayerWhoNeverTapsRunsOutOfTimeWithNoLogAndNoGoal) {
    const int pan = playPastPan();
    EXPECT_NEAR(pan, 99, 1);
    auto game = running();
    auto idle = player(players::Players::FAIL);
    int frames = 0;
    while (Voriri::state() == ChallengeState::PLAYING && frames < 40 * 60) {
        playFrame(*idle);
        ++frames;
    }
    // The clock runs its limit and one second more.
    EXPECT_NEAR(frames, 21 * 60, 2);
    ASSERT_TRUE(Voriri::challengeResult());
    EXPECT_EQ(Voriri::challengeResult()->score, 0);
    EXPECT_EQ(Voriri::challengeResult()->unit, "LOGS");
    // Time running out counts as a pass even with no log cut; what an idle player misses is the
    // goals.
    EXPECT_TRUE(Voriri::challengeResult()->passed);
    EXPECT_FALSE(Probe::sawing(*game));
    ASSERT_TRUE(runToResult(800));
    EXPECT_THAT(lastEnd(), HasSubstr("passed: true, new_achievements: 0"));
    for (const char* goal : GOALS)
        EXPECT_FALSE(holds(goal)) << goal;
}

TEST_F(SawTheLogTest, APlayerWhoTapsOnlyRedNeverStartsTheSawAndEachTapIsAMiss) {
    playPastPan();
    auto game = running();
    ASSERT_TRUE(game);
    auto red = player("red");
    PlayWatch miss(Probe::missSound(*game));
    int taps = 0;
    std::size_t buzzes = vibrations();
    game->addEventListener(
        platform::MouseEvent::MOUSE_DOWN,
        [&](platform::Event&) {
            ++taps;
            // The watch tells plays apart by channel, so it has to look at each tap; looking later
            // would merge several misses into one.
            miss.look();
            EXPECT_EQ(miss.plays(), static_cast<std::size_t>(taps));
            EXPECT_DOUBLE_EQ(Probe::errorFlash(*game).alpha(), 1);
            EXPECT_TRUE(Probe::errorFlash(*game).visible());
            EXPECT_EQ(vibrations(), ++buzzes);
        },
        this);
    for (int i = 0; i < 15 * 60; ++i) {
        playFrame(*red);
        ASSERT_FALSE(Probe::sawing(*game));
    }
    game->removeEventListenersOf(this);
    EXPECT_GT(taps, 5);
    EXPECT_EQ(Probe::logsCut(*game), 0);
    // A red tap slows a faster needle, 10 to 8 in the rules test, but this needle is at its start
    // speed already and repeated misses do not take it lower.
    EXPECT_EQ(Probe::meter(*game).speed, game::SawMeter::NEEDLE_START_SPEED);
    const auto last = platform::CallRecord::of("vibration").back();
    EXPECT_EQ(last.args.at(0).asNumber(), 10);
}

TEST_F(SawTheLogTest, TheFactIsFoundByCuttingThroughALogThatShowsItsBadge) {
    playGame();
    auto game = running();
    ASSERT_TRUE(game);
    auto fact = player(players::Players::FACT);
    std::optional<int> foundAt;
    bool badgeOnUnderSaw = false;
    for (int i = 0; i < 120 * 60 && Voriri::state() == ChallengeState::PLAYING; ++i) {
        // currentLog is the log that is not under the saw, so the index is that of the other one:
        // 1 when currentLog is log 0, otherwise 0.
        const auto under = Probe::currentLog(*game) == Probe::log(*game, 0) ? 1 : 0;
        // Read before the frame is played, because the cut that brings the fact also takes the
        // badge away.
        const bool badge = Probe::badgeShown(*game, under);
        // The first log under the saw never carries the badge.
        if (Probe::logsCut(*game) == 0) {
            EXPECT_FALSE(badge);
        }
        playFrame(*fact);
        if (!foundAt && framework::App::user()->hasFact(SawTheLogChallenge::ID)) {
            foundAt = Probe::logsCut(*game);
            badgeOnUnderSaw = badge;
        }
        if (foundAt) {
            for (int l = 0; l < 2; ++l)
                ASSERT_FALSE(Probe::badgeShown(*game, l)) << "no badge once the fact is held";
        }
    }
    ASSERT_TRUE(foundAt) << "the seeded run shows a badge";
    // The count is taken after the cut, and the first log has no badge, so the second log is the
    // earliest that can bring the fact.
    EXPECT_GE(*foundAt, 2);
    EXPECT_TRUE(badgeOnUnderSaw);
    EXPECT_TRUE(log.contains("NEW FACT FOUND!: sawLog"));
}

TEST_F(SawTheLogTest, APauseHoldsThePlayDimsTheSoundsAndPlayResumesBehindTheCountdown) {
    playGame();
    auto game = running();
    ASSERT_TRUE(game);
    auto endless = player("endless");
    for (int i = 0; i < 6 * 60; ++i)
        playFrame(*endless);
    ASSERT_TRUE(Probe::sawing(*game));

    framework::App::state().callOverlay(ScreenID::PAUSE);
    ASSERT_TRUE(driver.stepUntil([&] { return overlayID() == ScreenID::PAUSE && host()->paused(); }, 10));
    const double sawX = Probe::saw(*game).x();
    const double needleX = Probe::meter(*game).needle->x();
    const double clock = Voriri::timeRemaining;
    const double tapTimer = Probe::tapTimer(*game);
    // Two seconds of frames pass under the overlay. The tap timer has to hold as well, or the saw
    // would stop for want of a tap that the pause made impossible.
    driver.step(120);
    EXPECT_EQ(Probe::saw(*game).x(), sawX);
    EXPECT_EQ(Probe::meter(*game).needle->x(), needleX);
    EXPECT_EQ(Voriri::timeRemaining, clock);
    EXPECT_EQ(Probe::tapTimer(*game), tapTimer);
    ASSERT_TRUE(Probe::theme(*game) && Probe::ambience(*game));
    EXPECT_DOUBLE_EQ(Probe::theme(*game)->sound()->volume(), SawTheLogChallenge::THEME_PAUSED_LEVEL);
    EXPECT_DOUBLE_EQ(Probe::ambience(*game)->sound()->volume(),
                     game::AbstractChallenge::AMBIENCE_PAUSED_LEVEL);

    press(PlaceholderPause::RESUME);
    ASSERT_TRUE(host()->countdown()->isStarted());
    // Behind the countdown no tap is judged, wherever the needle stands.
    Probe::enableMeter(*game);
    const int streak = Probe::streak(*game);
    const double speed = Probe::speed(*game);
    for (int i = 0; i < 3; ++i)
        driver.tapAt(driver.stage().stageWidth() / 2, driver.stage().stageHeight() * 0.4);
    EXPECT_TRUE(Probe::meterEnabled(*game));
    EXPECT_EQ(Probe::streak(*game), streak);
    EXPECT_EQ(Probe::speed(*game), speed);
    EXPECT_EQ(Probe::meter(*game).needle->x(), needleX);
    ASSERT_TRUE(driver.stepUntil([&] { return !host()->paused(); }, 300));
    driver.step(60);
    EXPECT_NE(Probe::meter(*game).needle->x(), needleX);
    EXPECT_LT(Voriri::timeRemaining, clock);
    EXPECT_DOUBLE_EQ(Probe::theme(*game)->sound()->volume(), 1);
}

TEST_F(SawTheLogTest, LeavingDuringASuperCutBoostLeavesNothingRegistered) {
    const std::size_t frameListeners = driver.stage().listenerCount(platform::Event::ENTER_FRAME);
    playGame();
    // A shared pointer held here would keep the game alive, and expired() could not come true.
    std::weak_ptr<SawTheLogChallenge> game = running();
    auto endless = player("endless");
    ASSERT_TRUE(playUntil(
        *endless, [&] { return Probe::superMeter(*game.lock()).boosting(); }, 60 * 60));
    // The gauge's view is held on its own so that its listeners can still be counted after the
    // game is gone. The count above zero shows that the boost had registered something to remove.
    const auto gauge = Probe::superMeter(*game.lock()).view;
    ASSERT_GT(gauge->listenerCount(platform::Event::ENTER_FRAME), 0u);

    framework::App::state().callOverlay(ScreenID::PAUSE);
    ASSERT_TRUE(driver.stepUntil([&] { return overlayID() == ScreenID::PAUSE; }, 10));
    press(PlaceholderPause::QUIT);
    ASSERT_TRUE(driver.stepUntil(
        [&] { return app->currentScreen() && app->currentScreen()->name() == "EraSelect"; }, 10));
    EXPECT_TRUE(game.expired());
    EXPECT_EQ(gauge->listenerCount(platform::Event::ENTER_FRAME), 0u);
    EXPECT_EQ(driver.stage().listenerCount(platform::Event::ENTER_FRAME), frameListeners);
    EXPECT_EQ(Voriri::dispatch().listenerCount(game::ChallengeEvent::TIMER_COMPLETE), 0u);
    // A tap and half a second of frames after the exit would run any handler left behind.
    driver.tapAt(640, 300);
    driver.step(30);
}
