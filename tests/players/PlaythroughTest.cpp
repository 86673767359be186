// A whole scripted run through the host: the panel player gets it past the goals panel and on from
// the fact card, the game's player plays in between, and nothing is pressed while the game is not in
// play.

#include "game/screens/challenge/challenges/WarDrumTestSupport.h"

#include "game/screens/GamePanel.h"
#include "players/PanelPlayer.h"
#include "players/Playthrough.h"

using namespace war_drum_test;

namespace {

class PlaythroughTest : public WarDrumTest {
protected:
    // Runs `run` a frame at a time until the scoreboard is up or `frames` pass.
    bool playToScoreboard(players::Playthrough& run, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (overlayMode() == game::GamePanel::SCOREBOARD)
                return true;
            run.frame(*app, driver.stage(), driver.nowMs());
            driver.step();
        }
        return overlayMode() == game::GamePanel::SCOREBOARD;
    }
};

} // namespace

TEST_F(PlaythroughTest, APassingRunGoesFromTheGoalsPanelThroughPlayAndTheFactCardToTheScoreboard) {
    useNotes(noteFile({{1, 36}, {2, 42}}));
    openGame();
    players::Playthrough run(players::Players::make(game::WarDrumChallenge::ID, players::Players::PASS),
                             pointer);
    ASSERT_TRUE(playToScoreboard(run, 1200)) << "on " << overlayID();
    ASSERT_TRUE(game::Voriri::challengeResult());
    EXPECT_EQ(game::Voriri::challengeResult()->score, 2);
    EXPECT_EQ(run.presses(), 4) << "Play, two dots, the fact card's Close";
}

TEST_F(PlaythroughTest, ThePanelPlayerAloneGetsTheRunIntoPlayAndTapsNothingThere) {
    useNotes(noteFile({{1, 36}, {2, 42}}));
    openGame();
    players::Playthrough run(players::Players::make(game::WarDrumChallenge::ID, players::PanelPlayer::NAME),
                             pointer);
    ASSERT_TRUE(playToScoreboard(run, 1200));
    EXPECT_EQ(game::Voriri::challengeResult()->score, 0);
    EXPECT_EQ(run.presses(), 2) << "Play and Close only";
}

TEST_F(PlaythroughTest, APointerHeldWhenPlayStopsIsLetGo) {
    playGame();
    pointer.press(640, 250);
    driver.step();
    ASSERT_TRUE(driver.tapOn(*host()->pauseButton()->view));
    ASSERT_TRUE(driver.stepUntil([&] { return overlayID() == game::ScreenID::PAUSE; }, 30));
    players::Playthrough run(players::Players::make(game::WarDrumChallenge::ID, players::Players::FAIL),
                             pointer);
    run.frame(*app, driver.stage(), driver.nowMs());
    EXPECT_FALSE(pointer.held());
}
