// Whole runs of the archery game through the real challenge host, by scripted players.

#include "BowAndArrowTestSupport.h"

#include "platform/events/MouseEvent.h"

using namespace bow_test;
using game::ScreenID;
using game::Voriri;

namespace {

bool holds(const game::ChallengeAchievement& goal) {
    return framework::App::user()->hasAchievement(goal.id);
}

} // namespace

TEST_F(BowAndArrowTest, AnArcherWhoAimsWellHitsEveryTargetAndEarnsEveryGoal) {
    playGame();
    // Centre hits: 150 on the log, 200 on the hide, 250 on the pumpkin.
    const struct {
        double turn;
        int score;
    } shots[] = {{AIM_LOG, 150}, {AIM_HIDE, 350}, {AIM_PUMPKIN, 600}, {AIM_PUMPKIN, 850}};
    for (const auto& shot : shots) {
        shoot(shot.turn);
        EXPECT_EQ(score(), shot.score);
        awaitNextArrow();
    }
    EXPECT_EQ(Probe::targetLog(bow()).hits, 1);
    EXPECT_EQ(Probe::targetHide(bow()).hits, 1);
    EXPECT_EQ(Probe::targetPumpkin(bow()).hits, 2);
    EXPECT_TRUE(holds(BowAndArrowChallenge::GOAL_ALL_TARGETS));
    EXPECT_TRUE(holds(BowAndArrowChallenge::GOAL_SCORE1));
    EXPECT_TRUE(holds(BowAndArrowChallenge::GOAL_SCORE2));
    EXPECT_EQ(arrowsLeft(), 6);

    // The other six sail over everything; the game ends 1.2 s after the tenth lands.
    for (int i = 4; i < 10; ++i) {
        shoot(AIM_OVER);
        awaitNextArrow();
    }
    ASSERT_TRUE(Voriri::challengeResult());
    EXPECT_EQ(Voriri::challengeResult()->score, 850);
    EXPECT_EQ(Voriri::challengeResult()->unit, "Points");
    EXPECT_TRUE(Voriri::challengeResult()->passed);
    EXPECT_FALSE(Voriri::challengeResult()->timeScore);
    EXPECT_EQ(arrowsLeft(), 1);

    ASSERT_TRUE(runToResult(1200));
    // The fact was not found in play: the host records it at the end and shows its card.
    EXPECT_EQ(overlayID(), ScreenID::FACT_DETAILS);
    EXPECT_EQ(reported(), ", passed: true, new_achievements: 3, found_fact: false, freeplay: false}");
}

TEST_F(BowAndArrowTest, AnArcherWhoNeverPullsScoresNothingAndStillPasses) {
    playGame();
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(arrowsLeft(), 10 - i);
        shootWithoutPull();
        // The arrow drops at the archer's feet.
        EXPECT_LT(Probe::arrows(bow())[std::size_t(i)]->localToGlobal({0, 0}).x, archerPoint().x + 200);
        if (i < 9)
            awaitNextArrow();
    }
    // A press after the tenth landing ends the game at once.
    driver.step(61);
    driver.tapAt(700, 400);
    ASSERT_TRUE(Probe::ended(bow()));
    ASSERT_TRUE(Voriri::challengeResult());
    EXPECT_EQ(Voriri::challengeResult()->score, 0);
    EXPECT_TRUE(Voriri::challengeResult()->passed);

    // Presses after the end change nothing: no eleventh arrow, the board keeps its numbers. The
    // result overlay is already up here, so the presses and ticks go to the game itself, as they
    // would while a slower overlay loads.
    const auto at = archerPoint();
    for (int i = 0; i < 3; ++i) {
        for (const auto& where : {at, platform::Point{700, 400}}) {
            platform::MouseEvent press(platform::MouseEvent::MOUSE_DOWN, true, where.x, where.y);
            bow().dispatchEvent(press);
        }
        bow().tick(1.0 / 60);
    }
    EXPECT_EQ(Probe::currentArrow(bow()), BowAndArrowChallenge::ARROW_COUNT);
    EXPECT_EQ(arrowsLeft(), 1);
    EXPECT_EQ(score(), 0);
    EXPECT_EQ(log.count("CHALLENGE COMPLETE: "), 1u);

    ASSERT_TRUE(runToResult());
    EXPECT_EQ(overlayID(), ScreenID::FACT_DETAILS);
    for (const auto* goal : {&BowAndArrowChallenge::GOAL_ALL_TARGETS, &BowAndArrowChallenge::GOAL_SCORE1,
                             &BowAndArrowChallenge::GOAL_SCORE2})
        EXPECT_FALSE(holds(*goal)) << goal->id;
    EXPECT_EQ(reported(), ", passed: true, new_achievements: 0, found_fact: false, freeplay: false}");
}

