/*
 * Runs tweens against a headless frame driver and reads the properties back after a chosen number
 * of frames. A call to the tweener registers a move, stepping the driver advances it, and arrival
 * writes the target value and then runs the callback. The tests also cover what ends a move early:
 * replacement, stopping, a destroyed target or a destroyed tweener. The fixture gives each test
 * its own driver, tweener and sprite, so no tween carries over.
 */
#include "framework/motion/Tweener.h"
#include "framework/motion/easing/Linear.h"
#include "framework/motion/easing/Quad.h"

#include "platform/display/Sprite.h"
#include "platform/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace framework;
using platform::DisplayObject;
using platform::HeadlessDriver;
using P = Tweener::Property;

namespace {

// 60 frames per second on the virtual clock: half a second is 30 frames.
class TweenerTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so the driver exists before the
    // tweener and outlives it.
    HeadlessDriver driver{100, 100};
    Tweener tweener;
    std::shared_ptr<platform::Sprite> box = std::make_shared<platform::Sprite>();
};

TEST_F(TweenerTest, MovesAPropertyOverSecondsAndCallsBackOnArrival) {
    int done = 0;
    tweener.to(box, P::X, 100, 0.5, &Linear::easeNone, [&] { ++done; });
    EXPECT_EQ(box->x(), 0); // nothing moves before a frame
    driver.step(15);
    EXPECT_NEAR(box->x(), 50, 1e-6);
    EXPECT_EQ(done, 0);
    driver.step(14);
    // After 29 of 30 frames the box is at about 96.7, which pins arrival to the thirtieth frame.
    EXPECT_LT(box->x(), 100);
    driver.step(1);
    // Exact on purpose: arrival must land on the target itself, not on an interpolated value a
    // rounding error away.
    EXPECT_EQ(box->x(), 100);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(tweener.isTweening(box));
    driver.step(10);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenerTest, TheEasingShapesTheMove) {
    // A tween starts from the property's current value, so this sets the begin of the move.
    box->setAlpha(0);
    tweener.to(box, P::Alpha, 1, 1.0, &Quad::easeIn);
    driver.step(30);
    // Half of the time gives 0.5 * 0.5 = 0.25 under Quad.easeIn, where a linear move would be at
    // 0.5.
    EXPECT_NEAR(box->alpha(), 0.25, 1e-6);
    driver.step(30);
    EXPECT_EQ(box->alpha(), 1);
}

TEST_F(TweenerTest, EveryDisplayPropertyArrives) {
    const std::vector<std::pair<P, double>> rows{{P::X, 12},       {P::Y, -40},     {P::ScaleX, 2},
                                                 {P::ScaleY, 0.5}, {P::Alpha, 0.3}, {P::Rotation, 45}};
    for (const auto& [property, target] : rows)
        tweener.to(box, property, target, 0.25, &Linear::easeNone);
    EXPECT_EQ(tweener.count(), rows.size());
    // A quarter of a second is 15 frames, so 16 leaves one to spare.
    driver.step(16);
    EXPECT_EQ(box->x(), 12);
    EXPECT_EQ(box->y(), -40);
    EXPECT_EQ(box->scaleX(), 2);
    EXPECT_EQ(box->scaleY(), 0.5);
    EXPECT_EQ(box->alpha(), 0.3);
    EXPECT_NEAR(box->rotation(), 45, 1e-9);
    EXPECT_EQ(tweener.count(), 0u);
}

TEST_F(TweenerTest, ANewTweenOfTheSamePropertyReplacesTheRunningOne) {
    int first = 0, second = 0;
    tweener.to(box, P::X, 100, 1.0, &Linear::easeNone, [&] { ++first; });
    tweener.to(box, P::Y, 60, 1.0, &Linear::easeNone);
    driver.step(30);
    ASSERT_NEAR(box->x(), 50, 1e-6);
    // From where it stands, to the new value, on the new duration.
    tweener.to(box, P::X, 0, 0.5, &Linear::easeNone, [&] { ++second; });
    // The new X tween took the place of the old one beside the Y tween; had it been added, the
    // count would be 3.
    EXPECT_EQ(tweener.count(), 2u);
    driver.step(15);
    EXPECT_NEAR(box->x(), 25, 1e-6);
    driver.step(15);
    EXPECT_EQ(box->x(), 0);
    EXPECT_EQ(second, 1);
    // Runs well past the one second of the first X tween, so a replaced tween that was still alive
    // would have called back by now.
    driver.step(60);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(box->y(), 60); // the other property kept its own tween
}

