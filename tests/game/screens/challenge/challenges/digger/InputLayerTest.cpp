/*
 * Checks an invisible layer that turns presses, moves and releases into taps and swipes, and the
 * bubbling of the player events. A press starts a gesture, a change of x opens a swipe, and the
 * release decides what is sent from the distance and the mean of the speeds sampled by update().
 * The layer does not sample by itself: its owner has to call update() during the drag. The gesture
 * tests run at two application scales, with swipes measured in layer units and tap points in stage
 * pixels.
 */
#include "game/screens/challenge/challenges/digger/InputLayer.h"
#include "framework/app/App.h"
#include "framework/app/AppSettings.h"
#include "game/screens/challenge/challenges/digger/InputLayerEvent.h"
#include "game/screens/challenge/challenges/digger/PlayerEvent.h"
#include "platform/events/MouseEvent.h"
#include "platform/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using game::InputLayer;
using game::InputLayerEvent;
using platform::MouseEvent;
using platform::Point;

namespace {

constexpr double FRAME_SECONDS = 1.0 / 60;

// The layer in a scene scaled by the application scale, as the games hold it, on a 1280 × 800 device.
// The owner samples the drag speed on every frame.
class InputLayerTest : public ::testing::TestWithParam<double> {
protected:
    void SetUp() override {
        auto& settings = framework::App::settings();
        settings.scale = scale();
        // The screen size is given in layer units: divided by the scale here, it fills 1280 × 800
        // device pixels again once the parent is scaled. At 1.6914 the width is about 756.8 units.
        settings.screenDimensions = platform::Rectangle{0, 0, 1280 / scale(), 800 / scale()};
        app->setScale(scale());
        driver.stage().addChild(app);
        app->addChild(layer);
        layer->build();
        // The events are copied into the vectors, so the tests can read them after the dispatch
        // has ended.
        layer->addEventListener(InputLayerEvent::INPUT_TAP, [this](platform::Event& e) {
            taps.push_back(static_cast<InputLayerEvent&>(e));
        });
        layer->addEventListener(InputLayerEvent::SWIPE_END, [this](platform::Event& e) {
            swipes.push_back(static_cast<InputLayerEvent&>(e));
        });
        layer->addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event&) {
            // The flag is read on every frame, so a test can turn sampling off after the listener
            // has been added.
            if (sampling)
                layer->update(FRAME_SECONDS);
        });
    }
    // The settings are shared by the whole process and would otherwise carry this scale into the
    // next test.
    void TearDown() override { framework::App::reset(); }

    double scale() const { return GetParam(); }
    // Device pixels of a layer point.
    Point device(Point p) const { return {p.x * scale(), p.y * scale()}; }
    // A drag in layer units over `frames` moves, one a frame.
    void drag(Point from, Point to, int frames) {
        const Point a = device(from), b = device(to);
        driver.dragFrom(a.x, a.y, b.x, b.y, frames);
    }

    // Declared first and therefore destroyed last, after the sprites that were put on its stage.
    platform::HeadlessDriver driver;
    std::shared_ptr<platform::Sprite> app = std::make_shared<platform::Sprite>();
    std::shared_ptr<InputLayer> layer = std::make_shared<InputLayer>();
    std::vector<InputLayerEvent> taps, swipes;
    bool sampling = true;
};

TEST_P(InputLayerTest, CoversTheScreenInvisibly) {
    EXPECT_EQ(layer->alpha(), 0);
    // These are stage pixels and not layer units: two points one pixel inside opposite corners,
    // and the middle.
    for (Point p : {Point{1, 1}, Point{1279, 799}, Point{640, 400}})
        EXPECT_EQ(driver.stage().hitTarget(p.x, p.y), layer);
    EXPECT_EQ(layer->startPoint(), (Point{0, 0}));
}

TEST_P(InputLayerTest, PressAndReleaseInPlaceIsATapAtTheStagePoint) {
    const Point at = device({300, 200});
    driver.tapAt(at.x, at.y);
    ASSERT_EQ(taps.size(), 1u);
    // The tap reports stage pixels: layer point (300, 200) at scale 1.6914 is expected as (507.42,
    // 338.28).
    EXPECT_EQ(taps[0].tapPoint, at);
    EXPECT_TRUE(swipes.empty());
}

TEST_P(InputLayerTest, ShortDragIsATap) {
    drag({300, 200}, {340, 200}, 4);
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_TRUE(swipes.empty());
    // The tap is placed where the pointer was released, not where it was pressed.
    EXPECT_NEAR(taps[0].tapPoint.x, 340 * scale(), 1e-9);
}

