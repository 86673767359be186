// The spike game played through the real challenge host by scripted players.

#include "GoldenSpikeTestSupport.h"

#include "game/screens/challenge/challenges/ui/ChallengeCountdown.h"
#include "platform/core/Random.h"
#include "platform/events/MouseEvent.h"

#include <string>

using namespace spike_test;
using game::PlaceholderPause;
using game::ScreenID;
using game::Voriri;

namespace {

// Fixes the random draws, so that the landing counts expected below can be exact.
constexpr std::uint64_t SEED = 20261231;

class GoldenSpikePlay : public GoldenSpikeTest {
protected:
    void SetUp() override {
        GoldenSpikeTest::SetUp();
        platform::Random::seed(SEED);
    }
    // Play is not yet under way when the panel closes: the intro still has to run, for which 200
    // frames are allowed.
    void playToTheLine() {
        playGame();
        ASSERT_TRUE(driver.stepUntil([&] { return isPlaying(); }, 200));
    }
    // Plays `name` until the result is set; the landings that moved the spike.
    int landingsUntilDriven(std::string_view name, int frames) {
        // A landing is seen as a change of the spike's depth from one frame to the next, so a
        // miss, which leaves the depth alone, is not counted. The game is checked for first, as
        // its state can only be read while it runs.
        auto p = player(name);
        int landings = 0;
        int depth = 0;
        for (int i = 0; i < frames && !Voriri::challengeResult(); ++i) {
            playFrame(*p);
            if (running() && Probe::spikeDepth(g()) != depth) {
                depth = Probe::spikeDepth(g());
                ++landings;
            }
        }
        return landings;
    }
};

// A scripted player, the number of landings that player needs to drive the spike home, and whether
// the power goal is earned on the way.
struct DriveRow {
    const char* player;
    int landings;
    bool powerGoal;
};

class GoldenSpikeDrive : public GoldenSpikePlay, public testing::WithParamInterface<DriveRow> {};

} // namespace

TEST_P(GoldenSpikeDrive, ThePlayerDrivesTheSpikeOnItsLandingAndTheGameClosesTwoSecondsLater) {
    const DriveRow row = GetParam();
    playToTheLine();
    EXPECT_EQ(landingsUntilDriven(row.player, 60 * 60), row.landings);
    const auto& result = Voriri::challengeResult();
    ASSERT_TRUE(result);
    EXPECT_EQ(Probe::spikeDepth(g()), GoldenSpikeChallenge::MAX_DEPTH);
    EXPECT_EQ(result->unit, "SECONDS");
    EXPECT_TRUE(result->passed);
    EXPECT_TRUE(result->timeScore);
    // The score is the stopwatch's time in milliseconds, so the fast goal's limit of 30000 is 30
    // seconds.
    EXPECT_EQ(result->score, Probe::stopwatch(g()).time);
    EXPECT_EQ(holds(GoldenSpikeChallenge::GOAL_POWER_STRIKE), row.powerGoal);
    EXPECT_TRUE(holds(GoldenSpikeChallenge::GOAL_DRIVEN));
    EXPECT_EQ(holds(GoldenSpikeChallenge::GOAL_FAST), result->score <= 30000);
    if (row.powerGoal) {
        EXPECT_LE(result->score, 30000) << "ten power strikes fit in 30 s";
    }
    EXPECT_EQ(Voriri::state(), game::ChallengeState::PASSING);
    // The landing's step is the first of the end scene; the game closes on the 121st.
    driver.step(119);
    // The landing's own step and these 119 make 120, so the game must still be passing; the next
    // step is the 121st.
    EXPECT_EQ(Voriri::state(), game::ChallengeState::PASSING);
    driver.step(1);
    EXPECT_NE(Voriri::state(), game::ChallengeState::PASSING);
    ASSERT_TRUE(runToResult(600));
}

// The passing player needs ten landings and the second player fourteen, so the second's strikes
// drive the spike less far on average. The player's name becomes the test's suffix and must
// therefore be unique and made of characters a test name allows.
INSTANTIATE_TEST_SUITE_P(Players, GoldenSpikeDrive,
                         testing::Values(DriveRow{players::Players::PASS, 10, true},
                                         DriveRow{"second", 14, false}),
                         [](const auto& info) { return std::string(info.param.player); });

TEST_F(GoldenSpikePlay, APlayerWhoAlwaysMissesLeavesTheSpikeUntouchedAndOnlyThePauseMenuEndsTheGame) {
    playToTheLine();
    auto p = player(players::Players::FAIL);
    int shots = 0;
    bool wasMoving = false;
    for (int i = 0; i < 5400; ++i) {
        playFrame(*p);
        const bool moving = Probe::target(g()).moving();
        // A shot is counted on the frame the target goes from moving to still. The states still,
        // moving, moving, still add one, on the fourth frame.
        shots += wasMoving && !moving;
        wasMoving = moving;
    }
    // Enough shots must have been fired for the untouched spike to mean that they missed, and not
    // that the player was idle.
    EXPECT_GE(shots, 20);
    EXPECT_EQ(Probe::spikeDepth(g()), 0);
    EXPECT_FALSE(Voriri::challengeResult());
    EXPECT_TRUE(isPlaying());
    framework::App::state().callOverlay(ScreenID::PAUSE);
    ASSERT_TRUE(driver.stepUntil([&] { return overlayID() == ScreenID::PAUSE; }, 10));
    press(PlaceholderPause::QUIT);
    ASSERT_TRUE(driver.stepUntil([&] { return !running(); }, 600));
}