TEST_F(BowAndArrowTest, AnArcherWhoHitsTheBoardFindsTheFact) {
    playGame();
    EXPECT_TRUE(Probe::dyk(bow())->visible());
    shoot(AIM_FACTOID);
    EXPECT_TRUE(framework::App::user()->hasFact(BowAndArrowChallenge::ID));
    EXPECT_TRUE(log.contains("NEW FACT FOUND!: bowAndArrow"));
    EXPECT_FALSE(Probe::dyk(bow())->visible());
    EXPECT_EQ(score(), 0);
    // The board does not count towards hitting every target.
    awaitNextArrow();
    for (double turn : {AIM_LOG, AIM_HIDE}) {
        shoot(turn);
        awaitNextArrow();
    }
    EXPECT_FALSE(holds(BowAndArrowChallenge::GOAL_ALL_TARGETS));
    // A second strike on the board gives nothing more.
    shoot(AIM_FACTOID);
    EXPECT_EQ(log.count("NEW FACT FOUND!"), 1u);
    awaitNextArrow();
    for (int i = 4; i < 10; ++i) {
        shootWithoutPull();
        awaitNextArrow();
    }
    ASSERT_TRUE(runToResult(1200));
    EXPECT_EQ(Voriri::challengeResult()->score, 350);
    EXPECT_TRUE(holds(BowAndArrowChallenge::GOAL_SCORE1));
    EXPECT_EQ(overlayID(), ScreenID::FACT_DETAILS);
    EXPECT_EQ(reported(), ", passed: true, new_achievements: 1, found_fact: true, freeplay: false}");
}

TEST_F(BowAndArrowTest, EndingWithAPressRightAfterAScoringHitStillJudgesTheScoreGoals) {
    playGame();
    for (int i = 0; i < 8; ++i) {
        shootWithoutPull();
        awaitNextArrow();
    }
    shoot(AIM_PUMPKIN);
    awaitNextArrow();
    shoot(AIM_PUMPKIN);
    // The second 250 is counted at once, while its points still fly to the board.
    EXPECT_EQ(score(), 500);
    waitForCamera();
    driver.tapAt(700, 400);
    ASSERT_TRUE(Probe::ended(bow()));
    EXPECT_EQ(Voriri::challengeResult()->score, 500);
    EXPECT_FALSE(holds(BowAndArrowChallenge::GOAL_SCORE1));
    // The goal is judged when the flight ends, after the game has closed.
    driver.step(60);
    EXPECT_TRUE(holds(BowAndArrowChallenge::GOAL_SCORE1));
    EXPECT_FALSE(holds(BowAndArrowChallenge::GOAL_SCORE2));
}

// A whole run by one of the library's players, from the first arrow to the result.
struct WholeRunRow {
    const char* name;
    int score;
    bool findsFact;
};

class BowAndArrowWholeRun : public BowAndArrowTest, public testing::WithParamInterface<WholeRunRow> {};

TEST_P(BowAndArrowWholeRun, TheArcherShootsAllTenArrowsAndTheRunPasses) {
    const auto& row = GetParam();
    playGame();
    // A press an arrow, and again when one came while the camera still settled.
    EXPECT_GE(playWith(row.name), BowAndArrowChallenge::ARROW_COUNT);
    ASSERT_TRUE(Voriri::challengeResult());
    EXPECT_EQ(Voriri::challengeResult()->score, row.score);
    EXPECT_TRUE(Voriri::challengeResult()->passed);
    EXPECT_NE(reported().find(row.findsFact ? "found_fact: true" : "found_fact: false"), std::string::npos)
        << reported();
}

INSTANTIATE_TEST_SUITE_P(Players, BowAndArrowWholeRun,
                         testing::Values(WholeRunRow{players::Players::PASS, 850, false},
                                         WholeRunRow{players::Players::FAIL, 0, false},
                                         WholeRunRow{players::Players::FACT, 350, true}),
                         [](const auto& info) { return std::string(info.param.name); });