TEST_P(InputLayerTest, FastDragIsASwipeAndNoTap) {
    drag({300, 200}, {500, 230}, 4); // 50 units a frame: 3000 units a second
    EXPECT_TRUE(taps.empty());
    ASSERT_EQ(swipes.size(), 1u);
    const auto& swipe = swipes[0];
    // The 30 units of y are too short to count as a direction, although they still enter the angle
    // and the speed: 7.5 units a frame make 450 a second.
    EXPECT_EQ(swipe.swipeDirection(), (Point{1, 0}));
    EXPECT_NEAR(swipe.swipeAngle, std::atan2(30, 200), 1e-9);
    EXPECT_NEAR(swipe.swipeSpeed.x, 3000, 1e-6);
    EXPECT_NEAR(swipe.swipeSpeed.y, 450, 1e-6);
    EXPECT_NEAR(swipe.startPoint.x, 300, 1e-9);
    EXPECT_NEAR(swipe.endPoint.x, 500, 1e-9);
    // A sent swipe closes the gesture, so the flag does not carry over into the next press.
    EXPECT_FALSE(layer->swipePossible());
}

TEST_P(InputLayerTest, DirectionCountsAnAxisOnlyPastTheScaledDistance) {
    // 150 units reach 112 × scale at scale 1, not at 1.6914 (about 189.4); the swipe is sent either way.
    drag({600, 400}, {450, 250}, 3);
    ASSERT_EQ(swipes.size(), 1u);
    // The drag goes left and up, so an axis that counts is -1.
    const double expected = scale() * 112 <= 150 ? -1 : 0;
    EXPECT_EQ(swipes[0].swipeDirection(), (Point{expected, expected}));
    EXPECT_TRUE(taps.empty());
}

TEST_P(InputLayerTest, WithoutSpeedSamplesNothingIsSent) {
    sampling = false;
    drag({300, 200}, {500, 200}, 4);
    // 200 units are too long for a tap, and with no samples there is no speed to make a swipe, so
    // the release sends nothing.
    EXPECT_TRUE(swipes.empty());
    EXPECT_TRUE(taps.empty());
}

TEST_P(InputLayerTest, ADragThatRestsBeforeTheReleaseGivesNeitherGesture) {
    const Point a = device({300, 200}), b = device({500, 200});
    driver.pointerDown(a.x, a.y);
    driver.pointerMove(b.x, b.y);
    // The ten frames of rest push the fast move out of the ten-sample window. The mean speed is
    // then too low for a swipe, while the distance still rules out a tap.
    driver.step(10);
    driver.pointerUp(b.x, b.y);
    EXPECT_TRUE(swipes.empty());
    EXPECT_TRUE(taps.empty());
}

TEST_P(InputLayerTest, ADragThatKeepsItsXNeverOpensASwipe) {
    drag({300, 100}, {300, 450}, 4);
    EXPECT_TRUE(swipes.empty());
    // 350 units straight down still end as a tap, because the distance matters only once a change
    // of x has opened a swipe.
    EXPECT_EQ(taps.size(), 1u);
}

TEST_P(InputLayerTest, ALostReleaseDoesNotTurnTheNextDragIntoASwipe) {
    // A control above the layer takes the release of the first drag.
    auto control = std::make_shared<platform::Sprite>();
    control->graphics().beginFill(0x0000ff);
    control->graphics().drawRect(0, 0, 100, 100);
    control->graphics().endFill();
    // Added after the layer, so it lies on top and receives the release at (50, 50).
    app->addChild(control);
    const Point a = device({300, 300}), m = device({250, 300}), b = device({50, 50});
    driver.pointerDown(a.x, a.y);
    // This move is still over the layer and changes x, which opens the swipe. The later release
    // misses the layer, so the flag stays set until the next press clears it.
    driver.pointerMove(m.x, m.y);
    driver.pointerMove(b.x, b.y);
    driver.pointerUp(b.x, b.y);
    EXPECT_TRUE(layer->swipePossible());
    // The next drag goes straight down, fast: a tap, since only a change of x opens a swipe.
    drag({600, 100}, {600, 400}, 3);
    EXPECT_TRUE(swipes.empty());
    EXPECT_EQ(taps.size(), 1u);
}

// Drags with chosen samples: the events are sent straight to the layer, in its own units.
class InputLayerSpeedTest : public InputLayerTest {
protected:
    void press(Point p) { send(MouseEvent::MOUSE_DOWN, p); }
    // The move has to come before update(), which measures the distance since the last sample.
    // These tests step no frames, so the fixture's frame listener adds no samples of its own.
    void moveAndSample(Point p, double dt) {
        send(MouseEvent::MOUSE_MOVE, p);
        layer->update(dt);
    }
    void release(Point p) { send(MouseEvent::MOUSE_UP, p); }
    void send(const char* type, Point p) {
        // The event carries the point twice, in stage pixels and in layer units, as a real pointer
        // event on a scaled layer would.
        const Point stage = device(p);
        layer->dispatchEvent(MouseEvent(type, true, stage.x, stage.y, p.x, p.y));
    }
};

