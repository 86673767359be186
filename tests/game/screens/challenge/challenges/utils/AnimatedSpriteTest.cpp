#include "game/screens/challenge/challenges/ClipTestSupport.h"

#include "game/screens/challenge/challenges/utils/AnimatedSprite.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using game::AnimatedSprite;

namespace {

constexpr double TICK = 1.0 / 60;

// Opens the subclass interface: a state function and the flags a mini-game's sprite would set.
class Sprite final : public AnimatedSprite {
public:
    using AnimatedSprite::_animate;
    using AnimatedSprite::_animFrame;
    using AnimatedSprite::_animState;
    using AnimatedSprite::_frameLabels;
    using AnimatedSprite::AnimatedSprite;
};

std::shared_ptr<Sprite> built(int frames, double fps, std::vector<platform::FrameLabel> labels = {}) {
    auto sprite = std::make_shared<Sprite>(clip_test::clip(frames, {}, fps, std::move(labels)));
    sprite->build();
    return sprite;
}

// The clip's frame after each of `ticks` ticks.
std::vector<int> framesOver(Sprite& sprite, int ticks, double dt = TICK) {
    std::vector<int> frames;
    for (int i = 0; i < ticks; ++i) {
        sprite.tick(dt);
        frames.push_back(sprite.mc()->currentFrame());
    }
    return frames;
}

struct RateCase {
    double fps;
    std::vector<int> frames; // after each of ten ticks at 60 Hz
};

class AnimatedSpriteRate : public ::testing::TestWithParam<RateCase> {};

TEST_P(AnimatedSpriteRate, StepsByTheArtFrameRate) {
    auto sprite = built(100, GetParam().fps);
    EXPECT_EQ(framesOver(*sprite, 10), GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(Rates, AnimatedSpriteRate,
                         ::testing::Values(
                             // 30 fps: a step on every second tick.
                             RateCase{30, {2, 2, 3, 3, 4, 4, 5, 5, 6, 6}},
                             // 24 fps: two steps in every five ticks.
                             RateCase{24, {1, 2, 2, 3, 3, 3, 4, 4, 5, 5}},
                             RateCase{60, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}}));

TEST(AnimatedSprite, TwentyFourFramesASecondOverOneSecondOfTicks) {
    auto sprite = built(100, 24);
    framesOver(*sprite, 60);
    EXPECT_EQ(sprite->mc()->currentFrame(), 1 + 24);
}

TEST(AnimatedSprite, BuildAddsTheClipAtTheOriginAndReadsItsLabels) {
    auto mc = clip_test::clip(20, {}, 30, {{"walk", 1}, {"walk_end", 8}, {"jump", 9}, {"land", 9}});
    mc->setX(40);
    mc->setY(-7);
    mc->gotoAndStop(5);
    Sprite sprite(mc);
    sprite.build();
    EXPECT_EQ(mc->parent(), &sprite);
    EXPECT_EQ(mc->x(), 0);
    EXPECT_EQ(mc->y(), 0);
    EXPECT_EQ(mc->currentFrame(), 1);
    EXPECT_EQ(sprite._animFrame, 1);
    // Several labels on one frame are all kept.
    const std::map<std::string, int, std::less<>> expected{
        {"walk", 1}, {"walk_end", 8}, {"jump", 9}, {"land", 9}};
    EXPECT_EQ(sprite._frameLabels, expected);
}

TEST(AnimatedSprite, LongTickCatchesUpOnlyWithAStateFunction) {
    // dt 0.1 s at 30 frames per second is three frames.
    auto withState = built(20, 30);
    std::vector<int> seen;
    withState->_animState = [&] { seen.push_back(withState->mc()->currentFrame()); };
    withState->tick(0.1);
    EXPECT_EQ(withState->mc()->currentFrame(), 4);
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 4}));

    auto plain = built(20, 30);
    plain->tick(0.1);
    EXPECT_EQ(plain->mc()->currentFrame(), 2);
    // The position falls back to the frame shown, so the next tick does not jump either.
    plain->tick(TICK);
    EXPECT_EQ(plain->mc()->currentFrame(), 3);
}

TEST(AnimatedSprite, StateFunctionRunsOncePerTickWhenNoStepIsDue) {
    auto sprite = built(20, 30);
    int calls = 0;
    sprite->_animState = [&] { ++calls; };
    framesOver(*sprite, 4); // steps on ticks 1 and 3
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(sprite->mc()->currentFrame(), 3);
}

TEST(AnimatedSprite, AJumpEndsTheTickAndDropsTheFraction) {
    // A looping segment: frames 2 to 4, back to 2 on reaching 4.
    auto sprite = built(20, 30);
    std::vector<int> seen;
    sprite->_animState = [&] {
        seen.push_back(sprite->mc()->currentFrame());
        if (sprite->mc()->currentFrame() == 4)
            sprite->mc()->gotoAndStop(2);
    };
    sprite->tick(0.2); // six frames due
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(sprite->mc()->currentFrame(), 2);
    EXPECT_EQ(sprite->_animFrame, 2);
    // Half a frame more rounds up to the next frame: nothing of the dropped time is left.
    sprite->tick(TICK);
    EXPECT_EQ(sprite->mc()->currentFrame(), 3);
}

TEST(AnimatedSprite, StoppingTheAnimationFreezesTheClip) {
    auto sprite = built(20, 60);
    sprite->_animState = [&] {
        if (sprite->mc()->currentFrame() == 3) {
            sprite->_animate = false;
            sprite->_animState = nullptr; // the state function may drop itself
        }
    };
    sprite->tick(0.5);
    EXPECT_EQ(sprite->mc()->currentFrame(), 3);
    framesOver(*sprite, 5);
    EXPECT_EQ(sprite->mc()->currentFrame(), 3);
}

TEST(AnimatedSprite, TargetPastTheLastFrameEndsTheTickThere) {
    auto sprite = built(10, 30);
    std::vector<int> seen;
    sprite->_animState = [&] { seen.push_back(sprite->mc()->currentFrame()); };
    sprite->tick(60); // 1800 frames due, the state function never jumps nor stops
    EXPECT_EQ(sprite->mc()->currentFrame(), 10);
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // Standing on the last frame, each tick ends after one look by the state function.
    seen.clear();
    framesOver(*sprite, 3, 1e300);
    EXPECT_EQ(seen, (std::vector<int>{10, 10, 10}));

    // Without a state function the clip simply rests on its last frame.
    auto plain = built(3, 60);
    framesOver(*plain, 5);
    EXPECT_EQ(plain->mc()->currentFrame(), 3);
}

TEST(AnimatedSprite, AJumpFromOutsideIsFollowed) {
    auto sprite = built(20, 30);
    sprite->tick(TICK);
    sprite->mc()->gotoAndStop(12);
    EXPECT_EQ(framesOver(*sprite, 3), (std::vector<int>{13, 13, 14}));
}

TEST(AnimatedSprite, BrokenTimeStepsMoveNothing) {
    auto sprite = built(20, 30);
    for (double dt :
         {std::numeric_limits<double>::quiet_NaN(), -1.0, std::numeric_limits<double>::infinity()})
        sprite->tick(dt);
    EXPECT_EQ(sprite->mc()->currentFrame(), 1);
    EXPECT_EQ(sprite->_animFrame, 1);
}

} // namespace
