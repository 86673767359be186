/*
 * Plays whole races through the host with scripted players and checks how they end: a pass with
 * its time, a crash, a wait without limit, the fact, a pause and an exit. Players act one frame at
 * a time while the state is PLAYING; the end scenes are then stepped without input. Probe reads
 * the stopwatch, distances and sounds that the results are compared with.
 */
#include "HandCarTestSupport.h"

#include "game/screens/challenge/challenges/ui/ChallengeCountdown.h"
#include "platform/display/Stage.h"

#include <gmock/gmock.h>

using namespace handcar_test;
using testing::HasSubstr;

TEST_F(HandCarTest, ASweetSpotPlayerBoostsAndReachesTheStationWellUnderThirtySeconds) {
    playGame();
    auto game = running();
    ASSERT_TRUE(game);
    auto pass = player(players::Players::PASS);
    bool boostSeenAtFirst = false;
    int frames = 0;
    // The cap is 90 seconds at 60 frames a second, so a race that never ends fails the state check
    // below and doesn't hang.
    while (Voriri::state() == ChallengeState::PLAYING && frames < 90 * 60) {
        playFrame(*pass);
        ++frames;
        if (!boostSeenAtFirst && holds("rcc_g2"))
            boostSeenAtFirst = Probe::car(*game).boosting();
    }
    ASSERT_EQ(Voriri::state(), ChallengeState::PASSING);
    EXPECT_TRUE(boostSeenAtFirst);
    // Read before the end scene is stepped, so the score check below also shows that the scene
    // adds no time.
    const int ms = Probe::stopwatch(*game).time;
    EXPECT_LT(ms, 25000);
    EXPECT_TRUE(holds("rcc_g1"));
    EXPECT_TRUE(holds("rcc_g3"));
    int passing = 0;
    while (Voriri::state() == ChallengeState::PASSING && passing < 400) {
        driver.step();
        ++passing;
    }
    // The count is exact: a longer or shorter end scene fails, and one that never closes stops at
    // 400.
    EXPECT_EQ(passing, 101);
    ASSERT_TRUE(Voriri::challengeResult());
    // The score is in milliseconds although the unit reads SECONDS: a 24-second race scores 24000.
    EXPECT_EQ(Voriri::challengeResult()->score, ms);
    EXPECT_EQ(Voriri::challengeResult()->unit, "SECONDS");
    EXPECT_TRUE(Voriri::challengeResult()->passed);
    EXPECT_TRUE(Voriri::challengeResult()->timeScore);
}

TEST_F(HandCarTest, AYellowPlayerGetsNoBoostAndArrivesClearOfTheThirtyFiveSecondLine) {
    playGame();
    auto game = running();
    auto yellow = player("yellow");
    playWhilePlaying(*yellow, 120 * 60);
    ASSERT_EQ(Voriri::state(), ChallengeState::PASSING);
    const int ms = Probe::stopwatch(*game).time;
    EXPECT_FALSE(holds("rcc_g2"));
    EXPECT_FALSE(holds("rcc_g3"));
    // This seeded run arrives just after the line (35.1 s), so the 35 s goal is not earned.
    EXPECT_GT(ms, 35000);
    // The upper bound keeps the run close to the line, so the missing goal is tested near its
    // limit and not with a very slow race.
    EXPECT_LT(ms, 36000);
    EXPECT_FALSE(holds("rcc_g1"));
}

TEST_F(HandCarTest, APlayerWhoStopsOnceTheTrainShowsIsCaughtAndTheCrashEndsTheRunFailed) {
    playGame();
    auto game = running();
    auto caught = player(players::Players::FAIL);
    playWhilePlaying(*caught, 120 * 60);
    ASSERT_EQ(Voriri::state(), ChallengeState::FAILING);
    // Being caught means the train's distance has passed the car's.
    EXPECT_GT(Probe::trainDistance(*game), Probe::distance(*game));
    EXPECT_TRUE(log.contains("CHALLENGE COMPLETE: none"));
    int failing = 0;
    while (Voriri::state() == ChallengeState::FAILING && failing < 400) {
        driver.step();
        ++failing;
    }
    EXPECT_LE(failing, 201);
    ASSERT_TRUE(Voriri::challengeResult());
    // A failed race still reports itself as a timed result; its score is left unchecked.
    EXPECT_EQ(Voriri::challengeResult()->unit, "SECONDS");
    EXPECT_FALSE(Voriri::challengeResult()->passed);
    EXPECT_TRUE(Voriri::challengeResult()->timeScore);
    EXPECT_FALSE(holds("rcc_g1"));
}

class HandCarIdle : public HandCarTest {
public:
    void playIdle(const char* name) {
        playGame();
        auto game = running();
        ASSERT_TRUE(game);
        auto p = player(name);
        // 5400 frames are 90 seconds, as long as the cap on the sweet-spot race.
        for (int i = 0; i < 5400; ++i)
            playFrame(*p);
        EXPECT_EQ(Voriri::state(), ChallengeState::PLAYING);
        EXPECT_EQ(Probe::distance(*game), 0);
        EXPECT_FALSE(Probe::car(*game).view->parent() == nullptr);
        // The red player does tap, so a stopwatch at zero is required only of the one who never
        // does. The std::string makes this compare text, not pointers.
        if (std::string(name) == "still") {
            EXPECT_EQ(Probe::stopwatch(*game).time, 0);
        }
    }
};

