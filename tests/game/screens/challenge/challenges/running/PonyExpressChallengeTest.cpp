// The mail ride's rules and art: the contract, the miles text, the course in its stacking order, the
// music on the first and third ticks, a crash that costs time only, the snake's approach and strike,
// the fence's frames, and the goals judged as the station comes in.

#include "PonyExpressTestSupport.h"

#include "game/user/User.h"
#include "platform/art/ArtContract.h"

#include <algorithm>
#include <cmath>
#include <set>

using namespace pony_test;
using game::Runner;

namespace {

// Checks the mail ride one moment at a time: Probe brings about a hit, a stopwatch time or the
// station's arrival, the driver runs a few ticks, and the state is read back. A crash here is a
// delay and not an end, so the tests follow the ride beyond it, and the goals depend on the
// stopwatch when the station comes in. Goals are read from the app's user through user(), which
// therefore needs the fixture's app in place. Tests that begin with openGame look at the ride
// before play, and those that begin with playGame at the ride under way.
game::User& user() {
    return *framework::App::user();
}

} // namespace

TEST(PonyExpressArt, TheContractNamesEveryPartTheRideReads) {
    // Having no children, this clip turns the contract's whole list into gaps.
    auto empty = std::make_shared<platform::MovieClip>();
    std::set<std::string> missing;
    for (const auto& gap : PonyExpressChallenge::artContract().gaps(*empty))
        missing.insert(gap.shortForm());
    const std::set<std::string> expected = {"groundTile",
                                            "skyTile",
                                            "sky",
                                            "farBG",
                                            "midBG",
                                            "nearBG",
                                            "midGround",
                                            "foreground",
                                            "factoid",
                                            "obstacles",
                                            "obstacles/snake",
                                            "obstacles/fence",
                                            "mailCarrier",
                                            "mailCarrier/objectiveCollision",
                                            "mailCarrier/obstacleCollision",
                                            "station/postFront"};
    // Extra gaps are accepted; what fails is a listed part that the contract no longer asks for.
    for (const auto& name : expected)
        EXPECT_TRUE(missing.contains(name)) << name << " in " << testing::PrintToString(missing);
}

// A distance and the text it should show. 2.4999 reads 2.50, so the text is rounded and not cut
// off, and 0.004 rounds down to 0.00.
struct MilesCase {
    double miles;
    const char* text;
};

class PonyExpressMiles : public testing::TestWithParam<MilesCase> {};