TEST_F(GoldenSpikePlay, TheFactIsFoundByTappingTheMarkerOnTheLeftTrain) {
    playToTheLine();
    // The fact must be unknown beforehand, or finding it in this run would prove nothing.
    ASSERT_FALSE(framework::App::user()->hasFact(GoldenSpikeChallenge::ID));
    // The landings do not matter here. The player is run until the spike is driven, so the tap on
    // the marker must not keep the game from finishing.
    landingsUntilDriven(players::Players::FACT, 60 * 60);
    EXPECT_TRUE(framework::App::user()->hasFact(GoldenSpikeChallenge::ID));
    ASSERT_TRUE(Voriri::challengeResult());
}

TEST_F(GoldenSpikePlay, APressUnderTheOverlayOrBehindTheCountdownFillsNothing) {
    openGame();
    // The button's place is read once and used for both presses, under the goals panel and behind
    // the countdown.
    const auto at = buttonAt();
    driver.pointerDown(at.x, at.y);
    driver.step(120);
    EXPECT_EQ(Probe::meter(g()).power(), 0);
    EXPECT_FALSE(Probe::meter(g()).holding());
    driver.pointerUp(at.x, at.y);
    press(game::PlaceholderGamePanel::PLAY);
    ASSERT_TRUE(driver.stepUntil([&] { return isPlaying() && !host()->paused(); }, 200));
    framework::App::state().callOverlay(ScreenID::PAUSE);
    ASSERT_TRUE(driver.stepUntil([&] { return overlayID() == ScreenID::PAUSE && host()->paused(); }, 10));
    press(PlaceholderPause::RESUME);
    // While the countdown runs the host is still paused, so a press held for 30 frames must
    // neither fill the meter nor set the target moving.
    ASSERT_TRUE(host()->countdown()->isStarted());
    driver.pointerDown(at.x, at.y);
    driver.step(30);
    EXPECT_FALSE(Probe::meter(g()).holding());
    EXPECT_FALSE(Probe::target(g()).moving());
    driver.pointerUp(at.x, at.y);
}

TEST_F(GoldenSpikePlay, AHoldUnderWayWhenThePauseComesFiresNothingAndThePauseStopsTheStopwatch) {
    playToTheLine();
    const auto at = buttonAt();
    driver.pointerDown(at.x, at.y);
    // The moving target shows that the hold has taken effect before the pause cuts it off.
    ASSERT_TRUE(driver.stepUntil([&] { return Probe::target(g()).moving(); }, 120));
    framework::App::state().callOverlay(ScreenID::PAUSE);
    ASSERT_TRUE(driver.stepUntil([&] { return overlayID() == ScreenID::PAUSE && host()->paused(); }, 10));
    // Read only once the host is paused, since the stopwatch runs on during the frames before
    // that.
    const auto time = Probe::stopwatch(g()).time;
    // Letting go would normally fire the shot. During the pause it must leave the meter empty and
    // both hammers idle.
    driver.pointerUp(at.x, at.y);
    driver.step(120);
    EXPECT_EQ(Probe::stopwatch(g()).time, time);
    EXPECT_EQ(Probe::meter(g()).power(), 0);
    EXPECT_EQ(Probe::hank(g()).state(), game::HammerSwinger::IDLE);
    EXPECT_EQ(Probe::pym(g()).state(), game::HammerSwinger::IDLE);
    press(PlaceholderPause::RESUME);
    ASSERT_TRUE(driver.stepUntil([&] { return !host()->paused(); }, 400));
    // Checked again after the countdown, so that the broken-off hold does not come back when play
    // resumes.
    EXPECT_EQ(Probe::meter(g()).power(), 0);
    EXPECT_FALSE(Probe::meter(g()).holding());
    driver.step(60);
    EXPECT_GT(Probe::stopwatch(g()).time, time);
}

TEST_F(GoldenSpikePlay, DisposingMidGameLeavesNothingRegistered) {
    playToTheLine();
    auto p = player(players::Players::PASS);
    // Two hundred frames of real play come first, so the game is disposed in the middle of its
    // work and not fresh from the intro.
    for (int i = 0; i < 200; ++i)
        playFrame(*p);
    // The game and its button are held in locals, so that both can still be examined after
    // dispose.
    auto game = running();
    ASSERT_TRUE(game);
    const auto at = buttonAt();
    const auto button = Probe::button(*game);
    game->dispose();
    EXPECT_FALSE(button->hasEventListener(platform::MouseEvent::MOUSE_DOWN));
    // Taps where the button stood: the meter must stay empty.
    driver.tapAt(at.x, at.y);
    driver.step(10);
    EXPECT_EQ(Probe::meter(*game).power(), 0);
}
