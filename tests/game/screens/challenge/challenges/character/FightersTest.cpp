/*
 * Checks a fight that is scrubbed by position and finished by one of two ending clips. setPosition
 * selects the fight frame, poses both faces at the same fraction of their own length and swings
 * the wrestler's tail. pass() or fail() reports the result at once, shows the ending and moves the
 * face rigs into it. From then on tick() plays the ending, and COMPLETE follows one tick after its
 * last frame.
 */
#include "FaceTestSupport.h"

#include "game/screens/challenge/challenges/character/Fighters.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using clip_test::Part;
using clip_test::Pose;
using game::Fighters;
using platform::MovieClip;

namespace {

// The fight, the faces and the endings differ in length, so a frame number computed from the wrong
// clip's length shows up as a wrong value.
constexpr int FIGHT_FRAMES = 200;
constexpr int WRESTLER_FACE_FRAMES = 50;
constexpr int BEAR_FACE_FRAMES = 20;
constexpr int PASS_FRAMES = 70;
constexpr int FAIL_FRAMES = 30;

// The wrestler's head on frames 1 to 5 of the fight: steps of +3, -13 and +20 units (left is
// positive), then a turn of 10 degrees.
Pose headPose(int frame) {
    static const std::vector<Pose> poses{{100, 0, 0}, {97, 0, 0}, {110, 0, 0}, {90, 0, 0}, {90, 0, 10}};
    // Frames count from 1, hence the index of frame - 1. From frame 6 on the head stands still
    // without a turn.
    return frame <= static_cast<int>(poses.size()) ? poses[static_cast<std::size_t>(frame - 1)]
                                                   : Pose{90, 0, 0};
}

// The wrestler's face is a child of the head, next to the tail, so only that child's contents are
// taken over by the rig.
std::shared_ptr<MovieClip> wrestlerHead() {
    return clip_test::clip(
        1,
        {{"face", clip_test::clipFactory([] { return face_test::face(WRESTLER_FACE_FRAMES); })},
         {"tail", clip_test::boxFactory(4, 20)}},
        60, {}, "head_velloc");
}

// The bear's head is itself the face clip, with mouth and eyes directly inside it, so its rig
// becomes a direct child of the head.
std::shared_ptr<MovieClip> bearHead() {
    return face_test::face(BEAR_FACE_FRAMES);
}

// The default pose keeps the heads still, as both endings use them. Only the fight passes
// headPose.
std::vector<Part> heads(std::function<Pose(int)> pose = [](int) { return Pose{}; }) {
    return {{"head_velloc", clip_test::clipFactory(wrestlerHead), std::move(pose)},
            {"head_bear", clip_test::clipFactory(bearHead)}};
}

std::shared_ptr<MovieClip> hand() {
    return clip_test::clip(2, {}, 60, {}, "hand");
}

class FightersTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Random::seed(3);
        // Capturing `this` is fine for the counter: the listener belongs to `fighters`, which is
        // itself a member of the fixture.
        fighters->addEventListener(platform::Event::COMPLETE, [this](platform::Event&) { ++completes; });
    }

    // The test faces put the mouth at x = 10 × frame, so this value shows which face frame is
    // posed.
    static double mouthX(const game::CharacterFace& face) { return face.getChildByName("mouth")->x(); }
    // Goes through view(), so it finds the tail of whichever clip is showing, the fight's before
    // an ending starts.
    std::shared_ptr<platform::DisplayObject> tail() const {
        return std::dynamic_pointer_cast<MovieClip>(fighters->view()->getChildByName("head_velloc"))
            ->getChildByName("tail");
    }
    std::shared_ptr<MovieClip> passHand(const char* name) const {
        return passClip->getChildAs<MovieClip>(name);
    }

    std::shared_ptr<MovieClip> fightClip = clip_test::clip(FIGHT_FRAMES, heads(headPose), 24, {}, "fight");
    std::shared_ptr<MovieClip> passClip = [] {
        auto parts = heads();
        parts.push_back({"hand_front", clip_test::clipFactory(hand)});
        parts.push_back({"hand_back", clip_test::clipFactory(hand)});
        return clip_test::clip(PASS_FRAMES, std::move(parts), 24, {}, "pass");
    }();
    std::shared_ptr<MovieClip> failClip = clip_test::clip(FAIL_FRAMES, heads(), 24, {}, "fail");
    std::vector<bool> gameOver;
    // Declared after the three clips and gameOver, because its initialiser uses the clips and its
    // callback writes to that vector.
    std::shared_ptr<Fighters> fighters = std::make_shared<Fighters>(
        fightClip, passClip, failClip, [this](bool passed) { gameOver.push_back(passed); });
    int completes = 0;
};

