/*
 * Checks the sparkle effect from its pool to its last step. The emitter builds a fixed number of
 * sparkles from a clip with two layers, puts one into the holder for each request and takes it out
 * again when it is done. A sparkle turns frame time into steps of 1/60 s and lives for 40 of them.
 * The tests set the rays to turn one degree per step, which makes the rotation a step counter.
 */
#include "FxTestSupport.h"

#include "framework/display/BitmapShape.h"
#include "game/screens/challenge/challenges/fx/SparkleEmmiter.h"
#include "game/screens/challenge/challenges/fx/SparkleParticle.h"

using fx_test::STEP;
using game::SparkleEmmiter;
using game::SparkleParticle;

namespace {

class Sparkles : public uikit_test::UIKitTest {
protected:
    // A sparkle clip: rays below, a star above, each placed off the clip's origin.
    static std::shared_ptr<platform::MovieClip> sparkleClip() {
        // Each box is shifted by half its size, so both layers are centred on the clip's origin
        // and scale and turn about their middle.
        auto clip = std::make_shared<platform::MovieClip>();
        auto rays = fx_test::box(40, 40, 0xfff3a0);
        rays->setName("rays");
        rays->setX(-20);
        rays->setY(-20);
        auto star = fx_test::box(16, 16, 0xffffff);
        star->setName("sparkle");
        star->setX(-8);
        star->setY(-8);
        clip->addChild(rays);
        clip->addChild(star);
        clip->setX(300);
        return clip;
    }
    std::unique_ptr<SparkleEmmiter> make(int pool) {
        return std::make_unique<SparkleEmmiter>(pool, sparkleClip(), holder);
    }
    // Steps of 1/60 s a sparkle has run, read from a spin of one degree per step.
    static std::shared_ptr<SparkleParticle> started(SparkleEmmiter& emitter, platform::Point at = {40, 60}) {
        // The newest sparkle is taken from the back of the running list, so the pool must not be
        // empty here: a dropped request would hand back an older sparkle, or read from an empty
        // list.
        emitter.emittSparkle(at);
        auto sparkle = emitter.running().back();
        sparkle->raysRotSpeed = 1;
        return sparkle;
    }
};

// Rasters are compared between two sparkles that run at the same time, since sparkles taken one
// after the other from the pool could be the same object.
TEST_F(Sparkles, EachPooledSparkleHasItsOwnSmoothedRastersInTheirPlaces) {
    auto emitter = make(3);
    EXPECT_EQ(emitter->poolSize(), 3u);
    auto a = started(*emitter);
    auto b = started(*emitter);
    EXPECT_NE(a->rays()->getData(), b->rays()->getData());
    EXPECT_TRUE(a->rays()->smoothing());
    EXPECT_DOUBLE_EQ(a->rays()->x(), -20);
    EXPECT_DOUBLE_EQ(a->sparkle()->y(), -8);
    EXPECT_EQ(a->getChildAt(0), a->rays());
    EXPECT_EQ(a->getChildAt(1), a->sparkle());
}

// A frame of 1/20 s holds three steps. Frames of 1/120 s hold half a step each, so the rotation
// moves on every second frame only: 0, 1, 1, 2, 2, 3. The slow sparkle is ticked directly, which
// leaves the other one alone.
TEST_F(Sparkles, RunInFixedStepsWhateverTheFrameTime) {
    auto emitter = make(2);
    auto fast = started(*emitter);
    emitter->tick(1.0 / 20); // three steps at once
    EXPECT_DOUBLE_EQ(fast->rays()->rotation(), 3);

    auto slow = started(*emitter);
    slow->raysRotSpeed = 1;
    std::vector<double> turns;
    for (int frame = 0; frame < 6; ++frame) {
        slow->tick(1.0 / 120);
        turns.push_back(slow->rays()->rotation());
    }
    EXPECT_EQ(turns, (std::vector<double>{0, 1, 1, 2, 2, 3}));
}

TEST_F(Sparkles, GrowInAtTheirPointThenFadeAndReturnToThePoolAtStepForty) {
    auto emitter = make(1);
    auto sparkle = started(*emitter, {40, 60});
    EXPECT_EQ(sparkle->parent(), holder.get());
    EXPECT_DOUBLE_EQ(sparkle->x(), 40);
    EXPECT_DOUBLE_EQ(sparkle->y(), 60);
    EXPECT_TRUE(sparkle->visible());
    EXPECT_DOUBLE_EQ(sparkle->rays()->scaleX(), 0.3);

    double last = 0;
    // Up to step 30 the rays' alpha and scale rise together from 0.3 to 1. After that the scale
    // goes on above 1 while alpha drops, until step 40 ends the sparkle.
    for (int step = 1; step <= 30; ++step) {
        emitter->tick(STEP);
        const auto& rays = *sparkle->rays();
        EXPECT_DOUBLE_EQ(rays.alpha(), rays.scaleX()) << step;
        EXPECT_DOUBLE_EQ(rays.scaleY(), rays.scaleX());
        EXPECT_GE(rays.scaleX(), last);
        last = rays.scaleX();
    }
    EXPECT_DOUBLE_EQ(sparkle->rays()->scaleX(), 1);
    EXPECT_LT(sparkle->sparkle()->scaleX(), 1); // the star trails the rays
    for (int step = 31; step < 40; ++step) {
        emitter->tick(STEP);
        EXPECT_GT(sparkle->rays()->scaleX(), 1) << step;
        EXPECT_LT(sparkle->rays()->alpha(), 1) << step;
        ASSERT_FALSE(sparkle->complete) << step;
    }
    EXPECT_EQ(emitter->poolSize(), 0u);
    emitter->tick(STEP); // step 40
    EXPECT_TRUE(sparkle->complete);
    EXPECT_FALSE(sparkle->visible());
    EXPECT_EQ(sparkle->parent(), nullptr);
    EXPECT_EQ(emitter->poolSize(), 1u);
    EXPECT_TRUE(emitter->running().empty());
}

// The sixth request finds all five sparkles running and must change neither the running list nor
// the holder. The five have run 10 steps by then, so the later tick of 30 brings them all to 40 at
// once, and the pool can serve a request again.
TEST_F(Sparkles, AnEmptyPoolDropsTheRequestWithALogLine) {
    auto emitter = make(5);
    for (int i = 0; i < 5; ++i)
        emitter->emittSparkle({double(10 * i), 0});
    emitter->tick(STEP * 10);
    EXPECT_NO_THROW(emitter->emittSparkle({99, 99}));
    EXPECT_TRUE(log.contains("[SparkleEmmiter] No Sparkles in Pool"));
    EXPECT_EQ(emitter->running().size(), 5u);
    EXPECT_EQ(holder->numChildren(), 5u);

    // The first five finish together; all return on that tick.
    emitter->tick(STEP * 30);
    EXPECT_EQ(emitter->running().size(), 0u);
    EXPECT_EQ(emitter->poolSize(), 5u);
    emitter->emittSparkle({99, 99});
    EXPECT_EQ(emitter->running().size(), 1u);
}

// When a and b reach step 40, c is at step 20 and stands behind them in the running list. Removing
// two entries ahead of it must neither skip its step nor give it a second one, so its rotation
// grows by exactly 1.
TEST_F(Sparkles, TwoFinishingOnOneTickBothReturnAndTheRestStillAdvance) {
    auto emitter = make(4);
    auto a = started(*emitter);
    auto b = started(*emitter);
    emitter->tick(STEP * 20);
    auto c = started(*emitter);
    emitter->tick(STEP * 19); // a and b at step 39
    ASSERT_FALSE(a->complete);
    const double cTurn = c->rays()->rotation();
    emitter->tick(STEP);
    EXPECT_TRUE(a->complete);
    EXPECT_TRUE(b->complete);
    EXPECT_EQ(emitter->poolSize(), 3u);
    ASSERT_EQ(emitter->running().size(), 1u);
    EXPECT_EQ(emitter->running().front(), c);
    EXPECT_DOUBLE_EQ(c->rays()->rotation(), cTurn + 1);
}

// The missing layers are reported when the emitter is built. The sparkle still has to run its 40
// steps and return, or the pool would lose it for good.
TEST_F(Sparkles, AClipWithoutItsLayersIsLoggedAndStillSparkles) {
    SparkleEmmiter emitter(1, std::make_shared<platform::MovieClip>(), holder);
    EXPECT_TRUE(log.contains("[SparkleEmmiter] the sparkle clip lacks"));
    emitter.emittSparkle({0, 0});
    for (int i = 0; i < 40; ++i)
        emitter.tick(STEP);
    EXPECT_EQ(emitter.poolSize(), 1u);
}

} // namespace
