// Scripted riders through the real host and overlays, on a seeded random source: one who jumps the
// obstacles and rings the bells, one who never jumps, one who keeps the ride up past the clock, one
// who holds the fact already; a pause mid-ride; leaving during a ring and during the wood break.

#include "HaskwynTestSupport.h"

#include "game/user/User.h"
#include "platform/events/Event.h"
#include "platform/host/OffscreenPresenter.h"
#include "platform/render/Renderer.h"

#include <filesystem>
#include <map>

using namespace haskwyn_test;
using game::ChallengeState;
using game::ScreenID;
using game::Voriri;

namespace {

// Plays rides frame by frame through the scripted players and compares three records of what
// happened: Probe for the ride's state, user() for goals and facts, and the log for announcements.
// A ride can end inside a frame, so the loops ask running() before they use current(), which needs
// a live ride. The fixture seeds the random source before the game is set up, and the frame limits
// and bell counts here rely on the course that seed brings. Results are read through Voriri once
// runToResult has succeeded.
game::User& user() {
    return *framework::App::user();
}

} // namespace

TEST_F(HaskwynTest, ARiderWhoJumpsAndRingsEarnsEachGoalAtItsCountAndFindsTheFactOnTheFourthBell) {
    playGame();
    std::map<std::string, int> grantedAt;
    const char* goals[] = {HaskwynChallenge::ACHV_BELLS1, HaskwynChallenge::ACHV_BELLS2,
                           HaskwynChallenge::ACHV_BELLS3};
    // No real count of passed bells is negative, so a fact that is not found fails the comparison
    // at the end.
    int factFoundAtPass = -1;
    bool factFromTracked = false;
    int plainRingsWhileMarked = 0;
    std::shared_ptr<platform::MovieClip> lastRing;
    // A limit of 200 seconds of play; the loop normally leaves earlier, through the break at its
    // end.
    for (int frame = 0; frame < 60 * 200 && running(); ++frame) {
        // Taken before the frame, so that the frame in which the fact arrives can be told from the
        // later ones.
        const bool hadFact = user().hasFact(HaskwynChallenge::ID);
        rideFrame();
        auto g = running();
        if (!g)
            break;
        // Stores the bell count at the end of the first frame in which a goal is held, and the
        // contains check keeps later frames from overwriting it. A goal granted late would be
        // stored with a higher count.
        for (const char* goal : goals)
            if (!grantedAt.contains(goal) && user().hasAchievement(goal))
                grantedAt[goal] = Probe::bells(*g);
        auto ring = Probe::ringing(*g);
        // A ring lasts many frames, and comparing it with the previous frame's bell handles it
        // once, at its start.
        if (ring && ring != lastRing) {
            const auto& tracked = Probe::trackedBell(*g);
            if (!hadFact && user().hasFact(HaskwynChallenge::ID)) {
                factFoundAtPass = Probe::bellsPassed(*g);
                factFromTracked = ring == tracked;
            } else if (!hadFact && ring != tracked && Probe::showsFact(*tracked)) {
                // Counts rings of the other bell while the tracked one shows the fact, the case
                // where a wrong bell might have given it away.
                ++plainRingsWhileMarked;
            }
        }
        lastRing = ring;
        // Rides on to 12 bells although the last goal comes at 10, so that a goal granted a second
        // time would show in the log counts below.
        if (Probe::bells(*g) >= 12 && grantedAt.size() == 3)
            break;
    }
    ASSERT_TRUE(running()) << "the rider kept the ride up";
    // The index operator yields 0 for a goal that was not granted, so a missing goal fails here as
    // well.
    EXPECT_EQ(grantedAt[HaskwynChallenge::ACHV_BELLS1], 3);
    EXPECT_EQ(grantedAt[HaskwynChallenge::ACHV_BELLS2], 5);
    EXPECT_EQ(grantedAt[HaskwynChallenge::ACHV_BELLS3], 10);
    for (const char* goal : goals)
        EXPECT_EQ(log.count(std::string("NEW ACHIEVEMENT!: ") + goal), 1u) << goal;
    // Bells passed run one behind the placement: while the fourth bell is out, three have gone by.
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
    // At least, not exactly: a bell touched on the way to the obstacle still adds to the score.
    EXPECT_GE(result->score, rung);
    EXPECT_EQ(result->unit, "Bells");
    EXPECT_TRUE(result->passed);
    EXPECT_NE(lastEnd().find("found_fact: true"), std::string::npos) << lastEnd();
    EXPECT_NE(lastEnd().find("new_achievements: 3"), std::string::npos) << lastEnd();
}

