// The library's players through the real host: every symbol keyed over the three messages and a
// replay, never a press, presses the host holds back, a pause mid-game, short pools and disposal with
// the key held.

#include "TelegraphTestSupport.h"

#include <vector>

using namespace telegraph_test;
using game::ScreenID;
using game::Voriri;

namespace {

struct MessageRun {
    const char* message;
    int letters;
    const char* goal;
    const char* reaction;
    std::vector<const char*> held;
};
using T = TelegraphChallenge;
// The runs in turn: each holds the goals the runs before it earned (the fourth replays the third).
const MessageRun RUNS[] = {{T::MESSAGE1, 7, T::ACHV_MSG1, "shocked", {}},
                           {T::MESSAGE2, 22, T::ACHV_MSG2, "happy", {T::ACHV_MSG1}},
                           {T::MESSAGE3, 42, T::ACHV_MSG3, "happy", {T::ACHV_MSG1, T::ACHV_MSG2}},
                           {T::MESSAGE3, 42, nullptr, "happy", {T::ACHV_MSG1, T::ACHV_MSG2, T::ACHV_MSG3}}};

class TelegraphRuns : public TelegraphTest, public testing::WithParamInterface<MessageRun> {};

} // namespace

INSTANTIATE_TEST_SUITE_P(Messages, TelegraphRuns, testing::ValuesIn(RUNS));

TEST_P(TelegraphRuns, APlayerWhoKeysEverySymbolSendsEveryLetterAndEarnsTheMessagesGoal) {
    const MessageRun& run = GetParam();
    using T = TelegraphChallenge;
    {
        for (const char* goal : run.held)
            user().addAchievement(goal);
        if (run.goal == nullptr)
            user().addFact(TelegraphChallenge::ID, false);
        playGame();
        auto g = running();
        ASSERT_TRUE(g);
        EXPECT_EQ(Probe::message(*g), run.message);
        const std::size_t symbols = Probe::symbols(*g).numChildren();
        const int granted = Voriri::newAchievementCount;
        auto p = player(players::Players::PASS);
        std::string reaction;
        int shown = 0;
        ASSERT_TRUE(playUntil(
            *p,
            [&] {
                if (auto now = running(); now && Probe::phase(*now) == TelegraphChallenge::Phase::Telegram) {
                    reaction = Probe::operatorLabel(*now);
                    shown = Probe::shownScore(*now);
                }
                return atResult();
            },
            6000));
        EXPECT_EQ(static_cast<std::size_t>(shown), symbols) << "the scoreboard counts symbols";
        EXPECT_EQ(reaction, run.reaction);
        const auto& result = Voriri::challengeResult();
        ASSERT_TRUE(result);
        EXPECT_EQ(result->score, run.letters);
        EXPECT_EQ(result->unit, "Letters");
        EXPECT_TRUE(result->passed);
        if (run.goal)
            EXPECT_TRUE(user().hasAchievement(run.goal));
        else
            EXPECT_EQ(Voriri::newAchievementCount, granted) << "every goal held: nothing is granted";
        if (run.goal == T::ACHV_MSG3) {
            EXPECT_TRUE(log.contains("NEW FACT FOUND!: telegraph")) << "the R at position 37 carries it";
            EXPECT_NE(lastEnd().find("found_fact: true"), std::string::npos) << lastEnd();
        } else {
            EXPECT_FALSE(log.contains("NEW FACT FOUND!")) << "only the third message carries the fact";
        }
    }
}
