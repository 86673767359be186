// The bell ride's rules and art: the contract, the obstacle density, the standing start, the ring
// lock, a bell and an obstacle in one tick, the stone wall's frames, and leaving mid-ring or mid-break.

#include "HaskwynTestSupport.h"

#include "support/SwappedAppFolder.h"

#include "framework/net/AssetPackage.h"
#include "game/user/User.h"
#include "platform/art/ArtContract.h"
#include "platform/events/Event.h"

#include <algorithm>
#include <cmath>
#include <set>

using namespace haskwyn_test;
using game::Runner;
using game::Voriri;

// Checks the bell ride's rules in two ways: the contract and density tests call static functions
// with no game running, and the others run the ride in its host. There the driver steps the game,
// while Probe reads private state and calls the collision handlers directly, so a bell or an
// obstacle can be hit without riding up to it. Tests that begin with openGame meet the goals panel
// and must press PLAY, while those that begin with playGame go straight to the ride. The waits
// carry a step limit, so a state that is not reached fails an assertion.
TEST(HaskwynArt, TheContractNamesEveryPartTheRideReads) {
    // A clip with no children lacks whatever the contract asks for, so its gaps spell out the
    // contract itself.
    auto empty = std::make_shared<platform::MovieClip>();
    std::set<std::string> missing;
    for (const auto& gap : HaskwynChallenge::artContract().gaps(*empty))
        missing.insert(gap.shortForm());
    const std::set<std::string> expected = {"groundTile",
                                            "skyTile",
                                            "backgroundTile",
                                            "clouds",
                                            "backTrees",
                                            "homes",
                                            "midGround",
                                            "foreground",
                                            "objectives",
                                            "obstacles",
                                            "obstacles/stoneWall",
                                            "haskwyn",
                                            "haskwyn/objectiveCollision",
                                            "haskwyn/obstacleCollision",
                                            "woodBreak",
                                            "bellIcon"};
    // The check runs one way: a name dropped from the contract fails here, while a part newly
    // added to it does not.
    for (const auto& name : expected)
        EXPECT_TRUE(missing.contains(name)) << name << " in " << testing::PrintToString(missing);
}

// A bell count and the obstacle density it should give: 0.05 at the start plus 0.002 a bell, so 10
// bells give 0.05 + 0.02 = 0.07.
struct DensityCase {
    int bells;
    double density;
};

class HaskwynDensity : public testing::TestWithParam<DensityCase> {};

