/*
 * Checks a list of tweens that each drive one property of a sprite. Entries are built from a
 * tween, a view and a property name; ticking or rendering the list advances them in the order they
 * were added and writes their values to the views. The list is complete when no entry still has a
 * tween to run. The tests also cover missing tweens or views, unknown properties, resets, and
 * callbacks that change the list in the middle of a render.
 */
#include "game/animation/TweenList.h"

#include "framework/motion/easing/Linear.h"
#include "platform/core/Log.h"
#include "platform/display/Sprite.h"
#include "platform/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

using framework::BasicTween;
using game::Tweenable;
using game::TweenList;

namespace {

// With no easing, the value at frame f is begin + change * f / frames. A tween without a fuse
// starts at frame 1, so its first step shows frame 2 and n frames take n - 1 ticks.
BasicTween linear(double begin, double change, int frames, int fuse = 0,
                  BasicTween::Callback onComplete = {}) {
    return BasicTween(begin, change, frames, &framework::Linear::easeNone, fuse, std::move(onComplete));
}

class TweenListTest : public testing::Test {
protected:
    // Ticks the list once a frame while it is not complete, as owners do; returns the ticks it took.
    int runToCompletion(TweenList& list, int maxFrames = 100) {
        // The cap stops a list that never completes from hanging the test; the caller then sees
        // maxFrames as the result.
        int ticks = 0;
        while (!list.complete() && ticks < maxFrames) {
            driver.step();
            list.tick();
            ++ticks;
        }
        return ticks;
    }

    platform::HeadlessDriver driver{100, 100};
    std::shared_ptr<platform::Sprite> a = std::make_shared<platform::Sprite>();
    std::shared_ptr<platform::Sprite> b = std::make_shared<platform::Sprite>();
    std::shared_ptr<platform::Sprite> c = std::make_shared<platform::Sprite>();
};

TEST_F(TweenListTest, StaggeredEntriesFinishWithTheSlowestAndOnlyRunningOnesAreWritten) {
    TweenList list;
    list.addTween(Tweenable(linear(-100, 100, 10, 0), a, Tweenable::X));
    list.addTween(Tweenable(linear(300, -300, 10, 5), b, Tweenable::Y));
    list.addTween(Tweenable(linear(0, 1, 10, 10), c, Tweenable::ALPHA));
    // Building the list applies nothing.
    EXPECT_EQ(a->x(), 0);
    EXPECT_EQ(b->y(), 0);
    EXPECT_EQ(c->alpha(), 1);

    // 0 stands for "not complete yet", so each entry records just the first tick on which it was
    // seen complete.
    std::vector<int> completedAfter(3, 0);
    int ticks = 0;
    while (!list.complete() && ticks < 100) {
        driver.step();
        list.tick();
        ++ticks;
        for (std::size_t i = 0; i < 3; ++i)
            if (!completedAfter[i] && list.tweens[i].tween->complete())
                completedAfter[i] = ticks;
        // A finished entry is no longer written: what it left can be changed freely.
        if (list.tweens[0].tween->complete())
            a->setX(999);
    }
    // A fuse of F holds the start for F - 1 ticks, then all ten frames play from frame 1.
    EXPECT_EQ(completedAfter, (std::vector<int>{9, 14, 19}));
    // The slowest entry sets the length: a fuse of 10 holds for 9 ticks and its ten frames take 10
    // more, which makes 19.
    EXPECT_EQ(ticks, 19);
    EXPECT_EQ(a->x(), 999);
    EXPECT_EQ(b->y(), 0);
    EXPECT_EQ(c->alpha(), 1);
}

TEST_F(TweenListTest, RenderWritesTheNextValueOfEachEntryInOrder) {
    TweenList list;
    list.addTween(Tweenable(linear(0, 10, 5), a, Tweenable::X));
    list.addTween(Tweenable(linear(100, 10, 5), a, Tweenable::X)); // added later, so written last
    list.render();
    // One step takes both tweens to frame 2 of 5: the first writes 0 + 10 * 2 / 5 = 4, then the
    // second writes 100 + 4 over it.
    EXPECT_EQ(a->x(), 104);
    EXPECT_EQ(list.tweens[0].tween->value(), 4);
}

TEST_F(TweenListTest, EmptyListsAndEntriesWithoutATweenCountAsComplete) {
    TweenList list;
    EXPECT_TRUE(list.complete());
    list.addTween(Tweenable(std::nullopt, a, Tweenable::X));
    EXPECT_TRUE(list.complete());
    list.render();
    EXPECT_EQ(a->x(), 0);
    // A missing view does not make an entry complete, unlike a missing tween, so it still holds up
    // the list for its 2 ticks.
    list.addTween(Tweenable(linear(0, 10, 3), nullptr, Tweenable::X)); // no view: runs, writes nothing
    EXPECT_FALSE(list.complete());
    EXPECT_EQ(runToCompletion(list), 2);
}

TEST_F(TweenListTest, AnUnknownPropertyIsLoggedAndDrivesNothing) {
    platform::Log::Capture log;
    TweenList list;
    list.addTween(Tweenable(linear(0, 10, 3), a, "colour"));
    EXPECT_EQ(log.count("[Tweenable] unknown property 'colour'"), 1u);
    EXPECT_EQ(runToCompletion(list), 2);
    EXPECT_EQ(a->x(), 0);
    // The name is reported when the entry is made; ticking it adds no further lines, or a bad name
    // would fill the log every frame.
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(TweenListTest, ResetRestartsEveryTweenAndPutsPropertiesBackAtTheirStart) {
    TweenList list;
    list.addTween(Tweenable(linear(-50, 50, 4), a, Tweenable::X));
    list.addTween(Tweenable(linear(0.5, 0.5, 4), b, Tweenable::ALPHA));
    runToCompletion(list);
    EXPECT_EQ(a->x(), 0);
    list.reset();
    // reset() writes the start values at once, without waiting for a tick: -50 here, where the
    // finished tween had left 0.
    EXPECT_EQ(a->x(), -50);
    EXPECT_EQ(b->alpha(), 0.5);
    EXPECT_FALSE(list.complete());
    EXPECT_EQ(runToCompletion(list), 3);
    EXPECT_EQ(b->alpha(), 1);
}

TEST_F(TweenListTest, ATweensCallbackMayGrowOrDropTheList) {
    auto list = std::make_unique<TweenList>();
    list->addTween(Tweenable(linear(0, 10, 2, 0, [&] { list->addTween(Tweenable(linear(0, 5, 3), b, "x")); }),
                             a, Tweenable::X));
    // The two-frame tween completes on this first step, and its callback appends to the list being
    // walked. Growing tweens may move its elements, so render() cannot rely on references or
    // iterators held across a callback.
    list->render();
    ASSERT_EQ(list->tweens.size(), 2u);
    EXPECT_EQ(a->x(), 10);
    EXPECT_EQ(b->x(), 0); // added during the render: stepped from the next one on
    list->render();
    // The added tween has now taken its first step, to frame 2 of 3: 5 * 2 / 3 = 10 / 3.
    EXPECT_NEAR(b->x(), 10.0 / 3, 1e-12);

    list->addTween(Tweenable(linear(0, 1, 2, 0, [&] { list.reset(); }), c, Tweenable::ALPHA));
    // The list is destroyed inside its own render(), which must not touch its members once that
    // callback returns.
    list->render(); // completes the last entry, which drops the list
    EXPECT_EQ(list, nullptr);
}

} // namespace
