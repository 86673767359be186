/*
 * Opens, closes and fades a layer that dims the screen, and checks its opacity, its children and
 * its callback. One level from 0 to 1 drives it: the blurred snapshot shows that level, and the
 * clip shows it multiplied by tintLevel. A running tween moves the level by one step per tick, so
 * the tests advance time by ticking the layer themselves. Opening puts the snapshots and the clip
 * in as children, while a fade needs the clip alone.
 */
#include "game/ui/Tint.h"

#include "framework/app/App.h"
#include "framework/app/AppSettings.h"
#include "platform/core/Log.h"
#include "platform/events/MouseEvent.h"
#include "platform/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using framework::App;
using game::Tint;
using platform::DisplayObject;

namespace {

// The position is drawn into the shape, so the sprite's own x and y stay 0 until someone moves it.
std::shared_ptr<platform::Sprite> box(double x, double y, double w, double h) {
    auto s = std::make_shared<platform::Sprite>();
    s->graphics().beginFill(0x000000);
    s->graphics().drawRect(x, y, w, h);
    s->graphics().endFill();
    return s;
}

// A layer on a 400 × 300 stage whose logical screen is 401 × 301, so its centre is (200, 150).
class TintTest : public testing::Test {
protected:
    // The screen size is set after the reset, which would discard it, and before the layer is
    // built. The callback reads 'tint', which is assigned only after the constructor returns, so
    // it relies on not being called during construction.
    void SetUp() override {
        App::reset();
        App::settings().screenDimensions = platform::Rectangle{0, 0, 401, 301};
        tint = std::make_shared<Tint>(clip, [this] {
            ++opened;
            childrenWhenOpened = tint->numChildren();
        });
        driver.stage().addChild(tint);
    }
    void TearDown() override { App::reset(); }

    // Frames of the loop, with the layer ticked once in each, as the application does.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            driver.step();
            tint->tick();
        }
    }
    // Lists the children from back to front as plain pointers, so one comparison checks both
    // identity and stacking order.
    std::vector<DisplayObject*> children() const {
        std::vector<DisplayObject*> out;
        for (const auto& child : tint->children())
            out.push_back(child.get());
        return out;
    }

    platform::HeadlessDriver driver{400, 300};
    // Drawn 1000 to each side of its origin, so it still covers the whole stage once it is centred
    // at (200, 150).
    std::shared_ptr<platform::Sprite> clip = box(-1000, -1000, 2000, 2000);
    std::shared_ptr<platform::Sprite> blurred = box(0, 0, 401, 301);
    std::shared_ptr<platform::Sprite> sharp = box(0, 0, 401, 301);
    std::shared_ptr<Tint> tint;
    int opened = 0;
    // Starts at a number no test expects, so a callback that did not run cannot be taken for one
    // that saw 0 children.
    std::size_t childrenWhenOpened = 99;
};

TEST_F(TintTest, StartsClosedWithItsClipAtTheScreensWholeHalf) {
    EXPECT_EQ(tint->numChildren(), 0u);
    EXPECT_FALSE(tint->isOpen);
    EXPECT_EQ(tint->tintPerc(), 0);
    EXPECT_EQ(tint->tintLevel, 0.5);
    // Half of 401 is 200.5 and half of 301 is 150.5; the fraction is dropped.
    EXPECT_EQ(clip->x(), 200);
    EXPECT_EQ(clip->y(), 150);
}

TEST_F(TintTest, AnimatedOpenRisesToFullOnTheFiftyNinthTick) {
    tint->open(blurred, sharp);
    // The sharp snapshot lies at the back at full opacity, and the blurred one fades in over it
    // with the clip in front.
    EXPECT_EQ(children(), (std::vector<DisplayObject*>{sharp.get(), blurred.get(), clip.get()}));
    EXPECT_TRUE(tint->isOpen);
    EXPECT_EQ(tint->tintPerc(), 0);
    EXPECT_EQ(blurred->alpha(), 0);
    EXPECT_EQ(clip->alpha(), 0);
    EXPECT_EQ(sharp->alpha(), 1);

    // After 58 ticks the curve is within a hundredth of the end but has not arrived, and the
    // callback must wait for the arrival.
    frames(58);
    EXPECT_LT(tint->tintPerc(), 1);
    EXPECT_GT(tint->tintPerc(), 0.99); // the curve eases out
    EXPECT_EQ(opened, 0);
    frames(1);
    EXPECT_EQ(tint->tintPerc(), 1);
    EXPECT_EQ(blurred->alpha(), 1);
    EXPECT_EQ(clip->alpha(), 0.5);
    EXPECT_EQ(opened, 1);
    // Ticks after the end must neither repeat the callback nor move the level.
    frames(30);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(tint->tintPerc(), 1);
}

