// Scripted players through the real host: the panner who reaches every goal, one who does nothing,
// one who strokes only up and left, the fact nugget, the stored record, and a pause mid-pan.

#include "PanningGoldTestSupport.h"

#include "game/screens/gamepanel/BestScore.h"
#include "platform/events/MouseEvent.h"

using namespace gold_test;
using game::BestScore;
using game::ChallengeState;
using game::Voriri;

TEST_F(PanningGoldTest, ThePannerReachesEveryGoalAndEveryOunceGivesASecondBack) {
    playGame();
    auto held = running();
    players::PanningGoldPlayer panner{Panning::Gold};
    int frames = 0;
    int lastOunces = 0;
    double lastRemaining = Voriri::timeRemaining;
    // The clock starts full (the limit and its extra second): a bonus never fills it further.
    const double full = Voriri::timeLimit() + 1;
    int gifts = 0;
    ASSERT_TRUE(playUntil(
        panner,
        [&] {
            ++frames;
            // Each nugget's ounces come back as seconds, up to a full clock.
            if (const int gained = Probe::ounces(*held) - lastOunces; gained > 0) {
                EXPECT_NEAR(Voriri::timeRemaining, std::min(full, lastRemaining + gained) - 1.0 / 60, 0.05)
                    << "at " << Probe::ounces(*held) << " oz";
                ++gifts;
            }
            lastOunces = Probe::ounces(*held);
            lastRemaining = Voriri::timeRemaining;
            return Probe::ounces(*held) >= 50 && user().hasAchievement(PanningGoldChallenge::GOAL_MEGA);
        },
        WHOLE_RUN_FRAMES));
    EXPECT_GT(gifts, 5);
    for (const char* goal :
         {PanningGoldChallenge::GOAL_25, PanningGoldChallenge::GOAL_MEGA, PanningGoldChallenge::GOAL_50})
        EXPECT_TRUE(user().hasAchievement(goal)) << goal;
    ASSERT_TRUE(playUntil(
        panner, [&] { return ++frames, Voriri::state() == ChallengeState::TIMES_UP; }, WHOLE_RUN_FRAMES));
    // Far more play than the 19 s of a turn without gold: the ounces gave the time back.
    EXPECT_GT(frames, 60 * (19 + 20));
    const int ounces = Probe::ounces(*held);
    const auto& result = Voriri::challengeResult();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->score, ounces);
    EXPECT_EQ(result->unit, "OZ GOLD");
    EXPECT_TRUE(result->passed);
    EXPECT_FALSE(result->timeScore);
    ASSERT_TRUE(driver.stepUntil([&] { return atResult(); }, 400));
    EXPECT_EQ(record().get("score").asInt(-1), ounces);
    EXPECT_EQ(record().get("highscore").asInt(-1), ounces);
}

TEST_F(PanningGoldTest, APlayerWhoDoesNothingEndsAfterNineteenSecondsWithNoGoldAndTheOldBest) {
    user().saveChallengeData(PanningGoldChallenge::ID, platform::Value::object({{"highscore", 12}}));
    playGame();
    auto idle = player(players::Players::FAIL);
    int frames = 0;
    ASSERT_TRUE(playUntil(
        *idle, [&] { return ++frames, Voriri::state() == ChallengeState::TIMES_UP; }, WHOLE_RUN_FRAMES));
    EXPECT_NEAR(frames / 60.0, 19, 0.1);
    EXPECT_EQ(Voriri::challengeResult()->score, 0);
    EXPECT_EQ(Voriri::challengeResult()->unit, "OZ GOLD");
    EXPECT_TRUE(Voriri::challengeResult()->passed);
    // Closed 1.5 s of ticks after the time-up.
    driver.step(89);
    EXPECT_EQ(Voriri::state(), ChallengeState::TIMES_UP);
    driver.step(2);
    EXPECT_NE(Voriri::state(), ChallengeState::TIMES_UP);
    EXPECT_EQ(record().get("score").asInt(-1), 0);
    EXPECT_EQ(record().get("highscore").asInt(-1), 12);
}

TEST_F(PanningGoldTest, ABestThatIsNoNumberCountsAsNone) {
    user().saveChallengeData(PanningGoldChallenge::ID, platform::Value::object({{"highscore", "lots"}}));
    playGame();
    auto idle = player(players::Players::FAIL);
    ASSERT_TRUE(playUntil(
        *idle, [&] { return atResult(); }, WHOLE_RUN_FRAMES));
    EXPECT_EQ(record().get("score").asInt(-1), 0);
    EXPECT_EQ(record().get("highscore").asInt(-1), 0);
}

TEST_F(PanningGoldTest, StrokesOnlyLeftOrUpWashNothing) {
    playGame();
    auto held = running();
    auto stroker = player("leftup");
    double leftmost = 0;
    bool heldPan = false;
    // Up to time-up, which drops the pan: its way back to rest is a move down and right.
    ASSERT_TRUE(playUntil(
        *stroker,
        [&] {
            if (Voriri::state() != ChallengeState::PLAYING)
                return true;
            EXPECT_EQ(Probe::pannedCount(*held), 0);
            for (const auto& n : Probe::nuggets(*held))
                EXPECT_FALSE(n->pickable);
            leftmost = std::min(leftmost, Probe::pan(*held)->x());
            heldPan = heldPan || Probe::panning(*held);
            return false;
        },
        WHOLE_RUN_FRAMES));
    EXPECT_TRUE(heldPan);
    // The pan went a long way, fast.
    EXPECT_LT(leftmost, -300);
}

