/*
 * Checks a face rig that takes the parts out of a face clip, replays their recorded poses by frame
 * number, and makes the eyes blink and the pupils wander. The rig's timers advance only through
 * tick(), while the started eye clips are played on by the driver's frames, so the tests step the
 * two separately. Random draws are seeded, and the assertions check ranges and relations instead
 * of particular drawn values.
 */
#include "FaceTestSupport.h"

#include "framework/display/Timeline.h"
#include "game/screens/challenge/challenges/character/CharacterFace.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using game::CharacterFace;

namespace {

class CharacterFaceTest : public ::testing::Test {
protected:
    // The members below are built before SetUp runs, so the seed governs the draws made by later
    // ticks and not anything drawn while the rig is constructed.
    void SetUp() override { platform::Random::seed(7); }

    // Looked up in the rig, since the clip has given up its children by then.
    std::shared_ptr<platform::DisplayObject> mouth() const { return rig->getChildByName("mouth"); }

    platform::HeadlessDriver driver{100, 100};
    std::shared_ptr<platform::MovieClip> faceClip = face_test::face(3);
    // Has to stay declared after faceClip: members are initialised in declaration order, and this
    // one reads it.
    std::shared_ptr<CharacterFace> rig = std::make_shared<CharacterFace>(faceClip);
};

TEST_F(CharacterFaceTest, TakesOverThePartsAndRecordsEveryFrame) {
    EXPECT_EQ(faceClip->numChildren(), 0u);
    ASSERT_EQ(rig->numChildren(), 3u);
    EXPECT_EQ(rig->getChildAt(0)->name(), "mouth");
    EXPECT_EQ(rig->getChildAt(1)->name(), "eye_left");
    EXPECT_EQ(rig->getChildAt(2)->name(), "eye_right");
    ASSERT_EQ(rig->frames().size(), 3u);
    EXPECT_EQ(rig->frames()[2].frame, 3);
    EXPECT_EQ(rig->frames()[2].parts.size(), 3u);
    // Posed as frame 1.
    EXPECT_NEAR(mouth()->x(), 10, 1e-9);
    // The eye players show their first frame; the pupils are found.
    EXPECT_EQ(rig->leftEyeLine()->currentFrame(), 1);
    EXPECT_EQ(rig->leftPupil()->name(), "pupil");
    EXPECT_NE(rig->leftPupil(), rig->rightPupil());
}

TEST_F(CharacterFaceTest, PosesByTheWholeFrameAndLeavesScaleAndAlpha) {
    mouth()->setScaleX(2);
    mouth()->setAlpha(0.5);
    // The fraction is dropped, not rounded or blended: 2.7 gives frame 2, where the mouth stands
    // at (20, 4), turned by 10 degrees.
    rig->poseFrame(2.7);
    EXPECT_NEAR(mouth()->x(), 20, 1e-9);
    EXPECT_NEAR(mouth()->y(), 4, 1e-9);
    EXPECT_NEAR(mouth()->rotation(), 10, 1e-9);
    EXPECT_EQ(mouth()->scaleX(), 2);
    EXPECT_EQ(mouth()->alpha(), 0.5);
    // Frames the clip never had pose nothing.
    for (double outside : {0.5, 0.0, -3.0, 4.0, 1e12, std::nan("")}) {
        // 0.5 drops to frame 0, 4 is one past the last frame, 1e12 does not fit a 32-bit int, and
        // NaN fails every range comparison. The mouth has to keep its frame 2 pose through all of
        // them.
        rig->poseFrame(outside);
        EXPECT_NEAR(mouth()->x(), 20, 1e-9) << outside;
    }
    rig->poseFrame(3);
    EXPECT_NEAR(mouth()->x(), 30, 1e-9);
}

TEST_F(CharacterFaceTest, FirstBlinkOnTheSixtyFirstTickThenTheEyesPlayThrough) {
    for (int i = 0; i < 60; ++i)
        rig->tick();
    EXPECT_FALSE(rig->leftEyeLine()->isStepping());
    rig->tick();
    EXPECT_TRUE(rig->leftEyeLine()->isStepping());
    EXPECT_TRUE(rig->rightEyeLine()->isStepping());
    // The blink tick only starts the eyes. They are still on frame 1 until the driver plays
    // frames, and three steps then bring the four-frame clips to their end.
    EXPECT_EQ(rig->leftEyeLine()->currentFrame(), 1);
    EXPECT_GE(rig->blinkTimer(), 10);
    EXPECT_LE(rig->blinkTimer(), 89);
    driver.step(3);
    EXPECT_EQ(rig->leftEyeLine()->currentFrame(), 4);
    EXPECT_EQ(rig->rightEyeLine()->currentFrame(), 4);
}

TEST_F(CharacterFaceTest, PupilsHeadForARandomPointOfTheirBox) {
    // x is drawn from -5 up to but not including 4, and y from -4 up to but not including 5.
    rig->pupilRect = platform::Rectangle{-5, -4, 9, 9};
    for (int i = 0; i < 30; ++i)
        rig->tick();
    EXPECT_EQ(rig->targetPupilPoint(), (platform::Point{0, 0}));
    EXPECT_EQ(rig->leftPupil()->x(), 0);
    rig->tick();
    const platform::Point target = rig->targetPupilPoint();
    EXPECT_GE(target.x, -5);
    EXPECT_LT(target.x, 4);
    EXPECT_GE(target.y, -4);
    EXPECT_LT(target.y, 5);
    EXPECT_NEAR(rig->leftPupil()->x(), 0.3 * target.x, 1e-9);
    rig->tick();
    // Each tick covers 0.3 of the distance still left, so two ticks reach 0.3 + 0.3 × 0.7 = 0.51
    // of the way. For a target x of 2 that is 0.6, then 1.02.
    const double expected = 0.3 * target.x + 0.3 * (target.x - 0.3 * target.x);
    EXPECT_NEAR(rig->leftPupil()->x(), expected, 1e-9);
    EXPECT_NEAR(rig->rightPupil()->x(), expected, 1e-9);
}

TEST_F(CharacterFaceTest, LaterBlinksAndLooksComeEveryElevenToNinetyTicks) {
    rig->pupilRect = platform::Rectangle{-5, -4, 9, 9};
    std::vector<int> blinks, looks;
    for (int tick = 1; tick <= 5000; ++tick) {
        const int blinkBefore = rig->blinkTimer(), lookBefore = rig->lookTimer();
        rig->tick();
        // The timers count down, so a value that rises within a tick marks a new draw and with it
        // a blink or a look.
        if (rig->blinkTimer() > blinkBefore)
            blinks.push_back(tick);
        if (rig->lookTimer() > lookBefore)
            looks.push_back(tick);
    }
    // With gaps of at most 90 ticks after the first blink on tick 61, 5000 ticks hold at least 55
    // blinks.
    ASSERT_GT(blinks.size(), 50u);
    EXPECT_EQ(blinks.front(), 61);
    EXPECT_EQ(looks.front(), 31);
    for (const auto* series : {&blinks, &looks})
        for (std::size_t i = 1; i < series->size(); ++i) {
            // A timer drawn as n fires on tick n + 1, so draws of 10 to 89 give gaps of 11 to 90.
            const int gap = (*series)[i] - (*series)[i - 1];
            EXPECT_GE(gap, 11);
            EXPECT_LE(gap, 90);
        }
    EXPECT_NE(blinks, looks); // independent draws
}

TEST(CharacterFace, AFaceWithoutEyesStillPosesAndTicks) {
    platform::Log::Capture log;
    CharacterFace rig(face_test::face(2, false));
    EXPECT_EQ(log.count("[CharacterFace]"), 2u);
    rig.pupilRect = platform::Rectangle{0, 0, 4, 4};
    // 200 ticks run well past the first look on tick 31 and the first blink on tick 61, so both
    // are reached with no eyes to move.
    for (int i = 0; i < 200; ++i)
        rig.tick();
    rig.poseFrame(2);
    EXPECT_NEAR(rig.getChildByName("mouth")->x(), 20, 1e-9);

    CharacterFace blank(nullptr);
    EXPECT_EQ(log.count("[CharacterFace] no face clip"), 1u);
    blank.tick();
    blank.poseFrame(1);
    EXPECT_EQ(blank.numChildren(), 0u);
}

} // namespace
