// Scripted players through the real host: one bowl, five bowls, a run left alone until its clock
// ends, the fact found by its icon, and a bowl finished by the stone's spring after the clock.

#include "GrindTheCornTestSupport.h"

using namespace grind_test;
using game::ChallengeState;
using game::GrindTheCornPayoff;
using game::Voriri;

TEST_F(GrindTheCornTest, OneBowlPassesWithOneCornCake) {
    playGame();
    playBowl();
    EXPECT_EQ(Probe::score(corn()).points_basic(), 1);
    EXPECT_TRUE(user().hasAchievement(GrindTheCornChallenge::GOAL_1));

    auto held = running();
    ASSERT_TRUE(runToResult(WHOLE_RUN_FRAMES));
    const auto& result = Voriri::challengeResult();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->score, 1);
    EXPECT_EQ(result->unit, GrindTheCornChallenge::UNIT);
    EXPECT_TRUE(result->passed);
    EXPECT_FALSE(result->timeScore);
    EXPECT_EQ(Probe::payoff(*held).state(), GrindTheCornPayoff::STATE_PASS);
    EXPECT_EQ(Probe::payoff(*held).tray()->currentFrame(), GrindTheCornPayoff::TRAY_PASS_FRAME);
    EXPECT_FALSE(user().hasAchievement(GrindTheCornChallenge::GOAL_2));
    // A first run records the fact at its end, found or not.
    EXPECT_EQ(overlayID(), game::ScreenID::FACT_DETAILS);
}

TEST_F(GrindTheCornTest, FiveBowlsEarnEveryBowlGoalTestedAfterEachBowl) {
    playGame();
    for (int bowl = 1; bowl <= 5; ++bowl) {
        playBowl();
        ASSERT_EQ(Probe::groundCornCount(corn()), bowl);
        EXPECT_EQ(user().hasAchievement(GrindTheCornChallenge::GOAL_2), bowl >= 3) << bowl;
        EXPECT_EQ(user().hasAchievement(GrindTheCornChallenge::GOAL_3), bowl >= 5) << bowl;
    }
    ASSERT_TRUE(runToResult(WHOLE_RUN_FRAMES));
    EXPECT_EQ(Voriri::challengeResult()->score, 5);
    EXPECT_TRUE(Voriri::challengeResult()->passed);
    for (const char* goal :
         {GrindTheCornChallenge::GOAL_1, GrindTheCornChallenge::GOAL_2, GrindTheCornChallenge::GOAL_3})
        EXPECT_TRUE(user().hasAchievement(goal)) << goal;
    EXPECT_NE(lastEnd().find("new_achievements: 3"), std::string::npos) << lastEnd();
}

TEST_F(GrindTheCornTest, TheLibrarysPassPlayerGrindsBowlAfterBowlUntilTheTimeRunsOut) {
    playGame();
    EXPECT_GT(playWith(players::Players::PASS, WHOLE_RUN_FRAMES), 0);
    ASSERT_TRUE(Voriri::challengeResult());
    EXPECT_TRUE(Voriri::challengeResult()->passed);
    EXPECT_GE(Voriri::challengeResult()->score, GrindTheCornChallenge::GOAL_3_BOWLS);
}

TEST_F(GrindTheCornTest, APlayerWhoDoesNothingFailsWithNoCornCakes) {
    playGame();
    auto held = running();
    auto idle = player(players::Players::FAIL);
    // The end scene opens on the 121st tick of the end and closes the game 180 ticks later.
    ASSERT_TRUE(playUntil(
        *idle, [&] { return Voriri::state() == ChallengeState::FAILING; }, WHOLE_RUN_FRAMES));
    EXPECT_TRUE(Probe::challengeTimer(*held).timesUp());
    driver.step(119);
    EXPECT_FALSE(Probe::payoff(*held).isOpen);
    driver.step(1);
    EXPECT_TRUE(Probe::payoff(*held).isOpen);
    EXPECT_EQ(Probe::payoff(*held).parent(), held.get());
    EXPECT_EQ(held->numChildren(), 1u);
    ASSERT_TRUE(runToResult(400));

    const auto& result = Voriri::challengeResult();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->score, 0);
    EXPECT_EQ(result->unit, "CORN CAKES");
    EXPECT_FALSE(result->passed);
    EXPECT_EQ(Probe::payoff(*held).state(), GrindTheCornPayoff::STATE_FAIL);
    EXPECT_EQ(Probe::payoff(*held).tray()->currentFrame(), GrindTheCornPayoff::TRAY_FAIL_FRAME);
    EXPECT_FALSE(user().hasAchievement(GrindTheCornChallenge::GOAL_1));
}

TEST_F(GrindTheCornTest, TheFactIsFoundByTappingTheIconByTheTeepees) {
    playGame();
    auto icon = Probe::scene(corn())->findByPath("teepees_front/factoid");
    ASSERT_TRUE(icon);
    auto finder = player(players::Players::FACT);
    ASSERT_TRUE(playUntil(
        *finder, [&] { return user().hasFact(GrindTheCornChallenge::ID); }, 61));
    EXPECT_TRUE(Voriri::newFactFound);
    ASSERT_TRUE(runToResult(WHOLE_RUN_FRAMES));
    const auto end = tracker->timed().back();
    EXPECT_NE(end.find("found_fact: true"), std::string::npos) << end;
}

TEST_F(GrindTheCornTest, ABowlFinishedAfterTheClockStillCountsButNotInTheResult) {
    playGame();
    auto held = running();
    auto& g = *held;
    shearCob();
    waitForBowl();
    takeStone();
    // Rub to near the end of the bowl, then wait at one end of the stone's range.
    farmer.holdAt(std::nullopt);
    playUntil(
        farmer, [&] { return Probe::grindCount(g) >= 80; }, 600);
    holdPestleAt(70);
    // Small moves within the range (1 grind each way) bring the bowl to 98 or 99 grinds.
    while (Probe::grindCount(g) < 98) {
        holdPestleAt(20);
        if (Probe::grindCount(g) < 98)
            holdPestleAt(70);
    }
    // Where the stone rests decides how many grinds its spring back gives: 2 from the end, 1 from 40.
    if (Probe::grindCount(g) == 99)
        holdPestleAt(40);
    else
        holdPestleAt(70);
    ASSERT_GE(Probe::grindCount(g), 98);
    ASSERT_EQ(Probe::groundCornCount(g), 0);

    Voriri::timeElapsed = Voriri::timeLimit() + 1;
    driver.step();
    // The clock has ended with no bowl: the result is a fail, yet the stone springs back and the
    // bowl is finished, scored and rewarded.
    EXPECT_EQ(Voriri::challengeResult()->score, 0);
    EXPECT_FALSE(Voriri::challengeResult()->passed);
    EXPECT_FALSE(Probe::drggingPestle(g));
    ASSERT_TRUE(driver.stepUntil([&] { return Probe::groundCornCount(g) == 1; }, 10));
    EXPECT_EQ(Probe::mode(g), GrindTheCornMode::SHEARING);
    EXPECT_EQ(Probe::score(g).points_basic(), 1);
    EXPECT_TRUE(user().hasAchievement(GrindTheCornChallenge::GOAL_1));
    letGo();
    ASSERT_TRUE(runToResult(WHOLE_RUN_FRAMES));
    EXPECT_EQ(Voriri::challengeResult()->score, 0);
    EXPECT_EQ(Probe::payoff(g).state(), GrindTheCornPayoff::STATE_FAIL);
}
