// The cattle roping game played through the real challenge host by scripted players.

#include "CattleWrangleTestSupport.h"

#include "game/screens/challenge/challenges/ui/ChallengeCountdown.h"
#include "platform/core/Random.h"
#include "platform/display/Stage.h"

#include <gtest/gtest.h>

using namespace cattle_test;
using game::ScreenID;
using game::Voriri;

namespace {

// A fixed seed gives the scripted players the same random draws on each run.
constexpr std::uint64_t SEED = 20261231;

class CattleWranglePlay : public CattleWrangleTest {
protected:
    void SetUp() override {
        CattleWrangleTest::SetUp();
        // Seeded after the base set-up, so that whatever is drawn there cannot shift the sequence
        // the game sees.
        platform::Random::seed(SEED);
    }
    // Plays with `name` until ten cows are counted; the frames from then until the result.
    int framesFromTenthToResult(std::string_view name) {
        // The tenth cow must be counted within 6000 frames. The second loop stops at 120 frames,
        // so a result that fails to come returns 120 and breaks the callers' check for about 30.
        auto p = player(name);
        EXPECT_TRUE(playUntil(
            *p, [&] { return Probe::count(g()) == 10; }, 100 * 60));
        int frames = 0;
        while (!Voriri::challengeResult() && frames < 120) {
            playFrame(*p);
            ++frames;
        }
        return frames;
    }
};

TEST_F(CattleWranglePlay, AFlickTimedForTheMiddleRopesSevenOrMoreAndEarnsEveryGoal) {
    playGame();
    const int frames = framesFromTenthToResult(players::Players::PASS);
    // The result follows the tenth count by 30 frames, with one frame of leeway for where in the
    // frame the count changes.
    EXPECT_NEAR(frames, 30, 1);
    const auto& result = Voriri::challengeResult();
    ASSERT_TRUE(result);
    EXPECT_GE(result->score, 7);
    EXPECT_EQ(result->unit, "CATTLE");
    EXPECT_TRUE(result->passed);
    for (const char* goal : {Game::ACHV_3, Game::ACHV_5, Game::ACHV_7})
        EXPECT_TRUE(holds(goal)) << goal;
    // Exactly one line is expected, so announcing the goal a second time would fail here.
    EXPECT_EQ(log.count("NEW ACHIEVEMENT!: cwc_g3"), 1u);
}

TEST_F(CattleWranglePlay, APlayerWhoNeverThrowsLosesAllTenAndStillPassesWithNothing) {
    playGame();
    const int frames = framesFromTenthToResult(players::Players::FAIL);
    EXPECT_NEAR(frames, 30, 1);
    // At or past the label, since the icon's clip may have played on from the first frame of its
    // miss animation.
    for (const auto& icon : Probe::iface(g()).icons())
        EXPECT_GE(icon.view->currentFrame(), icon.view->frameOfLabel("miss_start")) << icon.id;
    const auto& result = Voriri::challengeResult();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->score, 0);
    // Passing does not depend on the score: ten lost cows still pass, but bring none of the three
    // goals.
    EXPECT_TRUE(result->passed);
    for (const char* goal : {Game::ACHV_3, Game::ACHV_5, Game::ACHV_7})
        EXPECT_FALSE(holds(goal)) << goal;
    ASSERT_TRUE(driver.stepUntil([&] { return atResult(); }, 600));
    EXPECT_NE(lastEnd().find("score: 0, passed: true, new_achievements: 0"), std::string::npos) << lastEnd();
}

TEST_F(CattleWranglePlay, AReleaseWithoutMovingFallsBelowTheScreenAndANewLoopComes) {
    playGame();
    driver.step(60);
    const auto at = restPoint();
    // Press and release fall on the same point, so the loop is let go with no pull behind it.
    pointer.press(at.x, at.y);
    driver.step();
    ASSERT_EQ(Probe::phase(g()), Phase::Dragging);
    pointer.release(at.x, at.y);
    driver.step();
    ASSERT_TRUE(driver.stepUntil([&] { return Probe::phase(g()) == Phase::Landed; }, 200));
    // The landing line lies at least 100 below the bottom of the play area, so the loop has left
    // the screen before it counts as landed.
    EXPECT_GE(Probe::groundY(g()), game::ScreenArea::height() + 100);
    // A channel on the sound shows that it was started.
    EXPECT_TRUE(Probe::sound(g(), "miss").channel());
    int frames = 0;
    // Counts how long the landed phase lasts, which should be 50 frames. The cap of 120 keeps a
    // stuck phase from hanging the test.
    while (Probe::phase(g()) == Phase::Landed && frames < 120) {
        driver.step();
        ++frames;
    }
    EXPECT_NEAR(frames, 50, 1);
    EXPECT_EQ(Probe::phase(g()), Phase::Resting);
    EXPECT_TRUE(Probe::lassoPlaying(g()));
}

