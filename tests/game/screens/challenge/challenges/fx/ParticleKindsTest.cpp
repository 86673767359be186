/*
 * Steps each kind of particle by itself and checks where it starts, how it moves and when it
 * reports itself done. A table runs the same start, finish and restart cycle over seven kinds, and
 * the later tests pin down what is special to some of them, such as the smoke's turn at its peak
 * or the flame's flicker. Particles are changed through their view and public fields, so a test
 * can put one straight into the state it wants to examine. The snow test also runs its flakes
 * through a real ParticleEmitter.
 */
#include "FxTestSupport.h"

#include "framework/display/BitmapShape.h"

#include "game/screens/challenge/challenges/fx/DirtParticle.h"
#include "game/screens/challenge/challenges/fx/FlameParticle.h"
#include "game/screens/challenge/challenges/fx/FlameParticle2.h"
#include "game/screens/challenge/challenges/fx/ParticleEmitter.h"
#include "game/screens/challenge/challenges/fx/RailCarGroundParticle.h"
#include "game/screens/challenge/challenges/fx/SmokeParticle.h"
#include "game/screens/challenge/challenges/fx/SnowflakeParticle.h"
#include "game/screens/challenge/challenges/fx/StreamRipple.h"
#include "game/screens/challenge/challenges/fx/WoodParticle.h"

#include <cmath>
#include <functional>

using namespace game;
using fx_test::STEP;