TEST_F(HaskwynTest, ARiderWhoNeverJumpsCrashesAtTheFirstObstacleAndPassesWithNoBells) {
    playGame();
    // The lambda asks running() first, because current() may not be used once the ride is gone.
    ASSERT_TRUE(driver.stepUntil(
        [&] { return running() && Probe::phase(current()) == HaskwynChallenge::Phase::Crashed; }, 60 * 30));
    EXPECT_EQ(Probe::phase(current()), HaskwynChallenge::Phase::Crashed);
    ASSERT_TRUE(runToResult(60 * 5));
    const auto& result = Voriri::challengeResult();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->score, 0);
    EXPECT_EQ(result->unit, "Bells");
    // Zero bells still pass; the goals are what reward ringing them.
    EXPECT_TRUE(result->passed) << "every ride passes";
    for (const char* goal :
         {HaskwynChallenge::ACHV_BELLS1, HaskwynChallenge::ACHV_BELLS2, HaskwynChallenge::ACHV_BELLS3})
        EXPECT_FALSE(user().hasAchievement(goal));
    EXPECT_FALSE(log.contains("NEW FACT FOUND!"));
    EXPECT_TRUE(log.contains("CHALLENGE COMPLETE: 0 Bells")) << testing::PrintToString(log.lines());
}

TEST_F(HaskwynTest, ARideKeptUpPastTheClockGoesOnUntilACrashEndsIt) {
    playGame();
    // 126 seconds of frames, five beyond the 121 named below. Bells are sought up to the tenth,
    // which leaves the obstacle density near 0.07 instead of climbing for the whole ride.
    const int frames = 60 * 126;
    // Ten bells, then only the obstacles: the obstacles come no closer together.
    for (int frame = 0; frame < frames && running(); ++frame)
        rideFrame(Probe::bells(current()) < 10);
    ASSERT_TRUE(running()) << "the rider kept the ride up past 121 s";
    EXPECT_TRUE(log.contains("CHALLENGE COMPLETE: none")) << "the clock ran out, with no result yet";
    // The clock's end is logged but stores no result; that comes from the crash further down.
    EXPECT_FALSE(Voriri::challengeResult());
    EXPECT_EQ(Probe::phase(current()), HaskwynChallenge::Phase::Riding);
    const int rung = Probe::bells(current());
    // More than ten is possible, since a jump meant for an obstacle can also touch a bell.
    EXPECT_GE(rung, 10);
    // A crash still ends the ride, and scores it.
    ASSERT_TRUE(runToResult(60 * 30));
    ASSERT_TRUE(Voriri::challengeResult());
    EXPECT_GE(Voriri::challengeResult()->score, rung);
    EXPECT_TRUE(Voriri::challengeResult()->passed);
}

TEST_F(HaskwynTest, TheFactPlayerRingsTheMarkedBellAndFindsTheFactInPlay) {
    playGame();
    // This player replaces the fixture's two riders for the test, so playUntil drives it and
    // rideFrame is not used.
    auto fact = player(players::Players::FACT);
    ASSERT_TRUE(playUntil(
        *fact, [&] { return user().hasFact(HaskwynChallenge::ID); }, 60 * 40));
    ASSERT_TRUE(running());
    // One bell rung and three let by: the fact depends on the bell's placement, not on how many
    // were rung before it.
    EXPECT_EQ(Probe::bells(current()), 1) << "the marked bell alone";
    EXPECT_EQ(Probe::bellsPassed(current()), HaskwynChallenge::FACT_ON_BELL - 1);
    EXPECT_TRUE(log.contains("NEW FACT FOUND!: haskwyn"));
}