TEST_F(CattleWranglePlay, ALoopInFlightWhenTheTenthCowIsCountedRopesNothingMore) {
    playGame();
    auto p = player(players::Players::PASS);
    ASSERT_TRUE(playUntil(
        *p, [&] { return Probe::phase(g()) == Phase::Thrown; }, 30 * 60));
    const int roped = Probe::roped(g());
    // The count is set directly while the loop is in the air, as if the last cow had walked off
    // during the throw.
    Probe::countTo(g(), 10);
    int frames = 0;
    // The frames are stepped without the player, so no new throw can be made and only the loop
    // already in flight could rope a cow.
    while (!Voriri::challengeResult() && frames < 120) {
        driver.step();
        EXPECT_NE(Probe::phase(g()), Phase::Roped);
        ++frames;
    }
    EXPECT_NEAR(frames, 30, 1);
    EXPECT_EQ(Probe::roped(g()), roped);
    EXPECT_EQ(Voriri::challengeResult()->score, roped);
}

TEST_F(CattleWranglePlay, RopingAMarkedCowFindsTheFactAndNoMarkerShowsOnceItIsHeld) {
    playGame();
    auto p = player(players::Players::FACT);
    // The wait ends on the frame the user gains the fact, and the phase is read at once: the fact
    // is given at the roping, not when the loop comes back to rest.
    ASSERT_TRUE(playUntil(
        *p, [&] { return framework::App::user()->hasFact(Game::ID); }, 100 * 60));
    EXPECT_EQ(Probe::phase(g()), Phase::Roped);
    ASSERT_TRUE(driver.stepUntil([&] { return Probe::phase(g()) == Phase::Resting; }, 300));
    // Looks up to three times, waiting for the count to change in between, and stops early if the
    // tenth cow is counted.
    for (int cow = 0; cow < 3 && Probe::count(g()) < 10; ++cow) {
        EXPECT_FALSE(Probe::cow(g()).showsMarker());
        const int count = Probe::count(g());
        driver.stepUntil([&] { return Probe::count(g()) != count; }, 600);
    }
}

TEST_F(CattleWranglePlay, APauseMidDragThrowsNothingSilencesTheLassoAndResumesBehindTheCountdown) {
    playGame();
    driver.step(60);
    const auto at = restPoint();
    pointer.press(at.x, at.y);
    // The pointer is moved 100 up before the pause, so the drag has travel in it when it is cut
    // off.
    pointer.move(at.x, at.y - 100);
    driver.step();
    ASSERT_EQ(Probe::phase(g()), Phase::Dragging);
    framework::App::state().callOverlay(ScreenID::PAUSE);
    ASSERT_TRUE(driver.stepUntil([&] { return overlayID() == ScreenID::PAUSE && host()->paused(); }, 10));
    // The sounds are turned down to volume 0 here, and the same two are checked for volume 1 after
    // the game resumes.
    EXPECT_EQ(Probe::lassoVolume(g()), 0);
    EXPECT_EQ(Probe::sound(g(), "walk").volume(), 0);
    // The release arrives while the game is paused. It must find no drag to finish, or the loop
    // would fly off behind the overlay.
    pointer.release(at.x, at.y - 100);
    driver.step(5);
    EXPECT_EQ(Probe::phase(g()), Phase::Resting) << "the pause ended the drag without a throw";
    EXPECT_TRUE(Probe::hitListening(g()));
    press(game::PlaceholderPause::RESUME);
    // Resume only starts the countdown. The host stays paused until it has run, hence the wait of
    // up to 400 frames.
    ASSERT_TRUE(host()->countdown()->isStarted());
    ASSERT_TRUE(driver.stepUntil([&] { return !host()->paused(); }, 400));
    driver.step(5);
    EXPECT_EQ(Probe::phase(g()), Phase::Resting);
    EXPECT_EQ(Probe::lassoVolume(g()), 1);
    EXPECT_EQ(Probe::sound(g(), "walk").volume(), 1);
}

TEST_F(CattleWranglePlay, DisposingMidDragLeavesNothingListening) {
    playGame();
    driver.step(60);
    using platform::MouseEvent;
    // The counts from before the drag are the baseline rather than zero, because others may listen
    // on the stage too.
    const auto up = driver.stage().listenerCount(MouseEvent::MOUSE_UP);
    const auto move = driver.stage().listenerCount(MouseEvent::MOUSE_MOVE);
    const auto at = restPoint();
    pointer.press(at.x, at.y);
    driver.step();
    ASSERT_EQ(Probe::phase(g()), Phase::Dragging);
    // Makes sure the drag really added a stage listener, as the comparison after dispose would
    // otherwise prove nothing.
    EXPECT_GT(driver.stage().listenerCount(MouseEvent::MOUSE_UP), up);
    auto game = running();
    game->dispose();
    EXPECT_FALSE(Probe::hitListening(*game));
    EXPECT_EQ(Probe::hitArea(*game).listenerCount(MouseEvent::MOUSE_DOWN), 0u);
    EXPECT_EQ(driver.stage().listenerCount(MouseEvent::MOUSE_UP), up);
    EXPECT_EQ(driver.stage().listenerCount(MouseEvent::MOUSE_MOVE), move);
}

} // namespace