TEST_P(InputLayerSpeedTest, AMeanSpeedOfExactly500IsNotEnough) {
    press({0, 0});
    // 62.5 / 0.125 is exactly 500 on both axes. The diagonal speed of about 707 does not help, so
    // each axis is compared by itself.
    moveAndSample({62.5, 62.5}, 0.125);
    moveAndSample({125, 125}, 0.125);
    release({125, 125});
    EXPECT_TRUE(swipes.empty());
    EXPECT_TRUE(taps.empty()); // long enough for a swipe, so never a tap

    press({0, 0});
    moveAndSample({62.5, 0}, 0.125);
    // This step is 62.5625 long and gives 500.5, so the mean with the first 500 is 500.25, just
    // enough. The values are exact in binary, which is why the speed can be compared without a
    // tolerance.
    moveAndSample({125.0625, 0}, 0.125);
    release({125.0625, 0});
    ASSERT_EQ(swipes.size(), 1u);
    EXPECT_EQ(swipes[0].swipeSpeed, (Point{500.25, 0}));
}

TEST_P(InputLayerSpeedTest, TheSpeedIsTheMeanOfTheLastTenSamples) {
    press({0, 0});
    // Eleven samples: the first, of 10 000 units a second, falls out of the window.
    moveAndSample({100, 0}, 0.01);
    // Ten samples of 6 / 0.01 = 600 fill the window. If the first sample still counted, the mean
    // would be about 1455.
    for (int i = 1; i <= 10; ++i)
        moveAndSample({100 + 6.0 * i, 0}, 0.01);
    release({160, 0});
    ASSERT_EQ(swipes.size(), 1u);
    EXPECT_NEAR(swipes[0].swipeSpeed.x, 600, 1e-6);

    // Steps of no time take no sample.
    press({0, 0});
    moveAndSample({100, 0}, 0);
    // The result is 200 / 0.1 = 2000, measured from the press. The step of no time therefore also
    // left the last sampled position alone, otherwise only the 100 units since then would count.
    // The samples of the previous drag are gone as well.
    moveAndSample({200, 0}, 0.1);
    release({200, 0});
    ASSERT_EQ(swipes.size(), 2u);
    EXPECT_NEAR(swipes[1].swipeSpeed.x, 2000, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Scales, InputLayerTest, ::testing::Values(1.0, 1.6914));
INSTANTIATE_TEST_SUITE_P(Scales, InputLayerSpeedTest, ::testing::Values(1.0, 1.6914));

TEST(InputLayer, DisposeStopsListening) {
    InputLayer layer;
    layer.build();
    layer.dispose();
    int taps = 0;
    layer.addEventListener(InputLayerEvent::INPUT_TAP, [&](platform::Event&) { ++taps; });
    // A press and release in place would normally be a tap, so silence shows that the layer has
    // stopped handling both events.
    layer.dispatchEvent(MouseEvent(MouseEvent::MOUSE_DOWN));
    layer.dispatchEvent(MouseEvent(MouseEvent::MOUSE_UP));
    EXPECT_EQ(taps, 0);
    // This test does not use the fixture, so it has to clear the shared application state itself.
    framework::App::reset();
}

TEST(PlayerEvent, BubblesThroughTheDisplayParents) {
    auto scene = std::make_shared<platform::Sprite>();
    auto miner = std::make_shared<platform::Sprite>();
    scene->addChild(miner);
    std::vector<std::string> heard;
    scene->addEventListener(game::PlayerEvent::PLAYER_DIED,
                            [&](platform::Event& e) { heard.push_back(e.type()); });
    scene->addEventListener(game::PlayerEvent::DEATH_ANIM_COMPLETE,
                            [&](platform::Event& e) { heard.push_back(e.type()); });
    miner->dispatchEvent(game::PlayerEvent(game::PlayerEvent::PLAYER_DIED));
    miner->dispatchEvent(game::PlayerEvent(game::PlayerEvent::DEATH_ANIM_COMPLETE));
    // Sent with bubbling off, so it stays at the miner and the scene hears two events, not three.
    miner->dispatchEvent(game::PlayerEvent(game::PlayerEvent::PLAYER_DIED, false));
    EXPECT_EQ(heard, (std::vector<std::string>{"playerDied", "deathAnimComplete"}));
}

} // namespace