TEST_F(TintTest, OpenWithoutAnimationCallsBackInsideTheCallBeforeAddingChildren) {
    tint->open(blurred, nullptr, false);
    EXPECT_EQ(opened, 1);
    // The callback sees an empty layer here, so code called from it cannot count on the snapshots
    // being in place.
    EXPECT_EQ(childrenWhenOpened, 0u);
    EXPECT_EQ(tint->tintPerc(), 1);
    EXPECT_EQ(children(), (std::vector<DisplayObject*>{blurred.get(), clip.get()}));
    EXPECT_EQ(clip->alpha(), 0.5);
    EXPECT_TRUE(tint->isOpen);
}

TEST_F(TintTest, SnapshotsNotGivenKeepTheEarlierOnes) {
    tint->open(blurred, sharp, false);
    tint->close();
    EXPECT_EQ(tint->numChildren(), 0u);
    EXPECT_FALSE(tint->isOpen);
    // Closing takes the children out but keeps the snapshots, so an open without arguments shows
    // the same pair again.
    tint->open(nullptr, nullptr, false);
    EXPECT_EQ(children(), (std::vector<DisplayObject*>{sharp.get(), blurred.get(), clip.get()}));
    tint->close();
    auto newer = box(0, 0, 10, 10);
    // Each snapshot is replaced on its own: a new blurred one leaves the stored sharp one in use.
    tint->open(newer, nullptr, false);
    EXPECT_EQ(children(), (std::vector<DisplayObject*>{sharp.get(), newer.get(), clip.get()}));
}

TEST_F(TintTest, FadeToBlackClimbsByOneStepAFrameAndStaysBlack) {
    tint->tintLevel = 1;
    tint->fadeToBlack(60);
    ASSERT_EQ(children(), (std::vector<DisplayObject*>{clip.get()}));
    for (int k = 1; k <= 59; ++k) {
        frames(1);
        // The first tick already shows the second value of the fade: 2/60 after tick 1 and 60/60
        // after tick 59. With a tintLevel of 1 the clip's alpha equals the level.
        ASSERT_NEAR(tint->tintPerc(), (k + 1) / 60.0, 1e-12) << "tick " << k;
        ASSERT_EQ(clip->alpha(), tint->tintPerc());
    }
    EXPECT_EQ(tint->tintPerc(), 1);
    frames(200);
    EXPECT_EQ(tint->tintPerc(), 1);
    EXPECT_EQ(children(), (std::vector<DisplayObject*>{clip.get()}));
    EXPECT_FALSE(tint->isOpen);
}

TEST_F(TintTest, FadeFromBlackEndsInAnEmptyLayerEvenOverTheBackdrop) {
    tint->open(blurred, sharp, false);
    tint->tintLevel = 1;
    tint->fadeFromBlack();
    EXPECT_EQ(tint->tintPerc(), 1); // the level waits for the first tick
    frames(1);
    // The default length is 150 frames, and the first tick again lands on the second step.
    EXPECT_NEAR(tint->tintPerc(), 1 - 2 / 150.0, 1e-12);
    // That makes 148 ticks, with 1/150 of the level left. The children stay until the tick that
    // reaches 0, which empties the layer and marks it closed.
    frames(147);
    EXPECT_EQ(tint->numChildren(), 3u);
    frames(1);
    EXPECT_EQ(tint->tintPerc(), 0);
    EXPECT_EQ(tint->numChildren(), 0u);
    EXPECT_FALSE(tint->isOpen);
    EXPECT_FALSE(tint->tweening());
}

TEST_F(TintTest, KillTintStopsTheFadeAndTakesOnlyTheClip) {
    tint->open(blurred, nullptr, false);
    tint->tintLevel = 1;
    tint->fadeToBlack(60);
    frames(10);
    const double reached = tint->tintPerc();
    tint->killTint();
    // Only the clip goes; the backdrop stays and the layer still counts as open.
    EXPECT_EQ(children(), (std::vector<DisplayObject*>{blurred.get()}));
    EXPECT_TRUE(tint->isOpen);
    EXPECT_FALSE(tint->tweening());
    frames(60);
    // The level is frozen where the fade stood, not set back to 0 or carried on to 1.
    EXPECT_EQ(tint->tintPerc(), reached);
    tint->killTint(); // nothing left to kill
    EXPECT_EQ(tint->numChildren(), 1u);
}

