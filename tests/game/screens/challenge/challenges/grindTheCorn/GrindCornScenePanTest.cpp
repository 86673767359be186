/*
 * Checks the pan that plays the scene clip between its shearing and grinding labels. Setting a
 * mode picks the label to head for, each tick moves the clip by as many whole frames as the time
 * allows, and COMPLETE is sent when the label is reached. The fixture counts those events in
 * arrivals and looks up both frame numbers from the art, so the tests speak only in distances
 * between them.
 */
#include "game/screens/challenge/challenges/grindTheCorn/GrindCornScenePan.h"

#include "GrindTheCornArtSupport.h"
#include "framework/display/Tickline.h"
#include "game/screens/challenge/challenges/grindTheCorn/GrindTheCornMode.h"
#include "platform/events/EventDispatcher.h"

namespace {

using game::GrindCornScenePan;
using game::GrindTheCornMode;

class GrindCornScenePanTest : public testing::Test {
protected:
    void SetUp() override {
        scene = grind_test::clipIn(*grind_test::artRoot(), "scene");
        // The scene is left on the grinding frame before the pan is built, so finding it on the
        // shearing frame afterwards proves that the constructor moved it.
        scene->gotoAndStop(GrindTheCornMode::GRINDING);
        pan = std::make_unique<GrindCornScenePan>(scene);
        pan->addEventListener(platform::Event::COMPLETE, [this](platform::Event&) { ++arrivals; });
        shearing = scene->frameOfLabel(GrindTheCornMode::SHEARING);
        grinding = scene->frameOfLabel(GrindTheCornMode::GRINDING);
    }
    void frames(int n, double seconds = GrindCornScenePan::FRAME_TIME) {
        for (int i = 0; i < n; ++i)
            pan->tick(seconds);
    }

    std::shared_ptr<platform::MovieClip> scene;
    std::unique_ptr<GrindCornScenePan> pan;
    int arrivals = 0;
    int shearing = 0;
    int grinding = 0;
};

TEST_F(GrindCornScenePanTest, StartsHeldOnTheCobWithTheBlurTakingNoPointer) {
    EXPECT_EQ(scene->currentFrame(), shearing);
    EXPECT_FALSE(scene->getChildByName("blur")->mouseEnabled());
    // The cob is where the scene already stands: nothing moves and nothing arrives.
    pan->setMode(GrindTheCornMode::SHEARING);
    frames(10);
    EXPECT_EQ(scene->currentFrame(), shearing);
    EXPECT_EQ(arrivals, 0);
}

// The event belongs to the step that lands on the label: one frame short of it there is none, and
// ticks after it add no more.
TEST_F(GrindCornScenePanTest, StepsOneFramePerSixtiethOfASecondAndArrivesOnce) {
    pan->setMode(GrindTheCornMode::GRINDING);
    const int distance = grinding - shearing;
    frames(distance - 1);
    EXPECT_EQ(scene->currentFrame(), grinding - 1);
    EXPECT_EQ(arrivals, 0);
    frames(1);
    EXPECT_EQ(scene->currentFrame(), grinding);
    EXPECT_EQ(arrivals, 1);
    frames(10);
    EXPECT_EQ(arrivals, 1);
}

// The cases run in order on one pan. 1/30 s gives two steps, 1/120 s only half a step, the next
// 1/120 s completes it for the third, and 0.1 s adds six to reach nine. The two labels must be at
// least nine frames apart for this to hold.
TEST_F(GrindCornScenePanTest, KeepsTheTimeLeftOverBetweenTicks) {
    pan->setMode(GrindTheCornMode::GRINDING);
    struct Case {
        double seconds;
        int frame;
    };
    // A slow frame covers several steps; short ones add up to a step.
    for (const Case& c : {Case{1.0 / 30, shearing + 2}, Case{1.0 / 120, shearing + 2},
                          Case{1.0 / 120, shearing + 3}, Case{0.1, shearing + 9}}) {
        pan->tick(c.seconds);
        EXPECT_EQ(scene->currentFrame(), c.frame) << c.seconds;
    }
}

// Five frames out, the first frame after the change already goes back to four. Three more leave it
// at one, and the fifth arrives. The abandoned target never sends its event, so arrivals ends at
// 1.
TEST_F(GrindCornScenePanTest, ANewModeMidPanTurnsTheSceneAtOnce) {
    pan->setMode(GrindTheCornMode::GRINDING);
    frames(5);
    pan->setMode(GrindTheCornMode::SHEARING);
    frames(1);
    EXPECT_EQ(scene->currentFrame(), shearing + 4);
    frames(3);
    EXPECT_EQ(arrivals, 0);
    frames(1);
    EXPECT_EQ(scene->currentFrame(), shearing);
    EXPECT_EQ(arrivals, 1);
}

// Stopping keeps the mode, so setting GRINDING again is ignored and the scene stays at five
// frames. Only a different mode starts it moving, and 60 frames are ample for the five back.
TEST_F(GrindCornScenePanTest, StopHoldsThePanUntilTheNextMode) {
    pan->setMode(GrindTheCornMode::GRINDING);
    frames(5);
    pan->stop();
    frames(60);
    EXPECT_EQ(scene->currentFrame(), shearing + 5);
    EXPECT_EQ(arrivals, 0);
    // The same mode again is no change; a new one plays on.
    pan->setMode(GrindTheCornMode::GRINDING);
    frames(60);
    EXPECT_EQ(arrivals, 0);
    pan->setMode(GrindTheCornMode::SHEARING);
    frames(60);
    EXPECT_EQ(scene->currentFrame(), shearing);
    EXPECT_EQ(arrivals, 1);
}

// The name is stored as given, but it is not one of the two places the scene can pan to, so the
// clip stays put and no event follows.
TEST_F(GrindCornScenePanTest, AnyOtherModeIsKeptWithoutPlaying) {
    pan->setMode("resting");
    EXPECT_EQ(pan->mode(), "resting");
    frames(60);
    EXPECT_EQ(scene->currentFrame(), shearing);
    EXPECT_EQ(arrivals, 0);
}

} // namespace
