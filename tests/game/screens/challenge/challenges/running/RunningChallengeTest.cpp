// The runner base: the rider's segments and its fixed clock, the jump hold, the circle contacts,
// the obstacles' snap to the first objective, and the press and release of a jump.

#include "game/screens/challenge/challenges/ClipTestSupport.h"

#include "game/screens/challenge/challenges/running/CollisionEvent.h"
#include "game/screens/challenge/challenges/running/JumpHold.h"
#include "game/screens/challenge/challenges/running/Runner.h"
#include "game/screens/challenge/challenges/running/RunningChallenge.h"
#include "platform/art/ArtContract.h"
#include "platform/core/Random.h"
#include "platform/events/MouseEvent.h"
#include "platform/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using game::CollisionEvent;
using game::JumpHold;
using game::Runner;
using platform::FrameLabel;

namespace {

// The placeholder rider's frame layout: each segment's first and last frame.
const std::vector<FrameLabel> LABELS = {
    {"run0_loop", 1}, {"run0_end", 2},         {"run1_loop", 3}, {"run1_end", 10},   {"run2_loop", 11},
    {"run2_end", 18}, {"run3_loop", 19},       {"run3_end", 26}, {"jump_start", 27}, {"jump_loop", 38},
    {"jump_end", 42}, {"land_to_run_end", 53}, {"idle", 54},     {"idle_end", 57},   {"crash", 58}};
constexpr int FRAMES = 80;

// A circle of radius r about its origin, as the art draws a collision clip.
std::function<std::shared_ptr<platform::DisplayObject>()> circle(double r) {
    return [r]() -> std::shared_ptr<platform::DisplayObject> { return clip_test::box(-r, -r, 2 * r, 2 * r); };
}

std::shared_ptr<platform::MovieClip> riderClip(bool withCircles = true) {
    std::vector<clip_test::Part> parts;
    if (withCircles) {
        parts.push_back({Runner::OBJECTIVE_COLLISION, circle(10)});
        parts.push_back({Runner::OBSTACLE_COLLISION, circle(10)});
    }
    return clip_test::clip(FRAMES, parts, 60, LABELS, "rider");
}

// The rider's events in order.
struct Recorder {
    explicit Recorder(Runner& runner) {
        for (const char* type :
             {Runner::EVENT_JUMP, Runner::EVENT_RUN, Runner::EVENT_CRASH, Runner::EVENT_JUMP_LAND,
              Runner::EVENT_JUMP_LOOP, Runner::EVENT_CRASH_COMPLETE})
            runner.addEventListener(type, [this](platform::Event& e) { events.push_back(e.type()); });
    }
    std::vector<std::string> events;
};

void steps(Runner& runner, int n) {
    for (int i = 0; i < n; ++i)
        runner.tick(Runner::ANIM_FRAME_TIME);
}

// ---- Segments ----------------------------------------------------------------------------------

struct SegmentCase {
    const char* name;
    // What the player does to a rider galloping in gait 3, with the rider's clock between.
    std::function<void(Runner&)> play;
    std::string label;
    int frame;
    std::vector<std::string> events;
    int runType = 3;
};

class RiderSegments : public testing::TestWithParam<SegmentCase> {};

TEST_P(RiderSegments, EndAsTheFramesSay) {
    const auto& c = GetParam();
    Runner runner(riderClip());
    runner.run(3);
    Recorder recorder(runner);
    c.play(runner);
    EXPECT_EQ(runner.currentLabel(), c.label);
    EXPECT_EQ(runner.view()->currentFrame(), c.frame);
    EXPECT_EQ(recorder.events, c.events);
    EXPECT_EQ(runner.runType(), c.runType);
}

const SegmentCase SEGMENT_CASES[] = {
    {"AGaitLoopsFromItsEndBackToItsLoop", [](Runner& r) { steps(r, 7); }, "run3_loop", 19, {}},
    {"TheTakeOffReachesTheHoverAndSaysSoOnce",
     [](Runner& r) {
         EXPECT_TRUE(r.jump());
         steps(r, 11);
     },
     "jump_loop",
     38,
     {"jump", "runner_jump_loop"}},
    {"TheHoverLoopsSilently",
     [](Runner& r) {
         r.jump();
         steps(r, 11 + 3 * 3);
     },
     "jump_loop",
     38,
     {"jump", "runner_jump_loop"}},
    {"AJumpIsRefusedInAJump",
     [](Runner& r) {
         r.jump();
         steps(r, 4);
         EXPECT_FALSE(r.jump());
     },
     "jump_start",
     31,
     {"jump"}},
    {"AJumpIsRefusedInACrash",
     [](Runner& r) {
         r.crash();
         steps(r, 3);
         EXPECT_FALSE(r.jump());
     },
     "crash",
     61,
     {"crash"}},
    {"JumpEndIsRefusedOutsideTheHover",
     [](Runner& r) {
         EXPECT_FALSE(r.jumpEnd());
         r.jump();
         steps(r, 5);
         EXPECT_FALSE(r.jumpEnd());
     },
     "jump_start",
     32,
     {"jump"}},
    {"TheLandingEndsInTheGaitStoredDuringTheJump",
     [](Runner& r) {
         r.jump();
         steps(r, 11);
         r.run(2);
         EXPECT_TRUE(r.jumpEnd());
         EXPECT_TRUE(r.isJumpEnding());
         steps(r, 11);
     },
     "run2_loop",
     11,
     {"jump", "runner_jump_loop", "jump_land"},
     2},
    {"ACrashFromTheAirEndsOnTheLastFrame",
     [](Runner& r) {
         r.jump();
         steps(r, 5);
         r.crash();
         steps(r, FRAMES - 58);
         steps(r, 5);
     },
     "crash",
     FRAMES,
     {"jump", "crash", "runner_crash_complete"}},
    {"RunAbandonsACrash",
     [](Runner& r) {
         r.crash();
         steps(r, 3);
         r.run(1);
     },
     "run1_loop",
     3,
     {"crash", "run"},
     1},
    {"StandingStaysOnItsEndFrame",
     [](Runner& r) {
         r.run(0);
         steps(r, 6);
         EXPECT_TRUE(r.jump()) << "a standing rider jumps";
     },
     "jump_start",
     27,
     {"run", "jump"},
     0},
    {"IdleStaysOnItsEndFrame",
     [](Runner& r) {
         r.stop();
         steps(r, 9);
     },
     "idle_end",
     57,
     {},
     0},
};

INSTANTIATE_TEST_SUITE_P(Rider, RiderSegments, testing::ValuesIn(SEGMENT_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The fixed clock ---------------------------------------------------------------------------

struct ClockCase {
    const char* name;
    std::vector<double> ticks;
    int steps;
};

class RiderClock : public testing::TestWithParam<ClockCase> {};

TEST_P(RiderClock, StepsOncePerWhole60thOfASecond) {
    Runner runner(riderClip());
    runner.crash(); // 22 frames to its end: room to count steps
    for (double dt : GetParam().ticks)
        runner.tick(dt);
    EXPECT_EQ(runner.view()->currentFrame() - 58, GetParam().steps);
}

const ClockCase CLOCK_CASES[] = {
    {"ATenthOfASecondTakesSixSteps", {0.1}, 6},
    {"AHalfStepTakesNone", {1.0 / 120}, 0},
    {"TwoHalfStepsTakeOne", {1.0 / 120, 1.0 / 120}, 1},
    {"ThirtiethsTakeTwoEach", {1.0 / 30, 1.0 / 30}, 4},
    {"NoTimeTakesNone", {0, 0}, 0},
};

INSTANTIATE_TEST_SUITE_P(Rider, RiderClock, testing::ValuesIn(CLOCK_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The jump hold -----------------------------------------------------------------------------

struct HoldCase {
    const char* name;
    // The events before each tick of 1/60 s: 'h' the hover begins, 'r' a release, '.' nothing.
    std::string script;
    // The tick (from 1) in which the hover is to end, or 0 for none within the script.
    int endsOnTick;
};

class JumpHoldTable : public testing::TestWithParam<HoldCase> {};

TEST_P(JumpHoldTable, EndsTheHoverWhenTheRulesSay) {
    JumpHold hold(0.25);
    int endedOn = 0;
    int tick = 0;
    for (char event : GetParam().script) {
        if (event == 'h')
            hold.hoverBegan();
        else if (event == 'r')
            hold.released();
        else if (event == 'c')
            continue; // a crash: no hover follows, no tick counted
        ++tick;
        if (hold.tick(1.0 / 60) && endedOn == 0)
            endedOn = tick;
    }
    EXPECT_EQ(endedOn, GetParam().endsOnTick);
}

const HoldCase HOLD_CASES[] = {
    // Held: the hover lasts 0.25 s, counted from the tick in which it began.
    {"HeldHoversAQuarterSecond", "h" + std::string(20, '.'), 15},
    // Let go in the take-off: a hover of no length.
    {"ReleasedInTheTakeOffHoversNotAtAll", "r..h....", 4},
    // Let go in the hover: the landing starts on the next tick.
    {"ReleasedInTheHoverLandsOnTheNextTick", "h...r...", 5},
    // The marker outlives a crash before the hover: the next jump's hover ends at once, held.
    {"TheReleaseMarkerCarriesOverACrash", "r.c..h.......", 5},
    {"NoHoverNoEnd", "........", 0},
};

INSTANTIATE_TEST_SUITE_P(Ride, JumpHoldTable, testing::ValuesIn(HOLD_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JumpHold, TheMarkerIsTheReleaseBeforeAnyHover) {
    JumpHold hold(0.25);
    hold.released();
    EXPECT_EQ(hold.fuse(), JumpHold::RELEASED_EARLY);
    hold.hoverBegan();
    EXPECT_EQ(hold.fuse(), JumpHold::AT_ONCE);
}

// ---- Circle contacts ---------------------------------------------------------------------------

class RiderContacts : public testing::Test {
protected:
    void SetUp() override {
        scene->addChild(rider);
        rider->setX(100);
        rider->setY(100);
        layer->setScale(2);
        scene->addChild(layer);
    }
    // An object of the layer whose circle has radius r (in its own units), at scene point (x, y).
    std::shared_ptr<platform::DisplayObject> object(double x, double y, double r) {
        auto o = std::make_shared<platform::Sprite>();
        auto c = clip_test::box(-r, -r, 2 * r, 2 * r);
        c->setName(Runner::OBJECT_COLLISION);
        o->addChild(c);
        o->setX(x / layer->scaleX());
        o->setY(y / layer->scaleY());
        layer->addChild(o);
        return o;
    }
    const platform::DisplayObject& circle() {
        return *runner.view()->getChildByName(Runner::OBJECTIVE_COLLISION);
    }

    std::shared_ptr<platform::Sprite> scene = std::make_shared<platform::Sprite>();
    std::shared_ptr<platform::MovieClip> rider = riderClip();
    Runner runner{rider};
    std::shared_ptr<platform::Sprite> layer = std::make_shared<platform::Sprite>();
};

TEST_F(RiderContacts, CirclesThatJustTouchCount) {
    // Radii 10 (the rider's) and 2 × 5 (an object at scale 2): 20 apart is touching.
    auto touching = object(120, 100, 5);
    EXPECT_EQ(runner.testCollision(circle(), {touching}), touching);
    auto apart = object(100, 120.001, 5);
    EXPECT_EQ(runner.testCollision(circle(), {apart}), nullptr);
}

TEST_F(RiderContacts, OnlyTheFirstTouchedObjectOfTheListIsReportedAndNeverAHiddenOne) {
    auto first = object(105, 100, 5);
    auto second = object(100, 100, 5);
    EXPECT_EQ(runner.testCollision(circle(), {first, second}), first);
    first->setVisible(false);
    EXPECT_EQ(runner.testCollision(circle(), {first, second}), second);
    second->setVisible(false);
    EXPECT_EQ(runner.testCollision(circle(), {first, second}), nullptr);
}

TEST_F(RiderContacts, ATouchIsReportedOncePerTestForAsLongAsItLasts) {
    auto a = object(100, 100, 5);
    auto b = object(102, 100, 5);
    std::vector<std::shared_ptr<platform::DisplayObject>> reported;
    runner.addEventListener(CollisionEvent::OBJECTIVE, [&](platform::Event& e) {
        reported.push_back(static_cast<CollisionEvent&>(e).object());
    });
    const std::vector<std::shared_ptr<platform::DisplayObject>> objects = {a, b};
    runner.testObjectiveCollision(&objects);
    runner.testObjectiveCollision(&objects);
    runner.testObjectiveCollision(nullptr);
    EXPECT_EQ(reported, (std::vector<std::shared_ptr<platform::DisplayObject>>{a, a}));
}

TEST(RiderContactsWithoutCircles, AFrameWithoutTheCircleSkipsItsTest) {
    auto scene = std::make_shared<platform::Sprite>();
    auto clip = riderClip(false);
    scene->addChild(clip);
    Runner runner(clip);
    int reports = 0;
    runner.addEventListener(CollisionEvent::OBSTACLE, [&](platform::Event&) { ++reports; });
    auto o = std::make_shared<platform::Sprite>();
    auto c = clip_test::box(-50, -50, 100, 100);
    c->setName(Runner::OBJECT_COLLISION);
    o->addChild(c);
    scene->addChild(o);
    const std::vector<std::shared_ptr<platform::DisplayObject>> objects = {o};
    runner.testObstacleCollision(&objects);
    EXPECT_EQ(reports, 0);
}

// ---- The base: snap, press and release ---------------------------------------------------------

// A ride of one objective, one obstacle and the rider, at course scale 1.
class TestRide final : public game::RunningChallenge {
public:
    TestRide() : RunningChallenge("testRide", "TestRide", "Points") {}
    const platform::ArtContract& contract() const override {
        static const platform::ArtContract none;
        return none;
    }
    void buildCourse() {
        auto objectives = std::make_shared<platform::Sprite>();
        objectives->addChild(item(20));
        buildObjectivesLayer(objectives, 100, 1, 0);
        auto obstacles = std::make_shared<platform::Sprite>();
        obstacles->addChild(item(20));
        buildObstaclesLayer(obstacles, 100, 1, 0);
        buildRunner(riderClip());
    }
    static std::shared_ptr<platform::Sprite> item(double w) {
        auto o = std::make_shared<platform::Sprite>();
        o->addChild(clip_test::box(0, -w, w, w));
        auto c = clip_test::box(0, -w, w, w);
        c->setName(Runner::OBJECT_COLLISION);
        o->addChild(c);
        return o;
    }
    using RunningChallenge::objectives;
    using RunningChallenge::obstacles;
    using RunningChallenge::setRunSpeed;
    std::shared_ptr<Runner> rider() const { return _runner; }
    void onRunnerJumpLoopEnd() override { ++releases; }
    int releases = 0;
};

class RunnerBase : public testing::Test {
protected:
    void SetUp() override {
        driver.stage().addChild(ride);
        ride->buildCourse();
        ride->open();
    }
    void TearDown() override {
        ride->dispose();
        driver.stage().removeChildren();
    }
    void press() { ride->dispatchEvent(platform::MouseEvent(platform::MouseEvent::MOUSE_DOWN)); }
    void release() { driver.stage().dispatchEvent(platform::MouseEvent(platform::MouseEvent::MOUSE_UP)); }
    std::size_t releaseListeners() { return driver.stage().listenerCount(platform::MouseEvent::MOUSE_UP); }
    void ticks(int n) {
        for (int i = 0; i < n; ++i)
            ride->tick(1.0 / 60);
    }

    platform::Random::Override noScatter{[] { return 0.0; }};
    platform::HeadlessDriver driver{1136, 768};
    std::shared_ptr<TestRide> ride = std::make_shared<TestRide>();
};

TEST_F(RunnerBase, AnObstaclePlacedWithin400OfTheFirstObjectiveMovesToItsXAndNotFromFurther) {
    ride->setRunSpeed(0);
    auto& objective = *ride->objectives()->front();
    auto& obstacle = *ride->obstacles().front();
    // Sent out at the left, the obstacle is placed anew at the design width (no scatter at all).
    for (const auto& [objectiveX, expected] :
         {std::pair{1136.0 - 400, 1136.0 - 400}, {1136.0 - 400.5, 1136.0}}) {
        objective.setX(objectiveX);
        obstacle.setX(-100);
        ticks(1);
        EXPECT_DOUBLE_EQ(obstacle.x(), expected) << "objective at " << objectiveX;
    }
}

TEST_F(RunnerBase, APressAtNoSpeedNeitherJumpsNorListensForTheRelease) {
    ride->setRunSpeed(0);
    const auto before = releaseListeners();
    press();
    EXPECT_FALSE(ride->rider()->isJumping());
    EXPECT_EQ(releaseListeners(), before);
}

TEST_F(RunnerBase, AReleaseInTheTakeOffOrTheHoverCallsTheHookAndInTheLandingNot) {
    press();
    ASSERT_TRUE(ride->rider()->isJumping());
    release();
    EXPECT_EQ(ride->releases, 1) << "in the take-off";
    ticks(11);
    press(); // refused: the rider is in the air, and nothing listens for its release
    release();
    EXPECT_EQ(ride->releases, 1);
    ride->rider()->jumpEnd();
    ticks(3);
    ASSERT_TRUE(ride->rider()->isJumping());
    release();
    EXPECT_EQ(ride->releases, 1) << "in the landing";
}

TEST_F(RunnerBase, APauseLetsGoOfTheReleaseAndAPausedRideTakesNoPress) {
    ride->setPaused(true);
    press();
    EXPECT_FALSE(ride->rider()->isJumping());
    ride->setPaused(false);

    const auto before = releaseListeners();
    press();
    ASSERT_EQ(releaseListeners(), before + 1);
    ride->setPaused(true);
    EXPECT_EQ(releaseListeners(), before);
    release();
    EXPECT_EQ(ride->releases, 0) << "a release during the pause is not seen";
}

TEST_F(RunnerBase, DisposingLeavesNothingListening) {
    press();
    ride->dispose();
    EXPECT_EQ(ride->listenerCount(platform::MouseEvent::MOUSE_DOWN), 0u);
    EXPECT_EQ(ride->rider()->listenerCount(Runner::EVENT_JUMP_LOOP), 0u);
    EXPECT_EQ(ride->rider()->listenerCount(CollisionEvent::OBSTACLE), 0u);
    EXPECT_EQ(ride->numChildren(), 0u);
}

} // namespace
