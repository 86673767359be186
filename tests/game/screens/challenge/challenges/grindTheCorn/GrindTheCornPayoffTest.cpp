/*
 * Runs the closing scene of the cornmeal game on a headless stage and checks its look, its fire
 * and smoke, the woman's eyes and the moment it completes. A test sets the state, opens the scene
 * and then calls frame, which steps the display list and ticks the payoff once. The state has to
 * be set before open, as it picks the tray, the face and whether flames or smoke appear. Most
 * timings are counted in ticks from open, so the two clocks must advance together.
 */
#include "game/screens/challenge/challenges/grindTheCorn/GrindTheCornPayoff.h"

#include "GrindTheCornArtSupport.h"
#include "framework/display/Timeline.h"
#include "framework/motion/easing/Expo.h"
#include "game/screens/challenge/challenges/fx/ParticleEmitter.h"
#include "platform/core/Random.h"
#include "platform/testing/HeadlessDriver.h"

namespace {

using game::GrindTheCornPayoff;

class GrindTheCornPayoffTest : public testing::Test {
protected:
    void SetUp() override {
        auto root = grind_test::artRoot();
        payoff = std::make_shared<GrindTheCornPayoff>(grind_test::clipIn(*root, "payoff"),
                                                      grind_test::clipIn(*root, "smoke_particles_payoff"),
                                                      grind_test::clipIn(*root, "flame_particles"));
        // The rectangle bounds where the pupils may look. Its top left corner, -3 and -9, is the
        // point the eye test below expects.
        payoff->pupilRect = {-3, -9, 8, 4};
        payoff->addEventListener(platform::Event::COMPLETE, [this](platform::Event&) { ++completes; });
        driver.stage().addChild(payoff);
    }
    // One frame of the display (the scene's own players) and one tick of the game.
    void frame() {
        driver.step();
        payoff->tick(1.0 / 60);
    }
    int frameOf(const std::shared_ptr<framework::Timeline>& player, const char* label) const {
        return player->getLabelFrameNumber(label);
    }