TEST_F(FightersTest, BuildsBothFacesIntoTheirHeads) {
    EXPECT_EQ(fighters->totalFrames(), FIGHT_FRAMES);
    EXPECT_EQ(fighters->view(), fightClip);
    EXPECT_FALSE(passClip->visible());
    EXPECT_FALSE(failClip->visible());
    EXPECT_EQ(fighters->wrestlerFace()->parent(), fightClip->findByPath("head_velloc/face").get());
    auto bearHeadClip = fightClip->getChildAs<MovieClip>("head_bear");
    // The head's former parts now live in the rig, which is the one child left.
    ASSERT_EQ(bearHeadClip->numChildren(), 1u);
    EXPECT_EQ(bearHeadClip->getChildAt(0), fighters->bearFace());
    EXPECT_EQ(fighters->wrestlerFace()->pupilRect, (platform::Rectangle{-5, -4, 9, 9}));
    EXPECT_EQ(fighters->bearFace()->pupilRect, (platform::Rectangle{-8, -6, 16, 14}));
}

// A position counts from 0 and may have a fraction, while the three expected frames count from 1.
struct PositionCase {
    double position;
    int fightFrame, wrestlerFrame, bearFrame;
};

class FightersPosition : public FightersTest, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(FightersPosition, ScrubsTheFightAndPosesBothFacesAtTheSameFraction) {
    const auto& c = GetParam();
    fighters->setPosition(c.position);
    EXPECT_EQ(fightClip->currentFrame(), c.fightFrame);
    EXPECT_NEAR(mouthX(*fighters->wrestlerFace()), 10.0 * c.wrestlerFrame, 1e-9);
    EXPECT_NEAR(mouthX(*fighters->bearFace()), 10.0 * c.bearFrame, 1e-9);
}

// The fight frame is the whole part of the position plus 1, and a face frame is the whole part of
// position / 200 × face length, plus 1. Position 50 gives fight frame 51, wrestler frame 12 + 1 =
// 13 and bear frame 5 + 1 = 6. Position 199.5 stays on the last frame of all three.
INSTANTIATE_TEST_SUITE_P(Table, FightersPosition,
                         ::testing::Values(PositionCase{0, 1, 1, 1}, PositionCase{99.9, 100, 25, 10},
                                           PositionCase{199.5, 200, 50, 20}, PositionCase{50, 51, 13, 6}));

TEST_F(FightersTest, TailSwingsWithTheClampedHeadStepAndTheHeadTurn) {
    // Target per position: -2 × the head step (held within ±6) - half the head's rotation.
    const std::vector<double> targets{0, -6, 12, -12, -5};
    double rotation = tail()->rotation();
    for (std::size_t p = 0; p < targets.size(); ++p) {
        fighters->setPosition(static_cast<double>(p));
        // The tail covers a fifth of the remaining angle per call. Starting from 0 it goes 0,
        // -1.2, 1.44, -1.248, so the result depends on the calls before it and the positions have
        // to be visited in order.
        rotation += 0.2 * (targets[p] - rotation);
        EXPECT_NEAR(tail()->rotation(), rotation, 1e-9) << "position " << p;
    }
}