TEST_F(HandCarIdle, ACarNeverPumpedWaitsWithoutLimit) {
    playIdle("still");
}

TEST_F(HandCarIdle, ACarTappedOnlyRedWaitsWithoutLimit) {
    playIdle("red");
}

TEST_F(HandCarTest, TheFactIsFoundByTappingTheSignAndTheSignNeverReturns) {
    playGame();
    auto game = running();
    ASSERT_TRUE(game);
    auto fact = player(players::Players::FACT);
    bool found = false;
    // The race goes on after the fact is found, so the sign is watched until the race ends or the
    // cap is reached.
    for (int i = 0; i < 90 * 60 && Voriri::state() == ChallengeState::PLAYING; ++i) {
        playFrame(*fact);
        if (!found && framework::App::user()->hasFact(HandCarChallenge::ID))
            found = true;
        if (found) {
            ASSERT_FALSE(Probe::factoid(*game).active) << "no sign once the fact is held";
        }
    }
    ASSERT_TRUE(found) << "the seeded run shows the sign";
    EXPECT_TRUE(log.contains("NEW FACT FOUND!: handCar"));
}

TEST_F(HandCarTest, APauseFreezesTheStopwatchAndStopsTheTrainLoopAndResumeTakesNoTapBehindTheCountdown) {
    playGame();
    auto game = running();
    ASSERT_TRUE(game);
    auto pass = player(players::Players::PASS);
    // Five seconds of play get the stopwatch started and the train's loop created, which the
    // checks below need.
    for (int i = 0; i < 5 * 60; ++i)
        playFrame(*pass);
    ASSERT_TRUE(Probe::timerStarted(*game));
    ASSERT_TRUE(Probe::trainLoop(*game));
    EXPECT_TRUE(Probe::trainLoop(*game)->sound()->isPlaying());

    framework::App::state().callOverlay(game::ScreenID::PAUSE);
    ASSERT_TRUE(
        driver.stepUntil([&] { return overlayID() == game::ScreenID::PAUSE && host()->paused(); }, 10));
    // Taken once the host reports itself paused, so the values must match exactly after two more
    // seconds of frames.
    const int ms = Probe::stopwatch(*game).time;
    const double distance = Probe::distance(*game);
    driver.step(120);
    EXPECT_EQ(Probe::stopwatch(*game).time, ms);
    EXPECT_EQ(Probe::distance(*game), distance);
    EXPECT_FALSE(Probe::trainLoop(*game)->sound()->isPlaying());

    // Resuming starts the countdown while the host stays paused, so the taps below land before
    // play restarts.
    press(game::PlaceholderPause::RESUME);
    ASSERT_TRUE(host()->countdown()->isStarted());
    const double speed = Probe::speed(*game);
    for (int i = 0; i < 3; ++i)
        driver.tapAt(driver.stage().stageWidth() / 2, driver.stage().stageHeight() * 0.45);
    EXPECT_EQ(Probe::speed(*game), speed);
    ASSERT_TRUE(driver.stepUntil([&] { return !host()->paused(); }, 300));
    EXPECT_TRUE(Probe::trainLoop(*game)->sound()->isPlaying());
    driver.step(30);
    // Shows that time runs again after the countdown, so the equal readings above came from the
    // pause.
    EXPECT_GT(Probe::stopwatch(*game).time, ms);
}

TEST_F(HandCarTest, LeavingMidRaceWithTheTrainLoudLeavesNothingRegistered) {
    // Counted before the game starts, as the baseline for the last check.
    const std::size_t frameListeners = driver.stage().listenerCount(platform::Event::ENTER_FRAME);
    playGame();
    // A weak pointer, because a shared one held here would keep the game alive and expired() could
    // never be true.
    std::weak_ptr<HandCarChallenge> game = running();
    auto caught = player(players::Players::FAIL);
    // The train closes in: its loop grows loud and the whistles sound.
    ASSERT_TRUE(playUntil(
        *caught, [&] { return Probe::trainLoop(*game.lock())->sound()->volume() > 0.7; }, 90 * 60));
    framework::App::state().callOverlay(game::ScreenID::PAUSE);
    ASSERT_TRUE(driver.stepUntil([&] { return overlayID() == game::ScreenID::PAUSE; }, 10));
    press(game::PlaceholderPause::QUIT);
    ASSERT_TRUE(driver.stepUntil(
        [&] { return app->currentScreen() && app->currentScreen()->name() == "EraSelect"; }, 10));
    // Expiry proves that no listener, timer or sound still owns the game after the screen has
    // changed.
    EXPECT_TRUE(game.expired());
    EXPECT_EQ(driver.stage().listenerCount(platform::Event::ENTER_FRAME), frameListeners);
}