TEST_F(PanningGoldTest, TheFactNuggetTappedRecordsTheFactWhenItsAnimationEndsEvenIfADipFollows) {
    playGame();
    auto held = running();
    auto finder = player(players::Players::FACT);
    ASSERT_TRUE(playUntil(
        *finder, [&] { return Probe::factoid(*held)->collected; }, WHOLE_RUN_FRAMES));
    EXPECT_FALSE(user().hasFact(PanningGoldChallenge::ID));
    // Dips right after the tap: the nugget keeps flying off and the fact comes at its end.
    for (int i = 0; i < 10; ++i)
        Probe::dip(*held);
    driver.step(15);
    EXPECT_TRUE(user().hasFact(PanningGoldChallenge::ID));
}

TEST_F(PanningGoldTest, APauseDropsThePanAndItsReleaseDoesNothingResumingNeedsANewPress) {
    playGame();
    auto held = running();
    const double cx = driver.stage().stageWidth() / 2.0, cy = driver.stage().stageHeight() / 2.0;
    pointer.press(cx, cy);
    driver.step();
    ASSERT_TRUE(Probe::panning(*held));
    held->setPaused(true);
    EXPECT_FALSE(Probe::panning(*held));
    ASSERT_TRUE(Probe::panLoop(*held));
    EXPECT_FALSE(Probe::panLoop(*held)->sound()->isPlaying());
    pointer.move(cx + 100, cy + 100);
    pointer.release(cx + 100, cy + 100);
    driver.step();
    pointer.press(cx, cy);
    driver.step();
    EXPECT_FALSE(Probe::panning(*held));
    pointer.letGo();
    driver.step();
    held->setPaused(false);
    pointer.press(cx, cy);
    driver.step();
    EXPECT_TRUE(Probe::panning(*held));
}

TEST_F(PanningGoldTest, DisposingMidGameLeavesNothingListening) {
    playGame();
    auto held = running();
    pointer.press(driver.stage().stageWidth() / 2.0, driver.stage().stageHeight() / 2.0);
    driver.step();
    held->dispose();
    EXPECT_FALSE(driver.stage().hasEventListener(platform::MouseEvent::MOUSE_UP));
    EXPECT_FALSE(Probe::scene(*held)->hasEventListener(platform::MouseEvent::MOUSE_DOWN));
}

TEST_F(PanningGoldTest, ATurnAboveTheBestStoredBeforeItIsANewBestOnTheScoreboardAndTheRecordKeepsBothFields) {
    user().saveChallengeData(PanningGoldChallenge::ID,
                             platform::Value::object({{"score", 3}, {"highscore", 5}}));
    playGame();
    auto held = running();
    auto panner = player(players::Players::PASS);
    ASSERT_TRUE(playUntil(
        *panner, [&] { return Voriri::state() == ChallengeState::TIMES_UP; }, WHOLE_RUN_FRAMES));
    ASSERT_TRUE(driver.stepUntil([&] { return Voriri::state() == ChallengeState::CLOSING; }, 120));
    const int ounces = Probe::ounces(*held);
    ASSERT_GT(ounces, 5);
    // The game has written its own best; the board still judges against the one from before the turn.
    EXPECT_EQ(record().get("highscore").asInt(-1), ounces);
    EXPECT_EQ(BestScore::read(Voriri::highscoreAtStart), 5);
    EXPECT_TRUE(BestScore::isNewBest(*Voriri::challengeResult(), BestScore::read(Voriri::highscoreAtStart)));
    // The board's own write of the best keeps the turn's score.
    const auto merged = BestScore::merged(record(), ounces);
    EXPECT_EQ(merged.get("score").asInt(-1), ounces);
    EXPECT_EQ(merged.get("highscore").asInt(-1), ounces);
}

TEST_F(PanningGoldTest, PausingUnderTheOverlayStopsThePanLoopAndResumingComesBehindTheCountdown) {
    playGame();
    auto held = running();
    ASSERT_TRUE(Probe::panLoop(*held));
    ASSERT_TRUE(driver.tapOn(*host()->pauseButton()->view));
    ASSERT_TRUE(driver.stepUntil([&] { return overlayID() == game::ScreenID::PAUSE; }, 30));
    EXPECT_TRUE(held->paused());
    EXPECT_FALSE(Probe::panLoop(*held)->sound()->isPlaying());
    EXPECT_FALSE(Probe::scene(*held)->hasEventListener(platform::MouseEvent::MOUSE_DOWN)) << "no grab";
    const double remaining = Voriri::timeRemaining;
    driver.step(60);
    EXPECT_EQ(Voriri::timeRemaining, remaining);

    press(game::PlaceholderPause::RESUME);
    ASSERT_TRUE(driver.stepUntil([&] { return !host()->paused(); }, 400)) << "behind the countdown";
    EXPECT_TRUE(Probe::panLoop(*held)->sound()->isPlaying());
    pointer.press(driver.stage().stageWidth() / 2.0, driver.stage().stageHeight() / 2.0);
    driver.step();
    EXPECT_TRUE(Probe::panning(*held));
}
