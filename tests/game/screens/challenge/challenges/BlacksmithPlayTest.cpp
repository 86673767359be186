// Scripted players through the real host on the headless driver, with a seeded random source: the
// library's players who repeat every demonstration for ten turns and then tap wrong ("pass"), tap
// wrong in the first turn ("fail") and find the fact in play ("fact"); and taps again after a wrong
// one.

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
    auto repeater = player(players::Players::PASS);
    int turns = 0;
    for (int frame = 0; frame < 60 * 200 && !atResult(); ++frame) {
        playFrame(*repeater);
        auto g = running();
        if (!g || Probe::score(*g) == turns)
            continue;
        const int turn = ++turns;
        ASSERT_EQ(Probe::score(*g), turn);
        const auto& seq = Probe::sequence(*g);
        for (std::size_t i = 1; i < seq.size(); ++i)
            repeated = repeated || seq[i] == seq[i - 1];
        for (const auto& [at, goal] : goals)
            EXPECT_EQ(user().hasAchievement(goal), turn >= at) << goal << " after turn " << turn;
    }
    EXPECT_EQ(turns, 10);
    EXPECT_TRUE(repeated) << "this seed's sequence has an item that follows itself";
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
    auto wrong = player(players::Players::FAIL);
    ASSERT_TRUE(playUntil(
        *wrong, [] { return Voriri::state() == game::ChallengeState::FAILING; }, 1200));
    EXPECT_TRUE(log.contains("CHALLENGE COMPLETE: none")) << "the result is stored after the run fails";
    // The wrong press's own frame is the first tick of the failing run.
    int ticks = 1;
    while (Voriri::state() == game::ChallengeState::FAILING && ticks < 300) {
        playFrame(*wrong);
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
    auto finder = player(players::Players::FACT);
    ASSERT_TRUE(playUntil(
        *finder, [&] { return pointer.presses() > 0; }, 600));
    for (int i = 0; i < 30; ++i)
        playFrame(*finder);
    EXPECT_TRUE(user().hasFact(Game::ID));
    EXPECT_TRUE(log.contains("NEW FACT FOUND!: blacksmith"));
    // Then it taps a wrong item in the first turn.
    ASSERT_TRUE(playUntil(
        *finder, [&] { return atResult(); }, 2400));
    EXPECT_NE(lastEnd().find("found_fact: true"), std::string::npos) << lastEnd();
}
