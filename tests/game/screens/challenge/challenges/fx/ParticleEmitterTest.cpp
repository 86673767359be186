/*
 * Drives a ParticleEmitter tick by tick with probe particles and checks its schedule, its pool and
 * the container it draws into. The fixture builds an emitter over a two-look clip, gives it one
 * probe for each bitmap and keeps the same probes in a vector, so a test can read counts from
 * particles that are live or pooled. An emission moves a particle from the pool to the back of the
 * active list and its view into the container, and a finished one goes the other way. When the
 * pool is empty, the front of the active list is used again.
 */
#include "FxTestSupport.h"

#include "framework/display/BitmapShape.h"
#include "game/screens/challenge/challenges/fx/BasicParticle.h"
#include "game/screens/challenge/challenges/fx/ParticleEmitter.h"

#include <set>

using game::BasicParticle;
using game::ParticleEmitter;

namespace {

// Counts what the emitter asks of it; done after `life` steps (never when negative).
class ProbeParticle : public BasicParticle {
public:
    using BasicParticle::BasicParticle;
    // The step count restarts with each emission, while totalSteps runs on, so a test can tell a
    // fresh start from a particle that was merely skipped.
    void reset() override {
        BasicParticle::reset();
        ++resets;
        steps = 0;
    }
    void place() override {
        ++places;
        BasicParticle::place();
    }
    // The base tick is not called, so a probe ends only when its life runs out or when a test sets
    // complete by hand.
    void tick(double) override {
        ++steps;
        ++totalSteps;
        if (life >= 0 && steps >= life)
            complete = true;
    }
    int life = -1;
    int resets = 0;
    int places = 0;
    int steps = 0;
    int totalSteps = 0;
};

class Emitter : public uikit_test::UIKitTest {
protected:
    // The probes are stored in the order of the bitmaps, which lets a test name the first one
    // handed out as probes[0]. The container is set here because an emitter without one emits
    // nothing.
    std::unique_ptr<ParticleEmitter> make(int count, int interval, int life = -1) {
        auto emitter = std::make_unique<ParticleEmitter>(fx_test::particleClip(2), count, interval);
        emitter->container = container;
        for (const auto& bitmap : emitter->bitmaps) {
            auto p = std::make_shared<ProbeParticle>(bitmap);
            p->life = life;
            probes.push_back(p);
            emitter->addParticle(p);
        }
        return emitter;
    }
    std::shared_ptr<platform::Sprite> container = std::make_shared<platform::Sprite>();
    std::vector<std::shared_ptr<ProbeParticle>> probes;
};

TEST_F(Emitter, RasterisesEveryLookOnceAndSharesItAmongTheCopies) {
    auto clip = fx_test::particleClip(2);
    ParticleEmitter emitter(clip, 20);
    EXPECT_EQ(clip->numChildren(), 0u); // the looks are taken out of the clip
    ASSERT_EQ(emitter.bitmaps.size(), 20u);
    std::set<const platform::BitmapData*> rasters;
    for (const auto& bitmap : emitter.bitmaps) {
        ASSERT_TRUE(bitmap->getData());
        // The set holds raw pointers, so bitmaps that share a raster collapse into one entry: 20
        // bitmaps over two looks leave 2.
        rasters.insert(bitmap->getData().get());
        // The second look stood at x 30 in the clip, yet its bitmap must stand at 0.
        EXPECT_DOUBLE_EQ(bitmap->x(), 0);
    }
    EXPECT_EQ(rasters.size(), 2u);
    EXPECT_EQ(emitter.emitt, ParticleEmitter::DEFAULT_INTERVAL);
    EXPECT_FALSE(emitter.active);
}

class EmissionSchedule : public Emitter, public testing::WithParamInterface<int> {};

// With n = 3 the emissions fall on ticks 4, 7, 10 and so on, and with n = 0 on every tick from the
// first. A pool of 100 outlasts the 40 ticks, so each emission lengthens the active list and can
// be seen by its size.
TEST_P(EmissionSchedule, FirstAfterTheIntervalThenEveryInterval) {
    const int n = GetParam();
    auto emitter = make(100, n);
    emitter->active = true;
    std::vector<int> emittedOn;
    for (int tick = 1; tick <= 40; ++tick) {
        const auto before = emitter->activeParticles.size();
        emitter->tick(fx_test::STEP);
        if (emitter->activeParticles.size() > before)
            emittedOn.push_back(tick);
    }
    ASSERT_FALSE(emittedOn.empty());
    EXPECT_EQ(emittedOn.front(), n == 0 ? 1 : n + 1);
    for (std::size_t i = 1; i < emittedOn.size(); ++i)
        EXPECT_EQ(emittedOn[i] - emittedOn[i - 1], n == 0 ? 1 : n);
}

INSTANTIATE_TEST_SUITE_P(Intervals, EmissionSchedule, testing::Values(0, 1, 3, 10));

// With an interval of 10 the emissions fall on ticks 11, 21 and so on up to 201, which makes 20 by
// tick 210 and empties the pool. Tick 211 brings the 21st, which has to take the front particle,
// reset it and move it to the back.
TEST_F(Emitter, NeverMoreThanItsParticlesTheOldestStartsAgain) {
    auto emitter = make(20, 10);
    emitter->active = true;
    for (int i = 0; i < 210; ++i)
        emitter->tick(fx_test::STEP);
    ASSERT_EQ(emitter->activeParticles.size(), 20u);
    EXPECT_EQ(emitter->poolSize(), 0u);
    auto oldest = std::static_pointer_cast<ProbeParticle>(emitter->activeParticles.front());
    EXPECT_EQ(oldest->resets, 1);
    EXPECT_GT(oldest->steps, 180);

    emitter->tick(fx_test::STEP); // the 21st emission
    EXPECT_EQ(emitter->activeParticles.size(), 20u);
    EXPECT_EQ(emitter->activeParticles.back(), oldest);
    EXPECT_EQ(oldest->resets, 2);
    EXPECT_EQ(oldest->steps, 0);
    EXPECT_EQ(container->numChildren(), 20u);
    EXPECT_EQ(container->getChildAt(19), oldest->view); // back on top
}

// An interval of 1 emits on ticks 2 to 6, so all five are live when the emitter is switched off.
// Each lives six steps, and ten more ticks outlast the youngest.
TEST_F(Emitter, SwitchedOffTheLiveOnesRunOutAndReturnToThePool) {
    auto emitter = make(5, 1, 6);
    emitter->active = true;
    for (int i = 0; i < 6; ++i)
        emitter->tick(fx_test::STEP);
    ASSERT_GT(emitter->activeParticles.size(), 0u);
    emitter->active = false;
    for (int i = 0; i < 10; ++i)
        emitter->tick(fx_test::STEP);
    EXPECT_TRUE(emitter->activeParticles.empty());
    EXPECT_EQ(emitter->poolSize(), 5u);
    EXPECT_EQ(container->numChildren(), 0u);
    int resets = 0;
    for (const auto& p : probes)
        resets += p->resets;
    // The count ran on while off: switched on again, a particle starts on the next tick.
    emitter->active = true;
    emitter->tick(fx_test::STEP);
    EXPECT_EQ(emitter->activeParticles.size(), 1u);
    int after = 0;
    for (const auto& p : probes)
        after += p->resets;
    EXPECT_EQ(after, resets + 1);
}

// Five ticks at interval 0 leave five live and one pooled. The emitter is then switched off so
// that the next tick only recycles. Two done particles bring the pool to 3, and each survivor must
// get exactly one step, even when its neighbour has just been removed from the list.
TEST_F(Emitter, DoneParticlesAtTheFrontAndInTheMiddleAreRecycledTogether) {
    auto emitter = make(6, 0);
    emitter->active = true;
    for (int i = 0; i < 5; ++i)
        emitter->tick(fx_test::STEP);
    emitter->active = false;
    ASSERT_EQ(emitter->activeParticles.size(), 5u);
    std::vector<std::shared_ptr<ProbeParticle>> live;
    for (const auto& p : emitter->activeParticles)
        live.push_back(std::static_pointer_cast<ProbeParticle>(p));
    live[0]->complete = true;
    live[2]->complete = true;
    std::vector<int> before;
    for (const auto& p : live)
        before.push_back(p->totalSteps);
    emitter->tick(fx_test::STEP);
    EXPECT_EQ(emitter->activeParticles.size(), 3u);
    EXPECT_EQ(emitter->poolSize(), 3u);
    EXPECT_EQ(container->numChildren(), 3u);
    for (std::size_t i = 0; i < live.size(); ++i)
        EXPECT_EQ(live[i]->totalSteps, before[i] + (i == 0 || i == 2 ? 0 : 1)) << i;
}

// No tick is needed here: placeParticle works while the emitter is inactive and calls place on the
// particle it takes.
TEST_F(Emitter, PlacingFillsTheFieldAtOnce) {
    auto emitter = make(3, 10);
    for (int i = 0; i < 4; ++i)
        emitter->placeParticle();
    EXPECT_EQ(emitter->activeParticles.size(), 3u);
    EXPECT_EQ(probes[0]->places, 2); // the fourth took the oldest back
    EXPECT_EQ(container->numChildren(), 3u);
}

// The tick and the placement both find nothing to emit, yet the message may appear only once, or
// it would fill the log on every frame.
TEST_F(Emitter, WithoutParticlesOrAContainerItLogsOnceAndEmitsNothing) {
    ParticleEmitter bare(nullptr, 5, 0);
    EXPECT_TRUE(log.contains("[ParticleEmitter] the particle clip has no looks"));
    bare.active = true;
    bare.tick(fx_test::STEP);
    bare.placeParticle();
    EXPECT_EQ(log.count("nothing is emitted"), 1u);

    auto emitter = make(2, 0);
    emitter->container = nullptr;
    emitter->active = true;
    emitter->tick(fx_test::STEP);
    EXPECT_TRUE(log.contains("[ParticleEmitter] no container"));
    EXPECT_TRUE(emitter->activeParticles.empty());
}

} // namespace
