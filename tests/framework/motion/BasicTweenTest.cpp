/*
 * Steps BasicTween frame by frame and checks its values and the order of its callbacks. Without a
 * fuse the constructor already computes frame 1, so callbacks passed to it can run before it
 * returns; with one, the first steps hold the begin value. The later tests cover tweens without
 * frames, jumps, resets and clones, the largest frame count, and callbacks that destroy or replace
 * the tween running them.
 */
#include "framework/motion/BasicTween.h"
#include "framework/motion/easing/Back.h"
#include "framework/motion/easing/Bounce.h"
#include "framework/motion/easing/Cubic.h"
#include "framework/motion/easing/Expo.h"
#include "framework/motion/easing/Linear.h"
#include "framework/motion/easing/Quad.h"
#include "framework/motion/easing/Quint.h"
#include "framework/motion/easing/Sine.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace framework;

namespace {

// Records the callbacks a tween runs, in order.
struct Calls {
    std::vector<std::string> log;
    // The callback keeps a pointer to this object and to the text, so a `Calls` must stay in place
    // and outlive its tween, and `what` should be a string literal.
    BasicTween::Callback note(const char* what) {
        return [this, what] { log.push_back(what); };
    }
    int count(const std::string& what) const {
        return static_cast<int>(std::count(log.begin(), log.end(), what));
    }
};

TEST(BasicTween, LinearZeroToTenOverFiveFrames) {
    Calls calls;
    // The second argument is the change, not the end value. Frame 1 gives 0 + 10 × 1/5 = 2, which
    // is why four steps are enough to reach 10.
    BasicTween tween(0, 10, 5, &Linear::easeNone, 0, calls.note("complete"));
    EXPECT_EQ(tween.value(), 2);
    EXPECT_EQ(tween.currentFrame(), 1);
    std::vector<double> seen;
    for (int i = 0; i < 4; ++i)
        seen.push_back(tween.nextFrame());
    EXPECT_EQ(seen, (std::vector<double>{4, 6, 8, 10}));
    EXPECT_TRUE(tween.complete());
    EXPECT_EQ(calls.count("complete"), 1);
    // Past the end it stays on the last frame and completes again on every step.
    EXPECT_EQ(tween.nextFrame(), 10);
    EXPECT_EQ(tween.currentFrame(), 5);
    EXPECT_EQ(calls.count("complete"), 2);
}

TEST(BasicTween, AFuseHoldsBeginThenPlaysEveryFrame) {
    Calls calls;
    BasicTween tween(0, 10, 5, &Linear::easeNone, 3, calls.note("complete"), calls.note("update"),
                     calls.note("begin"));
    EXPECT_EQ(tween.value(), 0);
    EXPECT_EQ(tween.currentFrame(), 0);
    EXPECT_TRUE(calls.log.empty());
    std::vector<double> seen;
    // A fuse of 3 holds for two calls, and the third computes frame 1. Five frames then end on
    // call 3 + 4 = 7.
    for (int call = 1; call <= 7; ++call)
        seen.push_back(tween.nextFrame());
    EXPECT_EQ(seen, (std::vector<double>{0, 0, 2, 4, 6, 8, 10}));
    EXPECT_TRUE(tween.complete());
    // "begin" runs with the first computed frame (call 3), after its update; "complete" on call 7.
    ASSERT_EQ(calls.log.size(), 7u);
    EXPECT_EQ(calls.log[0], "update");
    EXPECT_EQ(calls.log[1], "begin");
    EXPECT_EQ(calls.log.back(), "complete");
    EXPECT_EQ(calls.count("begin"), 1);
    // Five updates, one begin and one complete make up the seven entries.
    EXPECT_EQ(calls.count("update"), 5);
}

TEST(BasicTween, OneFrameTweenRunsEveryCallbackInsideItsConstructor) {
    Calls calls;
    BasicTween tween(0, 10, 1, &Linear::easeNone, 0, calls.note("complete"), calls.note("update"),
                     calls.note("begin"));
    EXPECT_EQ(tween.value(), 10);
    EXPECT_TRUE(tween.complete());
    // Within one step the order is update, complete, begin, so a tween of a single frame completes
    // before it reports its beginning.
    EXPECT_EQ(calls.log, (std::vector<std::string>{"update", "complete", "begin"}));
}

TEST(BasicTween, NoFramesStandsAtTheEndForEveryCurveNeverNaN) {
    const std::vector<EaseFunction> eases{
        &Linear::easeNone, &Quad::easeIn,     &Quad::easeOut,   &Quad::easeInOut, &Cubic::easeIn,
        &Cubic::easeOut,   &Cubic::easeInOut, &Quint::easeIn,   &Quint::easeOut,  &Quint::easeInOut,
        &Sine::easeIn,     &Sine::easeOut,    &Sine::easeInOut, &Expo::easeIn,    &Expo::easeOut,
        &Expo::easeInOut,  &Back::easeIn,     &Back::easeOut,   &Back::easeInOut, &Bounce::easeIn,
        &Bounce::easeOut,  &Bounce::easeInOut};
    // A curve that divides the time by the duration would compute 0 / 0 for zero frames, which is
    // NaN.
    for (int frames : {0, -1, -30}) {
        for (auto ease : eases) {
            SCOPED_TRACE("frames " + std::to_string(frames));
            int completes = 0;
            BasicTween tween(4, 6, frames, ease, 0, [&] { ++completes; });
            EXPECT_EQ(tween.value(), 10);
            EXPECT_TRUE(tween.complete());
            // Checked before the jumps below, so this is the completion that ran inside the
            // constructor.
            EXPECT_EQ(completes, 1);
            // A braced list is evaluated from left to right, so the four moves run in the order
            // written. Even frame 0 gives 4 + 6 = 10, since there is no earlier frame to go back
            // to.
            for (double v : {tween.nextFrame(), tween.prevFrame(), tween.gotoFrame(0), tween.gotoFrame(7)})
                EXPECT_EQ(v, 10);
            tween.reset();
            EXPECT_EQ(tween.value(), 10);
            EXPECT_FALSE(std::isnan(tween.clone().value()));
        }
    }
}

TEST(BasicTween, NoFramesWithAFuseHoldsBeginWhileTheFuseLasts) {
    // The constructor holds at 4 and the first step still does; the second uses up the fuse and
    // goes straight to the end.
    BasicTween tween(4, 6, 0, &Quad::easeOut, 2);
    EXPECT_EQ(tween.value(), 4);
    EXPECT_EQ(tween.nextFrame(), 4);
    EXPECT_EQ(tween.nextFrame(), 10);
}

TEST(BasicTween, RestartResetAndClone) {
    Calls calls;
    BasicTween tween(0, 10, 5, &Linear::easeNone, 0, calls.note("complete"), calls.note("update"),
                     calls.note("begin"));
    while (!tween.complete())
        tween.nextFrame();

    // A jump to frame 0 restarts it at begin; the next step gives frame 1.
    EXPECT_EQ(tween.gotoFrame(0), 0);
    EXPECT_FALSE(tween.complete());
    EXPECT_EQ(tween.nextFrame(), 2);

    while (!tween.complete())
        tween.nextFrame();
    calls.log.clear();
    // Unlike a jump to frame 0, a reset stands on frame 1 with its value computed. It runs the
    // update but not "begin" a second time.
    tween.reset();
    EXPECT_EQ(tween.value(), 2);
    EXPECT_EQ(calls.log, (std::vector<std::string>{"update"}));

    // Frames are clamped both ways.
    EXPECT_EQ(tween.gotoFrame(99), 10);
    EXPECT_EQ(tween.gotoFrame(-4), 0);
    EXPECT_EQ(tween.prevFrame(), 0);
    EXPECT_EQ(tween.currentFrame(), 0);

    // The original is at frame 0 with value 0, yet the copy stands at 2: a clone starts afresh
    // from the same settings instead of taking over the position. It also leaves the callbacks
    // behind, so stepping it can't call the original's owner.
    BasicTween copy = tween.clone();
    EXPECT_EQ(copy.value(), 2);
    EXPECT_EQ(copy.totalFrames(), 5);
    EXPECT_FALSE(copy.onComplete || copy.onUpdate || copy.onBegin);
    EXPECT_EQ(copy.fuse, 0);
}

TEST(BasicTween, ResetRestoresTheFuse) {
    BasicTween tween(0, 10, 5, &Linear::easeNone, 2);
    // The first step holds and the other five play frames 1 to 5.
    for (int i = 0; i < 6; ++i)
        tween.nextFrame();
    ASSERT_TRUE(tween.complete());
    tween.reset();
    EXPECT_EQ(tween.value(), 2);
    EXPECT_EQ(tween.fuse, 2);
    // After a reset the restored fuse holds for two steps, one more than after construction. Frame
    // 1 was already computed by the reset, so play goes on with frame 2, value 4.
    EXPECT_EQ(tween.nextFrame(), 0);
    EXPECT_EQ(tween.nextFrame(), 0);
    EXPECT_EQ(tween.nextFrame(), 4);
}

TEST(BasicTween, TheLongestTweenStepsPastItsEndWithoutOverflow) {
    BasicTween tween(0, 1, INT_MAX, &Linear::easeNone);
    EXPECT_EQ(tween.gotoFrame(INT_MAX), 1);
    // Adding one to the frame before clamping it would overflow a signed int, which is undefined
    // behaviour.
    EXPECT_EQ(tween.nextFrame(), 1);
    EXPECT_EQ(tween.currentFrame(), INT_MAX);
}

TEST(BasicTween, ACallbackMayDropOrReplaceItsOwnTween) {
    // The owner replaces the finished tween with the next movement from inside its completion.
    std::optional<BasicTween> held;
    int replaced = 0;
    held.emplace(0, 10, 2, &Linear::easeNone, 0, [&] {
        ++replaced;
        // This destroys the tween whose step is still running, along with its stored callbacks.
        // The step may touch no member afterwards, yet still has to return 10, the old tween's
        // last value.
        held.emplace(100, 5, 3, &Linear::easeNone);
    });
    EXPECT_EQ(held->nextFrame(), 10);
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(held->begin, 100);

    auto owned = std::make_unique<BasicTween>(0, 1, 2, &Linear::easeNone);
    // Set after construction, so it first runs on the step to frame 2. That is also the last
    // frame, and the completion check after the update must not read the freed tween.
    owned->onUpdate = [&] { owned.reset(); };
    owned->nextFrame();
    EXPECT_EQ(owned, nullptr);

    // Move-assigning over a tween from its own callback stops the old step too.
    BasicTween tween(0, 10, 2, &Linear::easeNone);
    int begins = 0;
    // Here the object stays alive and only its contents change, so the step can't go by the
    // object's existence alone to know that it has to stop.
    tween.onComplete = [&] { tween = BasicTween(50, 1, 4, &Linear::easeNone); };
    tween.onBegin = [&] { ++begins; };
    tween.nextFrame();
    EXPECT_EQ(tween.begin, 50);
    EXPECT_EQ(begins, 0);
}

} // namespace
