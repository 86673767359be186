// Scripted players through the real host on the headless driver, with a seeded random source: one who
// repeats every demonstration for ten turns and then taps wrong, one who taps wrong in the first
// turn, one who taps again after a wrong tap, and one who finds the fact in play.

#include "BlacksmithTestSupport.h"

#include "game/user/User.h"
#include "platform/core/Random.h"

using namespace blacksmith_test;
using game::ScreenID;
using game::Voriri;

namespace {

game::User& user() {
    return *framework::App::user();
}

} // namespace

TEST_F(BlacksmithTest, APlayerWhoRepeatsEverySequenceEarnsEachGoalOnItsTurnAndEndsWithTenTurns) {
    platform::Random::seed(35);
    playGame();
    bool repeated = false;
    // The turns after which each goal is first held.
    const std::vector<std::pair<int, const char*>> goals = {{Game::ACHV_SCORE1_TURNS, Game::ACHV_SCORE1},
                                                            {Game::ACHV_SCORE2_TURNS, Game::ACHV_SCORE2},
                                                            {Game::ACHV_SCORE3_TURNS, Game::ACHV_SCORE3}};
    for (int turn = 1; turn <= 10; ++turn) {
        repeatTurns(1);
        ASSERT_EQ(Probe::score(current()), turn);
        const auto& seq = Probe::sequence(current());
        for (std::size_t i = 1; i < seq.size(); ++i)
            repeated = repeated || seq[i] == seq[i - 1];
        for (const auto& [at, goal] : goals)
            EXPECT_EQ(user().hasAchievement(goal), turn >= at) << goal << " after turn " << turn;
    }
    EXPECT_TRUE(repeated) << "this seed's sequence has an item that follows itself";
    ASSERT_TRUE(untilWaiting());
    tapItem(wrongItem());
    ASSERT_TRUE(runToResult(400));
    const auto& result = Voriri::challengeResult();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->score, 10);
    EXPECT_EQ(result->unit, "TURNS");
    EXPECT_TRUE(result->passed) << "the scoreboard shows the run as an ordinary result";
    EXPECT_NE(lastEnd().find("new_achievements: 3"), std::string::npos) << lastEnd();
}

TEST_F(BlacksmithTest, AWrongFirstTapEndsWithNoTurnsUnderOopsAndTheGameCloses121TicksLater) {
    platform::Random::seed(7);
    playGame();
    ASSERT_TRUE(untilWaiting());
    tapItem(wrongItem());
    ASSERT_EQ(Voriri::state(), game::ChallengeState::FAILING);
    EXPECT_TRUE(log.contains("CHALLENGE COMPLETE: none")) << "the result is stored after the run fails";
    // The tap itself took two frames (the press, then the release), each with its tick.
    int ticks = 2;
    while (Voriri::state() == game::ChallengeState::FAILING && ticks < 300) {
        driver.step();
        ++ticks;
        if (ticks == 10) {
            EXPECT_EQ(Probe::panelText(current(), 0), "OOPS!!");
            EXPECT_EQ(Probe::panelText(current(), 1), "OOPS!!");
            EXPECT_DOUBLE_EQ(Probe::vignetteTarget(current()), 1);
            for (const char* id : Game::ITEMS)
                EXPECT_FALSE(Probe::item(current(), id).enabled()) << id;
        }
    }
    EXPECT_EQ(ticks, 121);
    ASSERT_TRUE(runToResult(400));
    ASSERT_TRUE(Voriri::challengeResult());
    EXPECT_EQ(Voriri::challengeResult()->score, 0);
    EXPECT_EQ(Voriri::challengeResult()->unit, "TURNS");
    EXPECT_TRUE(Voriri::challengeResult()->passed);
    EXPECT_FALSE(user().hasAchievement(Game::ACHV_SCORE1));
}

TEST_F(BlacksmithTest, ASecondTapAfterAWrongOneIsNotJudged) {
    platform::Random::seed(11);
    playGame();
    ASSERT_TRUE(untilWaiting());
    // One item long: the right tap after the wrong one would complete the turn if it were judged.
    const std::string right = Probe::sequence(current()).at(0);
    tapItem(wrongItem());
    tapItem(right);
    EXPECT_EQ(Probe::score(current()), 0);
    EXPECT_EQ(Probe::phase(current()), Phase::Failing);
    EXPECT_EQ(Probe::sequence(current()).size(), 1u) << "no new turn began";
    EXPECT_FALSE(Probe::listening(current()));
    ASSERT_TRUE(runToResult(400));
    EXPECT_EQ(Voriri::challengeResult()->score, 0);
}

TEST_F(BlacksmithTest, APressOnTheFactBadgeInPlayFindsTheFact) {
    playGame();
    ASSERT_FALSE(user().hasFact(Game::ID));
    ASSERT_TRUE(driver.tapOn(Probe::factoid(current())));
    driver.step(30);
    EXPECT_TRUE(user().hasFact(Game::ID));
    EXPECT_TRUE(log.contains("NEW FACT FOUND!: blacksmith"));
    ASSERT_TRUE(untilWaiting());
    tapItem(wrongItem());
    ASSERT_TRUE(runToResult(400));
    EXPECT_NE(lastEnd().find("found_fact: true"), std::string::npos) << lastEnd();
}