TEST_P(HaskwynDensity, RisesByTwoThousandthsABell) {
    // The tolerance absorbs binary rounding, as steps of 0.002 have no exact double value.
    EXPECT_NEAR(HaskwynChallenge::obstacleDensityFor(GetParam().bells), GetParam().density, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Bells, HaskwynDensity,
                         testing::Values(DensityCase{0, 0.05}, DensityCase{10, 0.07}, DensityCase{20, 0.09},
                                         DensityCase{30, 0.11}));

TEST_F(HaskwynTest, ThePlaceholderRiderHasItsSegmentsInFrameOrderAndFramesAfterTheCrash) {
    openGame();
    EXPECT_FALSE(current().artBroken());
    auto& rider = *Probe::runner(current()).view();
    for (const auto& label : Runner::labelsInOrder())
        EXPECT_TRUE(rider.hasLabel(label)) << label;
    // Strictly less, because the crash plays out over the frames that follow its label; a label on
    // the last frame would leave it nothing to play.
    EXPECT_LT(rider.frameOfLabel(Runner::CRASH), rider.totalFrames());
}

TEST_F(HaskwynTest, ARiderWithoutFramesAfterItsCrashIsRefusedAndTheRunEndsFailed) {
    // The crash's label moved onto the last frame: the crash would never end.
    std::string art = readWholeFile(appFolder() / "assets/sd/challenges/Haskwyn.art");
    const std::string crash = "\"crash\": 58";
    // Without a match, find returns npos and the replace below would throw, so changed art text
    // stops the test here instead.
    ASSERT_NE(art.find(crash), std::string::npos);
    art.replace(art.find(crash), crash.size(), "\"crash\": 80");
    SwappedAppFolder swapped(appFolder(), {{"assets/sd/challenges/Haskwyn.art", art}});
    // The folder is switched before the game opens, so that the ride loads the edited art.
    files.setFolder(platform::FileSystem::Root::Application, swapped.path());
    openGame();
    // The refusal is logged on opening, before PLAY is pressed.
    EXPECT_TRUE(log.contains("[HaskwynChallenge] missing 'haskwyn:a frame after the last label 'crash''"))
        << testing::PrintToString(log.lines());
    press(game::PlaceholderGamePanel::PLAY);
    ASSERT_TRUE(runToResult(400));
    ASSERT_TRUE(Voriri::challengeResult());
    EXPECT_EQ(Voriri::challengeResult()->score, 0);
    // The failed flag is what sets this run apart: a sound ride that rings no bell also scores 0,
    // yet passes.
    EXPECT_FALSE(Voriri::challengeResult()->passed);
}

TEST_F(HaskwynTest, TheRiderStandsForATenthOfASecondOfPlayAndAPressMeanwhileDoesNothing) {
    openGame();
    auto& g = current();
    // The goals panel came up within the first tenth: the rider stands under it, the course still.
    EXPECT_EQ(Probe::phase(g), HaskwynChallenge::Phase::Standing);
    EXPECT_EQ(Probe::runner(g).runType(), 0);
    EXPECT_DOUBLE_EQ(Probe::runSpeed(g), 0);
    press(game::PlaceholderGamePanel::PLAY);
    ASSERT_TRUE(driver.stepUntil([&] { return !host()->paused(); }, 400));
    // Still standing at the moment the pause lifts: the time spent under the panel and the
    // countdown has not used up the standing start.
    ASSERT_EQ(Probe::phase(g), HaskwynChallenge::Phase::Standing);
    // Pressed and released again, so that the press made once riding is a fresh one.
    driver.pointerDown(pressPoint().x, pressPoint().y);
    driver.pointerUp(pressPoint().x, pressPoint().y);
    EXPECT_FALSE(Probe::runner(g).isJumping()) << "presses are refused while standing";
    // Six steps at 60 a second are the tenth of a second, so a longer stand fails here.
    ASSERT_TRUE(driver.stepUntil([&] { return Probe::phase(g) == HaskwynChallenge::Phase::Riding; }, 6));
    EXPECT_EQ(Probe::runner(g).runType(), 3) << "straight into the fastest gait";
    EXPECT_DOUBLE_EQ(Probe::runSpeed(g), 1);
    // The same point that was refused above now starts a jump, so the refusal came from the phase
    // and not from where the press fell.
    driver.pointerDown(pressPoint().x, pressPoint().y);
    EXPECT_TRUE(Probe::runner(g).isJumping());
}

TEST_F(HaskwynTest, ATouchDuringARingCountsNothingAndTheRingsEndLightsTheHouses) {
    playGame();
    auto& g = current();
    const auto& bells = Probe::bellsOf(g);
    // The handler is called three times with no step between, so the first ring is still playing
    // when the second and third touches arrive.
    Probe::touchBell(g, bells[0]);
    Probe::touchBell(g, bells[1]);
    Probe::touchBell(g, bells[0]);
    EXPECT_EQ(Probe::bells(g), 1) << "a second bell while the first rings adds no point";
    // The density follows the counted bells, not the touches: 0.05 + 0.002 * 1 = 0.052, where
    // three counted touches would give 0.056.
    EXPECT_NEAR(Probe::obstacleDensity(g), 0.052, 1e-12);
    ASSERT_TRUE(driver.stepUntil([&] { return !Probe::ringing(g); }, 120));
    for (const auto& home : Probe::homes(g))
        EXPECT_EQ(home->currentLabel(), HaskwynChallenge::LIGHTS_ON);
    // This bell was turned away during the ring; it counts now, so the lock ends with the ring and
    // the refused touch did not use the bell up.
    Probe::touchBell(g, bells[1]);
    EXPECT_EQ(Probe::bells(g), 2);
}

TEST_F(HaskwynTest, ABellAndAnObstacleInOneTickCountTheBellThenCrash) {
    playGame();
    auto& g = current();
    auto bell = Probe::bellsOf(g)[0];
    auto obstacle = Probe::obstacles(g)[0];
    // Both circles put on the rider's.
    const auto& rider = Probe::runner(g);
    // Moves an object so that its own collision circle, not its origin, lands on the named circle
    // of the rider. Both centres are taken through global coordinates into the object's layer,
    // since rider and object have different parents. With the rider's circle at x 200 in the
    // layer, the object at 290 and its circle at 300, the object goes to 290 + 200 - 300 = 190.
    auto place = [&](const std::shared_ptr<platform::DisplayObject>& object, const char* circle) {
        auto* layer = object->parent();
        const auto target = layer->globalToLocal(rider.view()->getChildByName(circle)->localToGlobal({0, 0}));
        const auto& own = *std::static_pointer_cast<platform::DisplayObjectContainer>(object)->getChildByName(
            Runner::OBJECT_COLLISION);
        const auto centre = layer->globalToLocal(own.localToGlobal({0, 0}));
        object->setX(object->x() + target.x - centre.x);
        object->setY(object->y() + target.y - centre.y);
    };
    // The rider has separate circles for bells and obstacles, so each object is matched to the one
    // that is tested against it.
    place(bell, Runner::OBJECTIVE_COLLISION);
    place(obstacle, Runner::OBSTACLE_COLLISION);
    // One step alone, so both hits must be found in the same tick.
    driver.step();
    EXPECT_EQ(Probe::bells(g), 1);
    EXPECT_EQ(Probe::phase(g), HaskwynChallenge::Phase::Crashed);
    EXPECT_FALSE(obstacle->visible());
    EXPECT_TRUE(Probe::runner(g).isCrashing());
    EXPECT_EQ(Probe::woodBreak(g)->view->parent(), obstacle->parent())
        << "the wood break plays at the obstacle";
}

TEST_F(HaskwynTest, TheStoneWallTurnsFromItsFirstFrameFarAwayToItsLastLevelWithTheRider) {
    playGame();
    auto& g = current();
    auto wall = Probe::stoneWall(g);
    // Read once, since the course moves past a rider who keeps his place.
    const double riderX = Probe::runner(g).view()->x();
    const int frames = wall->totalFrames();
    // The distances cover both clamps and the range between. From 1136 outwards the formula gives
    // zero or less and is raised to frame 1; 568 is halfway, near frame 20 if there were 40; at 0
    // and behind the rider it is held to the last frame.
    for (const double ahead : {2000.0, 1136.0, 568.0, 0.0, -300.0}) {
        wall->setX(riderX + ahead);
        driver.step();
        // The tick moved the wall on by the ground's speed before it chose the frame.
        const double d = wall->x() - riderX;
        const int expected = std::clamp(static_cast<int>(std::floor((1 - d / 1136) * frames)), 1, frames);
        EXPECT_EQ(wall->currentFrame(), expected) << ahead;
    }
    EXPECT_EQ(wall->currentFrame(), frames);
}

TEST_F(HaskwynTest, LeavingDuringARingLeavesNothingRegistered) {
    playGame();
    auto& g = current();
    auto bell = std::static_pointer_cast<platform::MovieClip>(Probe::bellsOf(g)[0]);
    Probe::touchBell(g, bell);
    // A copy of the shared pointer, so the timeline can still be examined after the ride has let
    // go of it.
    auto ring = Probe::ring(g);
    // The ring must really be running, or the zero counts below would prove nothing.
    ASSERT_TRUE(ring && ring->isStepping());
    // Keeps the ride alive after its host is gone, so its disposal and its runner's listeners can
    // be read.
    auto held = running();
    framework::App::state().callScreen(game::ScreenID::START);
    ASSERT_TRUE(driver.stepUntil([&] { return !host(); }, 60));
    EXPECT_TRUE(held->disposed());
    EXPECT_FALSE(ring->isStepping());
    EXPECT_EQ(bell->listenerCount(platform::Event::ENTER_FRAME), 0u);
    EXPECT_EQ(ring->listenerCount(platform::Event::COMPLETE), 0u);
    EXPECT_EQ(Probe::runner(*held).listenerCount(Runner::EVENT_RUN), 0u);
}

TEST_F(HaskwynTest, LeavingDuringTheWoodBreakLeavesNothingRegistered) {
    playGame();
    auto& g = current();
    // Leaves the crash unfinished: the wood break is stepping and the runner has yet to report the
    // crash complete, so both have listeners to give up.
    Probe::hitObstacle(g, Probe::obstacles(g)[1]);
    auto wood = Probe::woodBreak(g);
    ASSERT_TRUE(wood->isStepping());
    auto held = running();
    framework::App::state().callScreen(game::ScreenID::START);
    ASSERT_TRUE(driver.stepUntil([&] { return !host(); }, 60));
    EXPECT_FALSE(wood->isStepping());
    EXPECT_EQ(wood->view->listenerCount(platform::Event::ENTER_FRAME), 0u);
    EXPECT_EQ(wood->listenerCount(platform::Event::COMPLETE), 0u);
    // A listener left here could call back into a ride that has already been disposed.
    EXPECT_EQ(Probe::runner(*held).listenerCount(Runner::EVENT_CRASH_COMPLETE), 0u);
}
