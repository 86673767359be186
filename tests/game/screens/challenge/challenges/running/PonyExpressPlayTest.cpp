// Scripted riders through the real host and overlays, on a seeded random source: one who jumps every
// obstacle, one who never jumps, one who taps the fact marker, one who holds the fact already; a
// pause mid-ride, leaving mid-ride, and a screenshot mid-ride.

#include "PonyExpressTestSupport.h"

#include "game/user/User.h"
#include "platform/events/Event.h"
#include "platform/events/MouseEvent.h"
#include "platform/host/OffscreenPresenter.h"
#include "platform/render/Renderer.h"

#include <filesystem>

using namespace pony_test;
using game::Runner;
using game::ScreenID;
using game::Voriri;

namespace {

game::User& user() {
    return *framework::App::user();
}

const char* const GOALS[] = {PonyExpressChallenge::ACHV_TIME1, PonyExpressChallenge::ACHV_TIME2,
                             PonyExpressChallenge::ACHV_TIME3};

// What a ride showed on its way to the station.
struct Ride {
    int crashes = 0;
    int ridingFrames = 0;       // frames in which the ground to the station shrank
    double milesAtStation = -1; // when the last of the ground was ridden
    std::int32_t timeAtStation = -1;
    bool onScreenAtStation = false;
    bool courseStoodInCrashes = true;
    bool stopwatchRanInCrashes = true;
};

} // namespace

class PonyExpressRide : public PonyExpressTest {
protected:
    // Plays `player` until the station is placed; what it saw.
    Ride rideToStation(players::Player& player, int frames) {
        Ride ride;
        bool wasCrashing = false;
        for (int frame = 0; frame < frames && running(); ++frame) {
            auto& g = current();
            const double distance = Probe::stationDistance(g);
            const double obstacleX = Probe::obstacles(g)[0]->x();
            const auto time = Probe::stopwatch(g).time;
            const bool crashing = Probe::runner(g).isCrashing() && Probe::runSpeed(g) == 0;
            playFrame(player);
            if (!running())
                break;
            if (crashing && wasCrashing) {
                ride.courseStoodInCrashes &= Probe::obstacles(g)[0]->x() == obstacleX;
                ride.stopwatchRanInCrashes &= Probe::stopwatch(g).time > time;
            }
            const bool nowCrashing = Probe::runner(g).isCrashing();
            ride.crashes += nowCrashing && !wasCrashing;
            wasCrashing = nowCrashing;
            if (Probe::stationDistance(g) < distance)
                ++ride.ridingFrames;
            if (distance > 0 && Probe::stationDistance(g) <= 0)
                ride.milesAtStation = Probe::miles(g);
            if (Probe::stationPlaced(g)) {
                ride.timeAtStation = Probe::stopwatch(g).time;
                ride.onScreenAtStation = Probe::gameObjectsOnScreen(g);
                break;
            }
        }
        return ride;
    }

    void expectTimeScore() {
        const auto& result = Voriri::challengeResult();
        ASSERT_TRUE(result);
        EXPECT_EQ(result->unit, "Seconds");
        EXPECT_TRUE(result->passed);
        EXPECT_TRUE(result->timeScore);
    }
};