TEST_F(TintTest, TintClipShowsTheLevelTimesTheTintLevel) {
    struct Row {
        double tintLevel, level, clipAlpha;
    };
    // The third row tells a product from a minimum: 0.5 × 0.5 gives 0.25, while the blurred
    // snapshot stays at the plain 0.5.
    for (const Row& row : {Row{1, 0.5, 0.5}, Row{0.5, 1, 0.5}, Row{0.5, 0.5, 0.25}, Row{1, 0, 0}}) {
        tint->open(blurred, nullptr, false);
        tint->tintLevel = row.tintLevel;
        tint->setTintPerc(row.level);
        EXPECT_DOUBLE_EQ(clip->alpha(), row.clipAlpha);
        EXPECT_DOUBLE_EQ(blurred->alpha(), row.level);
    }
}

TEST_F(TintTest, OnlyAFadeOrAnAnimatedOpenReplacesTheRunningTween) {
    tint->tintLevel = 1;
    tint->fadeToBlack(60);
    frames(10);
    tint->open(blurred, nullptr, false); // leaves the fade running, from the level it stood at
    EXPECT_EQ(tint->tintPerc(), 1);
    frames(1);
    // Ten ticks had brought the fade to 11/60. The open set the level to 1, but the next tick of
    // the surviving fade writes 12/60 over it.
    EXPECT_NEAR(tint->tintPerc(), 12 / 60.0, 1e-12);
    tint->open(blurred, nullptr, true); // replaces it
    frames(59);
    EXPECT_EQ(tint->tintPerc(), 1);
    // One call came from the open without animation, the other from the end of the animated one.
    EXPECT_EQ(opened, 2);
}

// A fade of one frame or none is over before it is stepped; the layer still turns black on the
// next tick instead of staying at the opacity it had.
TEST_F(TintTest, AFadeTooShortToStepStillTurnsBlackOnTheNextTick) {
    for (int frames : {1, 0, -5}) {
        tint->tintLevel = 1;
        // Needed from the second pass on, because the pass before left the layer black.
        tint->setTintPerc(0);
        tint->fadeToBlack(frames);
        EXPECT_EQ(clip->alpha(), 0) << frames;
        // The loop variable hides the fixture's method of the same name, hence 'this->'.
        this->frames(1);
        EXPECT_EQ(clip->alpha(), 1) << frames;
        this->frames(3);
        EXPECT_EQ(clip->alpha(), 1) << frames;
    }
}

TEST_F(TintTest, TakesThePointerInputMeantForTheScreenWhileItHoldsChildren) {
    auto screen = box(0, 0, 400, 300);
    int presses = 0;
    screen->addEventListener(platform::MouseEvent::MOUSE_DOWN, [&](platform::Event&) { ++presses; });
    // Index 0 puts the screen behind the layer, so a press reaches it only if the layer lets it
    // through.
    driver.stage().addChildAt(screen, 0);

    tint->open(blurred, sharp); // level 0: nothing shows, yet it covers the screen
    driver.tapAt(100, 100);
    EXPECT_EQ(presses, 0);
    tint->close();
    driver.tapAt(100, 100);
    EXPECT_EQ(presses, 1);
}

// Runs without the fixture, so it resets the application itself at both ends. The empty callback
// must be tolerated as well.
TEST(TintWithoutArt, AMissingClipIsLoggedAndAPlainBlackLayerStandsIn) {
    App::reset();
    platform::Log::Capture log;
    auto tint = std::make_shared<Tint>(nullptr, Tint::Callback{});
    EXPECT_EQ(log.count("[Tint] missing 'tint'"), 1u);
    ASSERT_TRUE(tint->view());
    // Centred on the design layout, and covering it from there.
    EXPECT_EQ(tint->view()->x(), framework::AppSettings::MAX_WIDTH / 2);
    EXPECT_EQ(tint->view()->y(), framework::AppSettings::MAX_HEIGHT / 2);
    // Twice the layout's width, centred on it, reaches half a width past either side.
    EXPECT_GE(tint->view()->width(), 2 * framework::AppSettings::MAX_WIDTH);
    tint->fadeToBlack(2);
    // A fade of two frames is complete after one tick, as its second step is 2/2.
    tint->tick();
    EXPECT_EQ(tint->tintPerc(), 1);
    EXPECT_EQ(tint->numChildren(), 1u);
    App::reset();
}

} // namespace