TEST_F(TweenerTest, StopAllOfATargetEndsItsTweensWithoutCallbacks) {
    auto other = std::make_shared<platform::Sprite>();
    int callbacks = 0;
    tweener.to(box, P::X, 100, 1.0, &Linear::easeNone, [&] { ++callbacks; });
    tweener.to(box, P::Alpha, 0, 1.0, &Linear::easeNone, [&] { ++callbacks; });
    tweener.to(other, P::X, 100, 1.0, &Linear::easeNone, [&] { ++callbacks; });
    driver.step(30);
    tweener.stopAll(box);
    // Read after the stop, at about halfway, so the exact comparisons below catch any later write
    // to either property.
    const double x = box->x(), alpha = box->alpha();
    EXPECT_FALSE(tweener.isTweening(box));
    EXPECT_TRUE(tweener.isTweening(other));
    driver.step(60);
    EXPECT_EQ(box->x(), x);
    EXPECT_EQ(box->alpha(), alpha);
    EXPECT_EQ(other->x(), 100);
    // The one callback comes from the other sprite, whose tween had to survive the stop.
    EXPECT_EQ(callbacks, 1);
}

TEST_F(TweenerTest, ZeroLengthAppliesAtOnceAndCallsBack) {
    int running = 0, instant = 0;
    tweener.to(box, P::X, 100, 1.0, &Linear::easeNone, [&] { ++running; });
    driver.step(10);
    // Zero, negative and NaN durations all count as no duration. The first pass also replaces the
    // running tween, whose callback must therefore stay silent.
    for (double seconds : {0.0, -1.0, std::nan("")}) {
        tweener.to(box, P::X, 7, seconds, &Linear::easeNone, [&] { ++instant; });
        EXPECT_EQ(box->x(), 7);
    }
    // Checked before the driver steps again, so the callbacks ran inside the calls themselves.
    EXPECT_EQ(instant, 3);
    EXPECT_FALSE(tweener.isTweening(box));
    driver.step(60);
    EXPECT_EQ(box->x(), 7);
    EXPECT_EQ(running, 0);
}

TEST_F(TweenerTest, AnyNumericPropertyThroughAGetterAndASetter) {
    struct Scenery {
        double xPos = 10;
    } scenery;
    int done = 0;
    auto get = [&] { return scenery.xPos; };
    // Both lambdas refer to a local, while the tweener belongs to the fixture and outlives it. The
    // tween must be stopped or finished before the scenery goes out of scope.
    auto set = [&](double v) { scenery.xPos = v; };
    // The address and the name identify the tween, and the address is what stopAll takes. From 10
    // to -90 the halfway point is -40.
    tweener.to(&scenery, "xPos", get, set, -90, 0.5, &Linear::easeNone, [&] { ++done; });
    driver.step(15);
    EXPECT_NEAR(scenery.xPos, -40, 1e-6);
    // A press stops the move where it stands.
    tweener.stopAll(&scenery);
    driver.step(30);
    EXPECT_NEAR(scenery.xPos, -40, 1e-6);
    EXPECT_EQ(done, 0);
}

TEST_F(TweenerTest, CallbacksMayChainTweensOrDestroyTheTweener) {
    // A chain: each arrival starts the next move.
    std::vector<double> arrivals;
    // The callback starts a tween of the same property that has just arrived, so the finished
    // tween must not block or remove its successor. Each move takes 6 frames, so 20 cover both.
    tweener.to(box, P::X, 10, 0.1, &Linear::easeNone, [&] {
        arrivals.push_back(box->x());
        tweener.to(box, P::X, 20, 0.1, &Linear::easeNone, [&] { arrivals.push_back(box->x()); });
    });
    driver.step(20);
    EXPECT_EQ(arrivals, (std::vector<double>{10, 20}));

    // The owner goes away inside a callback: the other tweens of that frame stay untouched.
    auto owned = std::make_unique<Tweener>();
    auto other = std::make_shared<platform::Sprite>();
    // The callback destroys the tweener that is calling it, so after it returns the tweener must
    // not touch its own members.
    owned->to(box, P::Y, 5, 0.1, &Linear::easeNone, [&] { owned.reset(); });
    owned->to(other, P::Y, 5, 0.1, &Linear::easeNone);
    driver.step(5);
    // Five of six frames are done, so this is about 4.17. On the next frame the box arrives and
    // its callback ends the tweener; the second tween must not be advanced to 5 after that.
    const double otherY = other->y();
    driver.step(1);
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(box->y(), 5);
    EXPECT_EQ(other->y(), otherY);
    driver.step(10);
    EXPECT_EQ(other->y(), otherY);
}

TEST_F(TweenerTest, ADestroyedObjectEndsItsTweensSilently) {
    int done = 0;
    auto gone = std::make_shared<platform::Sprite>();
    tweener.to(gone, P::X, 100, 0.5, &Linear::easeNone, [&] { ++done; });
    // Drops the test's sole reference. If the tweener held an owning pointer, the sprite would
    // live on, arrive after 30 frames and call back.
    gone.reset();
    driver.step(40);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(tweener.count(), 0u);
}

TEST_F(TweenerTest, FollowsTheLoopClockNotTheFrameCount) {
    // Long frames: a second is four frames of 250 ms.
    driver.host().setFrameMs(250);
    tweener.to(box, P::X, 100, 1.0, &Linear::easeNone);
    driver.step(2);
    // Two frames are 500 ms here, half of the move. Counting frames at 60 a second would give only
    // about 3.3.
    EXPECT_NEAR(box->x(), 50, 1e-9);
    driver.step(2);
    EXPECT_EQ(box->x(), 100);
}

} // namespace