TEST_F(PonyExpressRide, ARiderWhoJumpsEveryObstacleReachesTheStationWithinFiftySecondsAndEarnsAllThreeGoals) {
    playGame();
    auto pass = player(players::Players::PASS);
    const Ride ride = rideToStation(*pass, 60 * 60);
    ASSERT_TRUE(running());
    EXPECT_EQ(ride.crashes, 0);
    EXPECT_NEAR(ride.ridingFrames / 60.0, 50000.0 / 1200, 1.0 / 60) << "41.67 s of riding";
    EXPECT_NEAR(ride.milesAtStation, 2.5, 0.01);
    EXPECT_EQ(Probe::miler(current()).unitNameDetail(), "") << "the miles are the detail text alone";
    EXPECT_TRUE(ride.onScreenAtStation) << "the last obstacles stood on screen";
    EXPECT_GT(ride.timeAtStation, 41667);
    EXPECT_LT(ride.timeAtStation, 50000);
    for (const char* goal : GOALS)
        EXPECT_TRUE(user().hasAchievement(goal)) << goal;

    auto& g = current();
    ASSERT_TRUE(driver.stepUntil([&] { return Probe::phase(g) == Phase::Arrived; }, 60 * 10));
    const auto stopped = Probe::stopwatch(g).time;
    // A tap after the arrival does nothing.
    driver.pointerDown(pressPoint().x, pressPoint().y);
    driver.pointerUp(pressPoint().x, pressPoint().y);
    EXPECT_FALSE(Probe::runner(g).isJumping());
    EXPECT_DOUBLE_EQ(Probe::runSpeed(g), 0);
    driver.step(5);
    EXPECT_EQ(Probe::stopwatch(g).time, stopped) << "the stopwatch stopped at the arrival";
    ASSERT_TRUE(runToResult(60 * 10));
    expectTimeScore();
    EXPECT_EQ(Voriri::challengeResult()->score, stopped);
    EXPECT_NE(lastEnd().find("new_achievements: 3"), std::string::npos) << lastEnd();
}

TEST_F(PonyExpressRide, ARiderWhoNeverJumpsFallsAtEveryObstacleAndReachesTheStationAfterSeventySeconds) {
    playGame();
    auto fail = player(players::Players::FAIL);
    const Ride ride = rideToStation(*fail, 60 * 150);
    ASSERT_TRUE(running());
    EXPECT_GE(ride.crashes, 15);
    EXPECT_TRUE(ride.courseStoodInCrashes);
    EXPECT_TRUE(ride.stopwatchRanInCrashes);
    EXPECT_NEAR(ride.ridingFrames / 60.0, 50000.0 / 1200, 1.0 / 60) << "crashes cost time, not ground";
    EXPECT_GT(ride.timeAtStation, 70000);
    for (const char* goal : GOALS)
        EXPECT_FALSE(user().hasAchievement(goal)) << goal;
    ASSERT_TRUE(runToResult(60 * 20));
    expectTimeScore();
    EXPECT_GT(Voriri::challengeResult()->score, 70000);
    EXPECT_TRUE(log.contains("CHALLENGE COMPLETE: ")) << testing::PrintToString(log.lines());
}

TEST_F(PonyExpressRide, AClickOnTheFactMarkerFindsTheFactHidesTheMarkerAndJumps) {
    playGame();
    auto fact = player(players::Players::FACT);
    auto& g = current();
    ASSERT_TRUE(Probe::factoid(g));
    bool jumpedOnIt = false;
    ASSERT_TRUE(playUntil(
        *fact,
        [&] {
            if (!user().hasFact(PonyExpressChallenge::ID))
                return false;
            jumpedOnIt = Probe::runner(g).isJumping();
            return true;
        },
        60 * 40));
    EXPECT_TRUE(jumpedOnIt) << "the click's press also jumps";
    EXPECT_FALSE(Probe::factoid(g)->visible());
    EXPECT_EQ(log.count("NEW FACT FOUND!: ponyExpress"), 1u);
    EXPECT_NE(Probe::phase(g), Phase::Ended);
}

TEST_F(PonyExpressRide, APlayerHoldingTheFactSeesNoMarkerAndClicksFindNothing) {
    user().addFact(PonyExpressChallenge::ID);
    playGame();
    auto& g = current();
    EXPECT_FALSE(Probe::factoid(g));
    EXPECT_FALSE(g.getChildByName("factoid")) << "the marker's layer was not built";
    auto pass = player(players::Players::PASS);
    for (int frame = 0; frame < 60 * 5; ++frame)
        playFrame(*pass);
    EXPECT_FALSE(log.contains("NEW FACT FOUND!"));
}

