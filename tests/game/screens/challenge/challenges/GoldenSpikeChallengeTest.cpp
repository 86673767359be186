/*
 * Checks which art names the spike game asks for and how a run opens. The first test needs only
 * the contract; the second goes through the host from the goals panel to the first moment of play.
 */
#include "GoldenSpikeTestSupport.h"

#include "platform/art/ArtContract.h"

#include <set>

using namespace spike_test;

TEST(GoldenSpikeArt, TheContractNamesEveryPartTheGameReads) {
    // Nothing is present in an empty clip, so the gaps reported are the contract's own list of
    // required parts.
    platform::MovieClip empty;
    std::set<std::string> gaps;
    for (const auto& gap : GoldenSpikeChallenge::artContract().gaps(empty))
        gaps.insert(gap.shortForm());
    for (const char* part :
         {"scene/sky", "scene/hills", "scene/ground", "scene/ground/hank", "scene/ground/pym",
          "scene/ground/goldenSpike", "scene/ground/target/dot/dot", "scene/ground/target/dot/ring",
          "scene/ground/sparks", "scene/ground/train_left/factoid", "power_meter/needle",
          "power_meter/cell_25", "power_meter/cell_50", "power_meter/cell_75", "power_meter/cell_100",
          "power_meter/button", "power_swing"})
        EXPECT_TRUE(gaps.contains(part)) << part;
}

TEST_F(GoldenSpikeTest, TheIntroOpensWithoutACountdownAndPlayStartsOnTheGroundsLastFrame) {
    openGame();
    EXPECT_EQ(game::Voriri::state(), game::ChallengeState::OPENING);
    press(game::PlaceholderGamePanel::PLAY);
    // Ten frames are too few for a countdown, so being unpaused by then shows there was none.
    ASSERT_TRUE(driver.stepUntil([&] { return !host()->paused(); }, 10)) << "no countdown before play";
    ASSERT_TRUE(driver.stepUntil([&] { return isPlaying(); }, 200));
    // Play begins with a time limit of 0, a target at rest and an undriven spike.
    EXPECT_EQ(game::Voriri::timeLimit(), 0);
    EXPECT_FALSE(Probe::target(g()).moving());
    EXPECT_EQ(Probe::spikeDepth(g()), 0);
}
