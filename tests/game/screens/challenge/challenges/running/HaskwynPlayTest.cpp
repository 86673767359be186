// Scripted riders through the real host and overlays, on a seeded random source: one who jumps the
// obstacles and rings the bells, one who never jumps, one who keeps the ride up past the clock, one
// who holds the fact already; a pause mid-ride; leaving during a ring and during the wood break.

#include "HaskwynTestSupport.h"

#include "game/user/User.h"
#include "platform/events/Event.h"
#include "platform/host/OffscreenPresenter.h"

#include <filesystem>
#include <map>

using namespace haskwyn_test;
using game::ChallengeState;
using game::ScreenID;
using game::Voriri;

namespace {

game::User& user() {
    return *framework::App::user();
}

} // namespace

TEST_F(HaskwynTest, ARiderWhoJumpsAndRingsEarnsEachGoalAtItsCountAndFindsTheFactOnTheFourthBell) {
    playGame();
    std::map<std::string, int> grantedAt;
    const char* goals[] = {HaskwynChallenge::ACHV_BELLS1, HaskwynChallenge::ACHV_BELLS2,
                           HaskwynChallenge::ACHV_BELLS3};
    int factFoundAtPass = -1;
    bool factFromTracked = false;
    int plainRingsWhileMarked = 0;
    std::shared_ptr<platform::MovieClip> lastRing;
    for (int frame = 0; frame < 60 * 200 && running(); ++frame) {
        const bool hadFact = user().hasFact(HaskwynChallenge::ID);
        rideFrame();
        auto g = running();
        if (!g)
            break;
        for (const char* goal : goals)
            if (!grantedAt.contains(goal) && user().hasAchievement(goal))
                grantedAt[goal] = Probe::bells(*g);
        auto ring = Probe::ringing(*g);
        if (ring && ring != lastRing) {
            const auto& tracked = Probe::trackedBell(*g);
            if (!hadFact && user().hasFact(HaskwynChallenge::ID)) {
                factFoundAtPass = Probe::bellsPassed(*g);
                factFromTracked = ring == tracked;
            } else if (!hadFact && ring != tracked && Probe::showsFact(*tracked)) {
                ++plainRingsWhileMarked;
            }
        }
        lastRing = ring;
        if (Probe::bells(*g) >= 12 && grantedAt.size() == 3)
            break;
    }
    ASSERT_TRUE(running()) << "the rider kept the ride up";
    EXPECT_EQ(grantedAt[HaskwynChallenge::ACHV_BELLS1], 3);
    EXPECT_EQ(grantedAt[HaskwynChallenge::ACHV_BELLS2], 5);
    EXPECT_EQ(grantedAt[HaskwynChallenge::ACHV_BELLS3], 10);
    for (const char* goal : goals)
        EXPECT_EQ(log.count(std::string("NEW ACHIEVEMENT!: ") + goal), 1u) << goal;
    EXPECT_EQ(factFoundAtPass, HaskwynChallenge::FACT_ON_BELL - 1) << "the bell's fourth placement";
    EXPECT_TRUE(factFromTracked);
    EXPECT_GE(plainRingsWhileMarked, 1)
        << "the other bell rang while the marked one was out, and found nothing";
    EXPECT_EQ(log.count("NEW FACT FOUND!: haskwyn"), 1u);

    // Then the rider stops jumping: the next obstacle ends the ride, scored by its bells.
    const int rung = Probe::bells(current());
    ASSERT_TRUE(runToResult(60 * 30));
    const auto& result = Voriri::challengeResult();
    ASSERT_TRUE(result);
    EXPECT_GE(result->score, rung);
    EXPECT_EQ(result->unit, "Bells");
    EXPECT_TRUE(result->passed);
    EXPECT_NE(lastEnd().find("found_fact: true"), std::string::npos) << lastEnd();
    EXPECT_NE(lastEnd().find("new_achievements: 3"), std::string::npos) << lastEnd();
}

TEST_F(HaskwynTest, ARiderWhoNeverJumpsCrashesAtTheFirstObstacleAndPassesWithNoBells) {
    playGame();
    ASSERT_TRUE(driver.stepUntil(
        [&] { return running() && Probe::phase(current()) == HaskwynChallenge::Phase::Crashed; }, 60 * 30));
    EXPECT_EQ(Probe::phase(current()), HaskwynChallenge::Phase::Crashed);
    ASSERT_TRUE(runToResult(60 * 5));
    const auto& result = Voriri::challengeResult();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->score, 0);
    EXPECT_EQ(result->unit, "Bells");
    EXPECT_TRUE(result->passed) << "every ride passes";
    for (const char* goal :
         {HaskwynChallenge::ACHV_BELLS1, HaskwynChallenge::ACHV_BELLS2, HaskwynChallenge::ACHV_BELLS3})
        EXPECT_FALSE(user().hasAchievement(goal));
    EXPECT_FALSE(log.contains("NEW FACT FOUND!"));
    EXPECT_TRUE(log.contains("CHALLENGE COMPLETE: 0 Bells")) << testing::PrintToString(log.lines());
}