TEST_F(PonyExpressRide, APauseMidRideHoldsTheStopwatchSilencesTheGallopAndResumesBehindTheCountdown) {
    playGame();
    auto pass = player(players::Players::PASS);
    for (int frame = 0; frame < 120; ++frame)
        playFrame(*pass);
    pointer.letGo();
    auto& g = current();
    auto gallop = Probe::gallop(g);
    auto theme = Probe::theme(g);
    ASSERT_TRUE(gallop && theme);
    ASSERT_TRUE(driver.tapOn(*host()->pauseButton()->view));
    ASSERT_TRUE(driver.stepUntil([&] { return overlayID() == ScreenID::PAUSE; }, 30));
    const auto time = Probe::stopwatch(g).time;
    const double miles = Probe::miles(g);
    driver.step(120);
    EXPECT_EQ(Probe::stopwatch(g).time, time) << "the stopwatch is held";
    EXPECT_EQ(Probe::miles(g), miles) << "the course stands";
    EXPECT_EQ(gallop->sound()->volume(), 0) << "the gallop is silent";
    EXPECT_NEAR(theme->sound()->volume(), 0.25, 1e-9);
    ASSERT_TRUE(Probe::ambience(g));
    EXPECT_NEAR(Probe::ambience(g)->sound()->volume(), 0.25, 1e-9);

    press(game::PlaceholderPause::RESUME);
    EXPECT_TRUE(host()->paused()) << "behind the countdown";
    ASSERT_TRUE(driver.stepUntil([&] { return !host()->paused(); }, 400));
    EXPECT_EQ(Probe::stopwatch(g).time, time) << "the pause and the countdown are left out";
    EXPECT_EQ(gallop->sound()->volume(), 1);
    driver.step(60);
    EXPECT_GT(Probe::stopwatch(g).time, time);
    EXPECT_GT(Probe::miles(g), miles);
    EXPECT_NEAR(theme->sound()->volume(), 1, 1e-9);
}

TEST_F(PonyExpressRide, LeavingMidRideLeavesNothingRegistered) {
    playGame();
    auto pass = player(players::Players::PASS);
    for (int frame = 0; frame < 90; ++frame)
        playFrame(*pass);
    auto held = running();
    auto snake = Probe::snake(*held);
    snake->play();
    ASSERT_TRUE(snake->isStepping());
    framework::App::state().callScreen(ScreenID::START);
    ASSERT_TRUE(driver.stepUntil([&] { return !host(); }, 60));
    EXPECT_TRUE(held->disposed());
    EXPECT_FALSE(snake->isStepping());
    EXPECT_EQ(snake->view->listenerCount(platform::Event::ENTER_FRAME), 0u);
    EXPECT_EQ(held->listenerCount(platform::MouseEvent::CLICK), 0u);
    EXPECT_EQ(held->listenerCount(platform::MouseEvent::MOUSE_DOWN), 0u);
    for (const char* type : {Runner::EVENT_RUN, Runner::EVENT_JUMP, Runner::EVENT_CRASH,
                             Runner::EVENT_JUMP_LAND, Runner::EVENT_CRASH_COMPLETE})
        EXPECT_EQ(Probe::runner(*held).listenerCount(type), 0u) << type;
    EXPECT_FALSE(Probe::gallop(*held)->sound()->isPlaying());
    EXPECT_FALSE(Probe::theme(*held)->sound()->isPlaying());
}

TEST_F(PonyExpressRide, AScreenshotMidRide) {
    // The tile strips are rasters, drawn only with a renderer in place, as the game has.
    platform::Renderer::install();
    platform::OffscreenPresenter presenter(driver.host());
    playGame();
    auto pass = player(players::Players::PASS);
    for (int frame = 0; frame < 60 * 4 && running(); ++frame)
        playFrame(*pass);
    ASSERT_TRUE(running());
    const auto file = std::filesystem::temp_directory_path() / "ponyExpress-mid-ride.png";
    ASSERT_TRUE(presenter.writePng(driver.stage(), file));
    EXPECT_GT(std::filesystem::file_size(file), 0u);
}