TEST_F(FightersTest, PassCallsBackAtOnceAndCompletesOnceAfterTheEnding) {
    fighters->pass();
    // No tick has run yet, so the callback came from inside pass() and not from the end of the
    // clip.
    EXPECT_EQ(gameOver, (std::vector<bool>{true}));
    EXPECT_TRUE(fighters->passing());
    EXPECT_EQ(fighters->view(), passClip);
    EXPECT_TRUE(passClip->visible());
    EXPECT_FALSE(fightClip->visible());
    // Both face rigs now sit in the ending, alone in their holders.
    auto face = passClip->findByPath("head_velloc/face");
    EXPECT_EQ(fighters->wrestlerFace()->parent(), face.get());
    EXPECT_EQ(std::dynamic_pointer_cast<MovieClip>(face)->numChildren(), 1u);
    EXPECT_EQ(fighters->bearFace()->parent(), passClip->getChildByName("head_bear").get());

    // The ending starts on frame 1 and moves one frame a tick, so 65 ticks lead to frame 66. The
    // hands wait for the next tick, the one that reaches frame 67.
    for (int i = 0; i < 65; ++i)
        fighters->tick();
    EXPECT_EQ(passClip->currentFrame(), 66);
    EXPECT_EQ(passHand("hand_front")->currentFrame(), 1);
    fighters->tick();
    EXPECT_EQ(passHand("hand_front")->currentFrame(), 2);
    EXPECT_EQ(passHand("hand_back")->currentFrame(), 2);
    for (int i = 0; i < 3; ++i)
        fighters->tick();
    EXPECT_EQ(passClip->currentFrame(), PASS_FRAMES);
    EXPECT_EQ(completes, 0);
    // The last frame is shown for a whole tick before COMPLETE is sent, so an ending of 70 frames
    // completes on tick 70.
    fighters->tick();
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(fighters->passing());
    for (int i = 0; i < 10; ++i)
        fighters->tick();
    EXPECT_EQ(completes, 1);

    // The fight is over: neither ending starts again.
    fighters->fail();
    fighters->pass();
    // The callback count is still 1, so a result once given can be neither replaced nor reported
    // twice.
    EXPECT_EQ(gameOver.size(), 1u);
}

TEST_F(FightersTest, FailPlaysItsEndingWithoutHands) {
    fighters->fail();
    EXPECT_EQ(gameOver, (std::vector<bool>{false}));
    EXPECT_EQ(fighters->view(), failClip);
    for (int i = 0; i < FAIL_FRAMES - 1; ++i)
        fighters->tick();
    EXPECT_EQ(failClip->currentFrame(), FAIL_FRAMES);
    EXPECT_EQ(completes, 0);
    fighters->tick();
    EXPECT_EQ(completes, 1);
    // The ending that was not chosen stays on its first frame.
    EXPECT_EQ(passClip->currentFrame(), 1);
}

TEST_F(FightersTest, AfterTheEndPositionStillScrubsAndPosesTheFacesInTheEnding) {
    fighters->pass();
    // The hidden fight clip still follows the position. The rigs have moved into the ending but
    // are posed by the same fraction: 100 of 200 gives wrestler frame 26 and bear frame 11.
    fighters->setPosition(100);
    EXPECT_EQ(fightClip->currentFrame(), 101);
    EXPECT_NEAR(mouthX(*fighters->wrestlerFace()), 10.0 * 26, 1e-9);
    EXPECT_NEAR(mouthX(*fighters->bearFace()), 10.0 * 11, 1e-9);
    // A broken position changes nothing.
    fighters->setPosition(std::nan(""));
    EXPECT_EQ(fightClip->currentFrame(), 101);
}

TEST(Fighters, MissingEndingsAreLoggedAndTheFightStillEnds) {
    platform::Log::Capture log;
    int completes = 0;
    bool passed = false;
    Fighters fighters(clip_test::clip(10, heads(), 24), nullptr, nullptr, [&](bool p) { passed = p; });
    fighters.addEventListener(platform::Event::COMPLETE, [&](platform::Event&) { ++completes; });
    EXPECT_EQ(log.count("[Fighters]"), 2u);
    fighters.pass();
    EXPECT_TRUE(passed);
    fighters.setPosition(3);
    // With no ending clip to play, the first tick after the result already completes the fight.
    fighters.tick();
    EXPECT_EQ(completes, 1);
}

} // namespace
