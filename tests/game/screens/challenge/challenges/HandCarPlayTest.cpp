#include "HandCarTestSupport.h"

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
    while (Voriri::state() == ChallengeState::PLAYING && frames < 90 * 60) {
        playFrame(*pass);
        ++frames;
        if (!boostSeenAtFirst && holds("rcc_g2"))
            boostSeenAtFirst = Probe::car(*game).boosting();
    }
    ASSERT_EQ(Voriri::state(), ChallengeState::PASSING);
    EXPECT_TRUE(boostSeenAtFirst);
    const int ms = Probe::stopwatch(*game).time;
    EXPECT_LT(ms, 25000);
    EXPECT_TRUE(holds("rcc_g1"));
    EXPECT_TRUE(holds("rcc_g3"));
    int passing = 0;
    while (Voriri::state() == ChallengeState::PASSING && passing < 400) {
        driver.step();
        ++passing;
    }
    EXPECT_EQ(passing, 101);
    ASSERT_TRUE(Voriri::challengeResult());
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
    EXPECT_LT(ms, 36000);
    EXPECT_FALSE(holds("rcc_g1"));
}

TEST_F(HandCarTest, APlayerWhoStopsOnceTheTrainShowsIsCaughtAndTheCrashEndsTheRunFailed) {
    playGame();
    auto game = running();
    auto caught = player(players::Players::FAIL);
    playWhilePlaying(*caught, 120 * 60);
    ASSERT_EQ(Voriri::state(), ChallengeState::FAILING);
    EXPECT_GT(Probe::trainDistance(*game), Probe::distance(*game));
    EXPECT_TRUE(log.contains("CHALLENGE COMPLETE: none"));
    int failing = 0;
    while (Voriri::state() == ChallengeState::FAILING && failing < 400) {
        driver.step();
        ++failing;
    }
    EXPECT_LE(failing, 201);
    ASSERT_TRUE(Voriri::challengeResult());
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
        for (int i = 0; i < 5400; ++i)
            playFrame(*p);
        EXPECT_EQ(Voriri::state(), ChallengeState::PLAYING);
        EXPECT_EQ(Probe::distance(*game), 0);
        EXPECT_FALSE(Probe::car(*game).view->parent() == nullptr);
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