TEST_F(HaskwynTest, APlayerHoldingTheFactSeesOnlyPlainBells) {
    // Must come before the ride starts, so that the fact is already held when the first bell is
    // placed.
    user().addFact(HaskwynChallenge::ID);
    playGame();
    // Adds one for a bell seen marked in a frame, over both bells and the whole ride, so a single
    // marked frame makes it non-zero.
    int marked = 0;
    for (int frame = 0; frame < 60 * 25 && running(); ++frame) {
        rideFrame();
        if (auto g = running())
            for (const auto& bell : Probe::bellsOf(*g))
                marked += Probe::showsFact(*bell);
    }
    ASSERT_TRUE(running());
    // The ride has to get beyond the placement that would carry the fact, or a count of zero would
    // mean nothing.
    EXPECT_GE(Probe::bellsPassed(current()), HaskwynChallenge::FACT_ON_BELL);
    EXPECT_EQ(marked, 0);
}

TEST_F(HaskwynTest, APauseMidRideHoldsEverythingAndPlayResumesBehindTheCountdown) {
    playGame();
    for (int frame = 0; frame < 90; ++frame)
        rideFrame();
    auto& g = current();
    auto gallop = Probe::gallop(g);
    ASSERT_TRUE(gallop);
    // The scripted rider gives up the pointer before the test presses by hand, so that the hold
    // measured below belongs to the press made here.
    pointer.letGo();
    driver.step(40);
    // Stays down when the pause comes, so the jump's hold is still being timed as the game stops.
    driver.pointerDown(pressPoint().x, pressPoint().y);
    driver.step(3);
    ASSERT_TRUE(Probe::runner(g).isJumping());
    ASSERT_TRUE(driver.tapOn(*host()->pauseButton()->view));
    ASSERT_TRUE(driver.stepUntil([&] { return overlayID() == ScreenID::PAUSE; }, 30));
    // Sampled once the overlay is up, when the course should already stand; earlier values could
    // still change while the pause opens.
    const double bellX = Probe::trackedBell(g)->x();
    const int riderFrame = Probe::runner(g).view()->currentFrame();
    const double hold = Probe::holdFuse(g);
    // Released under the pause, then 120 steps pass: a release that reached the ride, or a fuse
    // that went on burning, would show in the hold.
    driver.pointerUp(pressPoint().x, pressPoint().y);
    driver.step(120);
    // Exact equality on a double is right here, because a held course does no arithmetic on it.
    EXPECT_EQ(Probe::trackedBell(g)->x(), bellX) << "the course stands";
    EXPECT_EQ(Probe::runner(g).view()->currentFrame(), riderFrame) << "the rider stands";
    EXPECT_EQ(Probe::holdFuse(g), hold) << "the fuses stand, and the release was not seen";
    EXPECT_EQ(gallop->sound()->volume(), 0) << "the gallop is silent";

    // Closing the overlay does not start play at once: the host stays paused until the countdown
    // is over, and the gallop's volume returns with play.
    press(game::PlaceholderPause::RESUME);
    EXPECT_TRUE(host()->paused()) << "behind the countdown";
    ASSERT_TRUE(driver.stepUntil([&] { return !host()->paused(); }, 400));
    EXPECT_EQ(gallop->sound()->volume(), 1);
    driver.step(2);
    EXPECT_LT(Probe::trackedBell(g)->x(), bellX) << "the course moves again";
}

TEST_F(HaskwynTest, AScreenshotMidRide) {
    // The tile strips are rasters, drawn only with a renderer in place, as the game has.
    platform::Renderer::install();
    // Made before the ride, on the same host that the driver steps.
    platform::OffscreenPresenter presenter(driver.host());
    playGame();
    // Six seconds of riding, long past the standing start, so the picture is taken with the course
    // moving.
    for (int frame = 0; frame < 60 * 6 && running(); ++frame)
        rideFrame();
    ASSERT_TRUE(running());
    const auto file = std::filesystem::temp_directory_path() / "haskwyn-mid-ride.png";
    // What is tested is that the stage renders to a non-empty file; the picture itself is not
    // compared.
    ASSERT_TRUE(presenter.writePng(driver.stage(), file));
    EXPECT_GT(std::filesystem::file_size(file), 0u);
}