TEST_P(PonyExpressMiles, ReadToTwoDecimals) {
    EXPECT_EQ(PonyExpressChallenge::milesText(GetParam().miles), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Miles, PonyExpressMiles,
                         testing::Values(MilesCase{0, "0.00 miles"}, MilesCase{1.25, "1.25 miles"},
                                         MilesCase{2.4999, "2.50 miles"}, MilesCase{0.004, "0.00 miles"}));

TEST_F(PonyExpressTest, TheCourseStandsInItsOrderAndTheStationWaitsOffIt) {
    openGame();
    auto& g = current();
    EXPECT_FALSE(g.artBroken());
    // Looks among the ride's direct children, so a part nested inside another clip would not be
    // found by it.
    const auto index = [&](const char* name) { return g.getChildIndex(g.getChildByName(name).get()); };
    const char* order[] = {"sky",       "farBG",     "midBG",       "nearBG",    "factoid",
                           "midGround", "obstacles", "mailCarrier", "foreground"};
    // Comparing neighbours settles the whole order, and a strict less-than still lets other
    // children stand between two of them.
    for (std::size_t i = 1; i < std::size(order); ++i)
        EXPECT_LT(index(order[i - 1]), index(order[i])) << order[i - 1] << " below " << order[i];
    EXPECT_FALSE(Probe::station(g)->parent()) << "the station waits off the course";
    // The mail rider already has his gait and full speed behind the goals panel, with no standing
    // start to wait out.
    EXPECT_EQ(Probe::runner(g).runType(), 1) << "the rider gallops from its making";
    EXPECT_DOUBLE_EQ(Probe::runSpeed(g), 1);
}

TEST_F(PonyExpressTest, TheIntroAndTheGallopStartOnTheFirstTickAndTheThemeOnTheThird) {
    openGame();
    auto& g = current();
    auto gallop = Probe::gallop(g);
    auto theme = Probe::theme(g);
    // Taken before PLAY, as the mark against which the first tick of play shows itself.
    const double miles = Probe::miles(g);
    press(game::PlaceholderGamePanel::PLAY);
    // Ticked first once play begins behind the countdown: the miles tell the ticks apart.
    ASSERT_TRUE(driver.stepUntil([&] { return Probe::miles(g) > miles; }, 400));
    EXPECT_TRUE(gallop->sound()->isPlaying());
    EXPECT_FALSE(theme->sound()->isPlaying());
    // The wait above stopped after the first tick, so this is the second and the next step the
    // third.
    driver.step();
    EXPECT_FALSE(theme->sound()->isPlaying());
    driver.step();
    EXPECT_TRUE(theme->sound()->isPlaying());
}

TEST_F(PonyExpressTest, ACrashStopsTheCourseForItsLengthAndTheRideGoesOnInTheFirstGait) {
    playGame();
    auto& g = current();
    auto obstacle = Probe::obstacles(g)[1];
    // Calls the collision directly, so the test does not depend on where the obstacle stands.
    Probe::hitObstacle(g, obstacle);
    EXPECT_FALSE(obstacle->visible());
    EXPECT_TRUE(Probe::runner(g).isCrashing());
    EXPECT_DOUBLE_EQ(Probe::runSpeed(g), 0);
    const double miles = Probe::miles(g);
    // Copied as a value, so that it keeps the time at the crash while the stopwatch goes on.
    const auto time = Probe::stopwatch(g).time;
    driver.step(30);
    EXPECT_EQ(Probe::miles(g), miles) << "no ground is ridden in a crash";
    // Thirty steps at 60 a second are 500 ms; the 10 ms of slack allow for rounding in the steps.
    EXPECT_GE(Probe::stopwatch(g).time, time + 490) << "the stopwatch runs";
    ASSERT_TRUE(driver.stepUntil([&] { return Probe::runSpeed(g) > 0; }, 200));
    // Type 1, the gait the ride began with, whatever the rider had reached before the crash.
    EXPECT_EQ(Probe::runner(g).runType(), 1);
    EXPECT_FALSE(Probe::runner(g).isCrashing());
    // The phase is the same as before the hit: the rider's crash does not move the ride into a
    // phase of its own.
    EXPECT_EQ(Probe::phase(g), Phase::Riding);
}

TEST_F(PonyExpressTest, TheSnakeLiesStillFarOffAndStrikesOncePerApproach) {
    playGame();
    auto& g = current();
    auto snake = Probe::snake(g);
    auto& view = *snake->view;
    const double riderX = Probe::runner(g).view()->x();
    // Far outside the view, where three ticks must not carry the snake into its approach.
    view.setX(3000);
    driver.step(3);
    EXPECT_EQ(view.currentLabel(), PonyExpressChallenge::SNAKE_INTRO);
    // Allows one frame beyond the label, so the test asks that the snake be held near its start
    // and not on one exact frame.
    EXPECT_LE(view.currentFrame(), view.frameOfLabel(PonyExpressChallenge::SNAKE_INTRO) + 1)
        << "held at the start";
    // Within the view it plays on from its approach, not yet striking.
    view.setX(1000);
    driver.step(3);
    EXPECT_GT(view.currentFrame(), 1);
    // The frames advance but the label stays, which separates the approach from the strike.
    EXPECT_EQ(view.currentLabel(), PonyExpressChallenge::SNAKE_INTRO);
    // Near the rider it strikes, and stays struck as its strike plays out.
    view.setX(riderX + 250);
    // A single tick is enough: the strike begins in the tick that finds the snake this near.
    driver.step();
    EXPECT_EQ(view.currentLabel(), PonyExpressChallenge::SNAKE_SNAP);
    const int struck = view.currentFrame();
    driver.step(3);
    // If the strike were started again on each tick, the frame would be no further on after three
    // steps than after the first.
    EXPECT_GT(view.currentFrame(), struck) << "the strike plays on, not from its start each tick";
}

TEST_F(PonyExpressTest, TheFenceTurnsFromItsFirstFrameFarAwayToItsLastLevelWithTheRider) {
    playGame();
    auto& g = current();
    auto fence = Probe::fence(g);
    const double riderX = Probe::runner(g).view()->x();
    const int frames = fence->totalFrames();
    // Runs from far ahead to behind the rider, so the frame number rises from one clamp to the
    // other.
    for (const double ahead : {2000.0, 1136.0, 568.0, 0.0, -300.0}) {
        fence->setX(riderX + ahead);
        driver.step();
        // Measured after the step, because the tick moves the fence before its frame is compared;
        // using the distance set above would be slightly off.
        const double d = fence->x() - riderX;
        // A fence 284 ahead has covered three quarters of the 1136, so it shows the frame three
        // quarters of the way through. Without the clamp, distances beyond 1136 would ask for
        // frames below 1.
        const int expected = std::clamp(static_cast<int>(std::floor((1 - d / 1136) * frames)), 1, frames);
        EXPECT_EQ(fence->currentFrame(), expected) << ahead;
    }
    EXPECT_EQ(fence->currentFrame(), frames);
}

// A stopwatch reading in milliseconds and whether each of the three goals should be held after it.
struct GoalCase {
    std::int32_t ms;
    bool time1, time2, time3;
};

// The fixture already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class PonyExpressGoals : public PonyExpressTest, public testing::WithParamInterface<GoalCase> {};

TEST_P(PonyExpressGoals, AreJudgedByTheStopwatchAsTheStationComesIn) {
    playGame();
    auto& g = current();
    // Set after play has begun and with no step before the station is placed: one more tick would
    // carry 70000 past its limit and fail the case.
    Probe::stopwatch(g).time = GetParam().ms;
    Probe::placeStation(g);
    EXPECT_EQ(user().hasAchievement(PonyExpressChallenge::ACHV_TIME1), GetParam().time1);
    EXPECT_EQ(user().hasAchievement(PonyExpressChallenge::ACHV_TIME2), GetParam().time2);
    EXPECT_EQ(user().hasAchievement(PonyExpressChallenge::ACHV_TIME3), GetParam().time3);
    // The station below the obstacles, its post above the rider.
    EXPECT_EQ(g.getChildIndex(Probe::station(g).get()) + 1, Probe::obstacleLayerIndex(g));
    // The post's front goes right above the rider, so he passes behind the post but in front of
    // the station.
    EXPECT_EQ(g.getChildIndex(Probe::postFront(g).get()), g.getChildIndex(Probe::runner(g).view().get()) + 1);
}

// The limits are inclusive: 70000 earns the first goal and 70001 does not, 50000 earns the third
// and 50001 loses it. A faster time keeps the slower goals too, so 50000 earns all three.
INSTANTIATE_TEST_SUITE_P(Times, PonyExpressGoals,
                         testing::Values(GoalCase{70000, true, false, false},
                                         GoalCase{70001, false, false, false},
                                         GoalCase{60000, true, true, false},
                                         GoalCase{50000, true, true, true},
                                         GoalCase{50001, true, true, false}));