    platform::HeadlessDriver driver{1136, 768};
    std::shared_ptr<GrindTheCornPayoff> payoff;
    int completes = 0;
};

// Expected results for one state. The faces are given as labels and turned into frame numbers from
// the art, so the table does not depend on where the labels stand; only the tray frame is a plain
// number.
struct Look {
    const char* state;
    int trayFrame;
    const char* faceStart;
    const char* mood;
};

class GrindTheCornPayoffLook : public GrindTheCornPayoffTest, public testing::WithParamInterface<Look> {};

// The starting face must show as soon as the state is set, before the scene opens. The 150 frames
// are enough for the timeline to end and for the mood to appear, yet stay below the 181 ticks at
// which the scene completes.
TEST_P(GrindTheCornPayoffLook, TheStateChoosesTrayFaceAndMood) {
    const Look& look = GetParam();
    payoff->setState(look.state);
    EXPECT_EQ(payoff->tray()->currentFrame(), look.trayFrame);
    EXPECT_EQ(payoff->womanFace()->currentFrame(), frameOf(payoff->womanFace(), look.faceStart));
    EXPECT_EQ(payoff->womanline()->currentFrame(),
              frameOf(payoff->womanline(), GrindTheCornPayoff::LABEL_START));

    payoff->open();
    EXPECT_TRUE(payoff->isOpen);
    for (int i = 0; i < 150; ++i)
        frame();
    // The scene has played to "express" and on to its end; the woman and her face show the mood.
    EXPECT_EQ(payoff->timeline()->currentFrame(), payoff->timeline()->totalFrames());
    EXPECT_EQ(payoff->womanFace()->currentFrame(), frameOf(payoff->womanFace(), look.mood));
    EXPECT_EQ(payoff->womanline()->currentFrame(), frameOf(payoff->womanline(), look.mood));
}

// The closing state shares the tray and the sad face of a fail; only a pass is happy.
INSTANTIATE_TEST_SUITE_P(States, GrindTheCornPayoffLook,
                         testing::Values(Look{"pass", 1, "start_happy", "happy"},
                                         Look{"fail", 2, "start_sad", "sad"},
                                         Look{"closing", 2, "start_sad", "sad"}));

// COMPLETE is not sent just once: ticks 181 and 182 each send it, so a listener has to expect
// repeats for as long as it keeps ticking the scene.
TEST_F(GrindTheCornPayoffTest, CompletesOnEveryTickFromThe181stCountingTheOpeningTick) {
    payoff->setState(GrindTheCornPayoff::STATE_FAIL);
    payoff->open();
    for (int tick = 1; tick <= 180; ++tick)
        frame();
    EXPECT_EQ(completes, 0);
    frame();
    EXPECT_EQ(completes, 1);
    frame();
    EXPECT_EQ(completes, 2);
}

// The first tick already counts as time 1 of the fade, so the fire is never shown at alpha 0 once
// the scene runs. That frame and the loop's FIRE_FADE_FRAMES - 1 make up the whole fade, where the
// easing gives exactly 1. Glow and flames follow the same curve.
TEST_F(GrindTheCornPayoffTest, APassBurnsTheFireUpOverEightyFrames) {
    payoff->setState(GrindTheCornPayoff::STATE_PASS);
    payoff->open();
    frame();
    const double first = framework::Expo::easeOut(1, 0, 1, GrindTheCornPayoff::FIRE_FADE_FRAMES);
    EXPECT_DOUBLE_EQ(payoff->glow()->alpha(), first);
    EXPECT_DOUBLE_EQ(payoff->flameContainer()->alpha(), first);
    for (int i = 1; i < GrindTheCornPayoff::FIRE_FADE_FRAMES; ++i)
        frame();
    EXPECT_DOUBLE_EQ(payoff->glow()->alpha(), 1);
    EXPECT_GT(payoff->flames().activeParticles.size(), 0u);
    EXPECT_TRUE(payoff->smoke().activeParticles.empty());
}

// The two emitters exclude each other: a fail feeds only the smoke, and the glow and flame
// container stay fully transparent.
TEST_F(GrindTheCornPayoffTest, AFailOnlySmokes) {
    payoff->setState(GrindTheCornPayoff::STATE_FAIL);
    payoff->open();
    for (int i = 0; i < 60; ++i)
        frame();
    EXPECT_GT(payoff->smoke().activeParticles.size(), 0u);
    EXPECT_TRUE(payoff->flames().activeParticles.empty());
    EXPECT_DOUBLE_EQ(payoff->glow()->alpha(), 0);
    EXPECT_DOUBLE_EQ(payoff->flameContainer()->alpha(), 0);
}

TEST_F(GrindTheCornPayoffTest, SheBlinksAndLooksAbout) {
    // Every draw is the lowest: the next blink and look come 10 ticks later, to the box's top left.
    platform::Random::Override lowest([] { return 0.0; });
    payoff->setState(GrindTheCornPayoff::STATE_PASS);
    payoff->open();
    for (int tick = 1; tick <= 30; ++tick)
        frame();
    // The first look comes on tick 31. On that same tick the pupils already move, covering the
    // PUPIL_EASE share of the way from 0 to the target instead of jumping to it.
    EXPECT_EQ(payoff->targetPupilPoint().x, 0);
    frame();
    EXPECT_EQ(payoff->targetPupilPoint().x, -3);
    EXPECT_EQ(payoff->targetPupilPoint().y, -9);
    EXPECT_DOUBLE_EQ(payoff->leftPupil()->x(), -3 * GrindTheCornPayoff::PUPIL_EASE);
    EXPECT_DOUBLE_EQ(payoff->rightPupil()->y(), -9 * GrindTheCornPayoff::PUPIL_EASE);

    // The first blink starts on tick 61, with both eyes on the same tick.
    for (int tick = 32; tick <= 60; ++tick)
        frame();
    EXPECT_FALSE(payoff->leftEye()->isStepping());
    frame();
    EXPECT_TRUE(payoff->leftEye()->isStepping());
    EXPECT_TRUE(payoff->rightEye()->isStepping());
    // Only the display is stepped here. With the lowest draws another blink would be due 10 ticks
    // later, so ticking the payoff as well could start the eyes again before they are seen at rest
    // on their last frame.
    for (int i = 0; i < payoff->leftEye()->totalFrames() + 1; ++i)
        driver.step();
    EXPECT_FALSE(payoff->leftEye()->isStepping());
    EXPECT_EQ(payoff->leftEye()->currentFrame(), payoff->leftEye()->totalFrames());
}

} // namespace