namespace {

constexpr double W = uikit_test::SCREEN_W;
constexpr double H = uikit_test::SCREEN_H;

class Particles : public uikit_test::UIKitTest {};

// Steps a particle from its start until it is done; the steps taken, or -1 if it never was.
int runToDone(BasicParticle& p, int maxSteps, double dt = STEP) {
    for (int i = 1; i <= maxSteps; ++i) {
        p.tick(dt);
        if (p.complete)
            return i;
    }
    return -1;
}

// One kind of particle and what must hold for its view at both ends of its life. The name also
// becomes the test's suffix, so it must be unique and made of letters, digits or underscores.
struct KindRow {
    const char* name;
    std::function<std::shared_ptr<BasicParticle>(std::shared_ptr<platform::DisplayObject>)> make;
    // Holds for the start values.
    std::function<bool(const platform::DisplayObject&)> startsWell;
    // Holds once the particle is done.
    std::function<bool(const platform::DisplayObject&)> endsWell;
};

class ParticleKinds : public Particles, public testing::WithParamInterface<KindRow> {};

// The start checks are mostly ranges, so each kind is started 20 times to sample them. The limit
// of 5000 steps turns a particle that never ends into a failure instead of a hang.
TEST_P(ParticleKinds, StartWhereTheyShouldAndFinish) {
    const KindRow& row = GetParam();
    for (int run = 0; run < 20; ++run) {
        auto p = row.make(fx_test::box(24, 16));
        p->reset();
        EXPECT_FALSE(p->complete);
        EXPECT_TRUE(row.startsWell(*p->view))
            << row.name << " run " << run << " at " << p->view->x() << ", " << p->view->y();
        const int steps = runToDone(*p, 5000);
        ASSERT_GT(steps, 0) << row.name << " never finished";
        EXPECT_TRUE(row.endsWell(*p->view)) << row.name;
        p->reset(); // a recycled particle starts over
        EXPECT_FALSE(p->complete);
    }
}

// The checks rely on the 24 by 16 box the test passes in: flame2 starts at y 16, its full height,
// and a ripple starts and ends 8, half its height, beyond the stream's edges at -H / 2 and H / 2.
INSTANTIATE_TEST_SUITE_P(
    Table, ParticleKinds,
    testing::Values(
        KindRow{"smoke", [](auto v) { return std::make_shared<SmokeParticle>(v); },
                [](const auto& v) {
                    // The scale is compared without its sign, so a mirrored puff passes as well.
                    // Alpha must be exactly 0, since smoke fades in from nothing.
                    return v.alpha() == 0 && std::abs(v.x()) <= 8 && v.y() == 0 &&
                           std::abs(v.scaleX()) >= 0.9 && std::abs(v.scaleX()) < 1.1 && v.scaleY() == 1;
                },
                [](const auto& v) { return v.alpha() < 0 && v.y() < 0; }},
        KindRow{
            "flame", [](auto v) { return std::make_shared<FlameParticle>(v); },
            [](const auto& v) { return std::abs(v.x()) <= 60 && v.y() == 0 && std::abs(v.scaleX()) == 1; },
            [](const auto& v) { return v.y() < -100; }},
        KindRow{"flame2", [](auto v) { return std::make_shared<FlameParticle2>(v); },
                [](const auto& v) { return std::abs(v.x()) <= 45 && v.y() == 16 && v.scaleY() == 1; },
                [](const auto& v) { return v.y() < FlameParticle2::Y_DEATH_PLANE; }},
        KindRow{
            "wood", [](auto v) { return std::make_shared<WoodParticle>(v, [] { return 3.0; }); },
            [](const auto& v) { return std::abs(v.x()) <= 80 && std::abs(v.y()) <= 80 && v.alpha() == 1; },
            [](const auto& v) { return v.alpha() <= 0 && v.y() >= 180; }},
        KindRow{"dirt", [](auto v) { return std::make_shared<DirtParticle>(v); },
                [](const auto& v) { return v.x() == 0 && v.y() == 0 && v.alpha() == 1; },
                [](const auto& v) { return v.y() > 600; }},
        KindRow{"railCarGround",
                [](auto v) {
                    // This kind gets its speed from outside. It has to cross from W + 200 to below
                    // -200, which at 12 takes far fewer than the 5000 steps allowed if it moves
                    // that far on each.
                    auto p = std::make_shared<RailCarGroundParticle>(v);
                    p->speed = 12;
                    return p;
                },
                [](const auto& v) { return v.x() == W + 200; }, [](const auto& v) { return v.x() < -200; }},
        KindRow{"streamRipple", [](auto v) { return std::make_shared<StreamRipple>(v); },
                [](const auto& v) { return std::abs(v.x()) <= W / 2 && v.y() == -H / 2 - 8; },
                [](const auto& v) { return v.y() > H / 2 + 8; }}),
    [](const testing::TestParamInfo<KindRow>& info) { return std::string(info.param.name); });

// Alpha is 0 both at the start and near the end, so being done has to mean below zero; a test for
// zero or less could end the smoke before it was seen. The distance of 0.25 scales the climb, and
// each step must lift the view by a quarter of the speed.
TEST_F(Particles, SmokeFadesInToItsPeakThenOutAndIsDoneOnlyBelowZero) {
    SmokeParticle smoke(fx_test::box(10, 10));
    EXPECT_EQ(smoke.view->alpha(), 0); // invisible before its first emission
    smoke.distance = 0.25;
    double peak = 0;
    bool fell = false;
    for (int i = 0; i < 1000 && !smoke.complete; ++i) {
        const double before = smoke.view->alpha();
        const double startY = smoke.view->y();
        smoke.tick(STEP);
        EXPECT_NEAR(smoke.view->y(), startY - smoke.speed * 0.25, 1e-9);
        peak = std::max(peak, smoke.view->alpha());
        if (smoke.view->alpha() < before)
            fell = true;
        // Once the smoke is fading out, a negative alpha and an unfinished particle may not occur
        // together.
        if (!smoke.complete) {
            EXPECT_TRUE(smoke.view->alpha() >= 0 || !smoke.dissipating);
        }
    }
    ASSERT_TRUE(smoke.complete);
    EXPECT_TRUE(fell);
    EXPECT_GE(peak, smoke.dissipate);
    EXPECT_LT(smoke.view->alpha(), 0);
    EXPECT_LT(smoke.dissipation, 0);
}

// The first step takes alpha from 0.79 to 0.84, past the peak of 0.8, and makes dissipation
// negative. The short step leaves alpha at or above 0.8, so a turn made on every step above the
// peak would flip the sign back and the smoke would brighten again. The last full step shows that
// it keeps falling.
TEST_F(Particles, SmokeTurnsAtItsPeakOnlyOnceWhateverTheFrameTimes) {
    SmokeParticle smoke(fx_test::box(10, 10));
    smoke.view->setAlpha(0.79);
    smoke.dissipation = 0.05;
    smoke.dissipate = 0.8;
    smoke.tick(STEP); // 0.84: the peak
    ASSERT_TRUE(smoke.dissipating);
    smoke.tick(STEP / 10); // a short frame leaves it above the peak
    EXPECT_GE(smoke.view->alpha(), 0.8);
    EXPECT_LT(smoke.dissipation, 0);
    smoke.tick(STEP);
    EXPECT_LT(smoke.view->alpha(), 0.8);
}

// Alpha is put back to 0.5 after each change, so every flicker shows as a difference from the same
// value and the steps between them must leave it alone.
TEST_F(Particles, FlamesFlickerOnEveryThirdStep) {
    FlameParticle flame(fx_test::box(10, 10));
    flame.reset();
    flame.view->setAlpha(0.5);
    std::vector<int> flickers;
    for (int step = 1; step <= 9; ++step) {
        flame.tick(STEP);
        if (flame.view->alpha() != 0.5) {
            flickers.push_back(step);
            flame.view->setAlpha(0.5);
        }
    }
    EXPECT_EQ(flickers, (std::vector<int>{3, 6, 9}));
}

// The first argument of lerp is the fraction of the way from the second to the third: a quarter of
// the way from 8 to 0.2 is 6.05. At y -150 the fraction is 0.5, taken from the height before the
// move, so the speed is midway between startSpeed and 0.2 and the height scale is 0.55.
TEST_F(Particles, SecondFlameSlowsAndShrinksAsItClimbs) {
    EXPECT_DOUBLE_EQ(FlameParticle2::lerp(0.25, 8, 0.2), 8 + 0.25 * (0.2 - 8));
    FlameParticle2 flame(fx_test::box(10, 20));
    flame.reset();
    flame.view->setY(-150); // half way up
    flame.tick(STEP);
    EXPECT_NEAR(flame.view->y(), -150 - FlameParticle2::lerp(0.5, flame.startSpeed, 0.2), 1e-9);
    EXPECT_NEAR(flame.view->scaleY(), FlameParticle2::lerp(0.5, 1, 0.1), 1e-9);
}

// The chip is given a function, not a number, and asks it again at each reset. That is why
// changing saw between the two resets changes xBoost from -6 to 4.
TEST_F(Particles, ALandedWoodChipLiesStillAndFadesOverAHundredSteps) {
    double saw = -6;
    WoodParticle chip(fx_test::box(8, 4), [&] { return saw; });
    chip.reset();
    EXPECT_DOUBLE_EQ(chip.xBoost, -6); // the saw's latest movement
    EXPECT_LE(chip.yBoost, -2);
    EXPECT_GT(chip.yBoost, -10);
    saw = 4;
    chip.reset();
    EXPECT_DOUBLE_EQ(chip.xBoost, 4);

    // Setting y to ground counts as landed. From there 99 steps must leave the chip unfinished and
    // the 100th must end it, with x and y unchanged and the rotation of 40 eased back to 0.
    chip.view->setY(chip.ground);
    chip.view->setX(33);
    chip.view->setRotation(40);
    for (int i = 1; i < 100; ++i) {
        chip.tick(STEP);
        ASSERT_FALSE(chip.complete) << i;
    }
    chip.tick(STEP);
    EXPECT_TRUE(chip.complete);
    EXPECT_DOUBLE_EQ(chip.view->x(), 33);
    EXPECT_DOUBLE_EQ(chip.view->y(), chip.ground);
    EXPECT_NEAR(chip.view->rotation(), 0, 1e-6);
}

// Placing and emitting differ for snow: place scatters a flake over the whole height, while an
// emission starts it at or above the top edge. Without the scatter a new field would be empty
// until the first flakes had fallen through it.
TEST_F(Particles, ASnowFieldIsScatteredAtSetupAndLaterFlakesStartAtTheTop) {
    auto emitter = std::make_unique<ParticleEmitter>(fx_test::particleClip(3), 200, 2);
    auto field = std::make_shared<platform::Sprite>();
    emitter->container = field;
    std::vector<std::shared_ptr<SnowflakeParticle>> flakes;
    for (const auto& bitmap : emitter->bitmaps) {
        auto flake = std::make_shared<SnowflakeParticle>(bitmap);
        // The flake wraps its bitmap in a sprite of its own, and that sprite stays without a
        // parent until the flake is emitted or placed.
        EXPECT_EQ(flake->view->parent(), nullptr);
        EXPECT_EQ(std::dynamic_pointer_cast<platform::Sprite>(flake->view)->getChildAt(0), bitmap);
        flakes.push_back(flake);
        emitter->addParticle(flake);
    }
    for (int i = 0; i < 50; ++i)
        emitter->placeParticle();
    double lowest = 0;
    for (const auto& p : emitter->activeParticles) {
        EXPECT_GE(p->view->y(), 0);
        EXPECT_LT(p->view->y(), H);
        EXPECT_DOUBLE_EQ(p->view->alpha(), p->view->scaleX());
        lowest = std::max(lowest, p->view->y());
    }
    // With 50 flakes spread over the height, at least one is expected in the lower half; a field
    // that started at the top would fail here.
    EXPECT_GT(lowest, H / 2);
    emitter->active = true;
    // An interval of 2 puts the first emission on the third tick, so the back of the active list
    // is then a fresh flake. STEP * 60 is 1, which makes the lower bound -20 - 24 = -44.
    emitter->tick(STEP);
    emitter->tick(STEP);
    emitter->tick(STEP);
    const auto& newest = emitter->activeParticles.back();
    EXPECT_LE(newest->view->y(), 0);
    EXPECT_GT(newest->view->y(), -20 - 8 * 3 * STEP * 60);
    EXPECT_FALSE(newest->complete);
}

// The speed is negative and is subtracted, so a ripple drifts down the stream. Two ticks at
// distance 0.5 add up to one full speed: a speed of -4 would move y from 0 to 4. The sway is
// measured from startX and stays within 10 of it on either side, so it cannot build up into a
// sideways drift.
TEST_F(Particles, RipplesAreScatteredOverTheStreamAndSway) {
    StreamRipple ripple(fx_test::box(30, 10));
    ripple.place();
    EXPECT_GE(ripple.view->y(), -H / 2);
    EXPECT_LT(ripple.view->y(), H / 2);
    EXPECT_LT(ripple.speed, 0);
    ripple.view->setY(0);
    const double y = 0;
    ripple.distance = 0.5;
    ripple.tick(STEP);
    ripple.tick(STEP);
    EXPECT_NEAR(ripple.view->y(), y - 2 * ripple.speed * 0.5, 1e-9);
    EXPECT_NEAR(ripple.view->x(), ripple.startX + 10 * std::sin(ripple.squiggleX), 1e-9);
}

} // namespace
