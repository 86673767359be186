// A run of the stub mini-game through the real challenge host, with the real game panel and fact
// cards: from the goals panel, through play, to the result and on.

#include "FrontEndTestSupport.h"

#include "framework/display/TouchyButton.h"
#include "game/screens/gamepanel/GamePanelScoreboard.h"
#include "platform/display/MovieClip.h"

#include <algorithm>

using front_end_test::FrontEndTest;
using game::GamePanel;
using game::Voriri;
using platform::Value;

namespace {

// Plays whole runs: playFromTheGoalsPanel brings the stub to the point of play, the test then
// awards goals or the fact and calls finish(), and waits for the overlay that follows.
class GamePanelFlowTest : public FrontEndTest {
protected:
    // Through the first-time instructions and the goals to play (the stub needs no countdown).
    void playFromTheGoalsPanel() {
        // Set before the run starts, so that it is in place when the stub challenge is built.
        host_test::StubChallenge::next.needsCountDown = false;
        startStubRun();
        ASSERT_TRUE(panel()->firstTime()) << "no best yet";
        tap(*panel()->rightButton());
        ASSERT_EQ(panel()->currMode().value_or(""), GamePanel::ACHIEVEMENTS);
        tap(*panel()->rightButton());
        ASSERT_EQ(overlayName(), "");
        // The panel closing is not yet the start of play. The host stays paused for a while, and
        // the tests act on the game only after this wait.
        ASSERT_TRUE(driver.stepUntil([&] { return !host()->paused(); }, 60));
    }
    // The current overlay may also be the fact cards or none, and then panel() is null.
    bool onScoreboard() const { return panel() && panel()->currMode() == GamePanel::SCOREBOARD; }
    // The count runs over the whole test, so compare it before and after a step.
    int builds(const char* id) const {
        return static_cast<int>(std::count(app->builtIDs.begin(), app->builtIDs.end(), id));
    }
};

TEST_F(GamePanelFlowTest, APassWithNewGoalsShowsTheirStarsThenContinuesToTheEras) {
    // The fact and the first goal are held beforehand, so neither is new: the queue is one badge
    // plus the stars for goals 1 and 2, three in all, and no fact card comes before the
    // scoreboard.
    user().addFact(host_test::StubChallenge::ID, false);
    user().addAchievement(stubInfo().achievements()[0].id);
    playFromTheGoalsPanel();
    game().grantGoal(1);
    game().grantGoal(2);
    game().finish(true, 300);
    ASSERT_TRUE(driver.stepUntil([&] { return onScoreboard(); }, 600));

    const auto& queue = panel()->scoreboard()->queue();
    ASSERT_EQ(queue.size(), 3u) << "the new-best badge and two stars";
    EXPECT_EQ(user().loadChallengeData(host_test::StubChallenge::ID), Value::object({{"highscore", 300}}));
    EXPECT_TRUE(panel()->sound(game::GamePanelScoreboard::SFX_DRUMROLL)->isPlaying());
    driver.step(60);
    // Star 0 was earned before this run and is not in the queue, yet it must end on its last frame
    // like the two new ones.
    for (int k = 0; k < 3; ++k) {
        auto star = std::dynamic_pointer_cast<platform::MovieClip>(
            panel()->findByPath("panel/content/scoreboard/achievements/star" + std::to_string(k)));
        EXPECT_EQ(star->currentFrame(), star->totalFrames()) << "star " << k;
    }
    EXPECT_TRUE(Voriri::sbDramaPlayed);

    tap(*panel()->rightButton());
    EXPECT_EQ(framework::App::state().screenID.value_or(""), game::ScreenID::ERA_SELECT);
    EXPECT_EQ(framework::App::state().screenParams, Value::object({{"era", era()}, {"challengeMode", true}}));
    // screenID above is the screen asked for, while screenName() is the one actually up. The run
    // is checked as cleared only once era selection has arrived.
    ASSERT_TRUE(driver.stepUntil([&] { return screenName() == game::ScreenID::ERA_SELECT; }, 30));
    EXPECT_FALSE(Voriri::currentChallengeID) << "the run is over";
}

TEST_F(GamePanelFlowTest, AFailThatFoundTheFactShowsItsCardThenTheScoreboard) {
    playFromTheGoalsPanel();
    game().findFact();
    game().finish(false, 40);
    ASSERT_TRUE(driver.stepUntil([&] { return cards() != nullptr; }, 600));
    EXPECT_TRUE(cards()->singleMode());
    // Single mode still builds a panel for each of the era's challenges; it only takes away the
    // means to page.
    ASSERT_EQ(cards()->factPanels().size(), game::Eras::getEraByID(era())->challengeIDs().size());
    // The stand-in holds no card of the era's own: the cards are asked for its fact, now held.
    EXPECT_EQ(cards()->defaultFact(), host_test::StubChallenge::ID);
    EXPECT_TRUE(user().hasFact(host_test::StubChallenge::ID));

    driver.step(20);
    tap(*cards()->closeButton()->view);
    ASSERT_TRUE(driver.stepUntil([&] { return onScoreboard(); }, 30));
    EXPECT_EQ(panel()->header()->currentFrameLabel(), "failed");
    EXPECT_TRUE(user().loadChallengeData(host_test::StubChallenge::ID).isNullish())
        << "a fail stores no best";
    // The stamp, then the fact collected.
    ASSERT_EQ(panel()->scoreboard()->queue().size(), 2u);
    driver.step(80);
    // Set by the find in this run and cleared once the scoreboard has shown it.
    EXPECT_FALSE(Voriri::newFactFound);
    EXPECT_TRUE(Voriri::sbDramaPlayed);
}

TEST_F(GamePanelFlowTest, ReplayStartsANewRun) {
    user().addFact(host_test::StubChallenge::ID, false);
    playFromTheGoalsPanel();
    // The serial tells one stub game from another, so it is noted before the first game is
    // replaced.
    const int first = game().serial;
    game().finish(true, 12);
    ASSERT_TRUE(driver.stepUntil([&] { return onScoreboard(); }, 600));
    const int hosts = builds(game::ScreenID::ERA_CHALLENGE);

    tap(*panel()->leftButton());
    ASSERT_TRUE(driver.stepUntil([&] { return panel() != nullptr; }, 60));
    EXPECT_EQ(builds(game::ScreenID::ERA_CHALLENGE), hosts + 1) << "a new host";
    ASSERT_NE(host_test::StubChallenge::last, nullptr);
    EXPECT_NE(host_test::StubChallenge::last->serial, first) << "a new game";
    EXPECT_EQ(panel()->currMode().value_or(""), GamePanel::ACHIEVEMENTS) << "a best is stored now";
    EXPECT_FALSE(Voriri::sbDramaPlayed);
    // The first run's score of 12 was stored as the best, and the new run starts with it as the
    // mark to beat. The same stored best is why the goals come up without the instructions.
    EXPECT_EQ(Voriri::highscoreAtStart, Value(12));
    EXPECT_EQ(Voriri::currentChallengeID.value_or(""), host_test::StubChallenge::ID);
}

} // namespace
