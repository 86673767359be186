/*
 * Checks how a layer of scenery objects is spread out, scrolled left and refilled from the right.
 * The fixture fixes the screen at 1136 by 768 and seeds the random generator, so placements can be
 * predicted exactly or held to a range. The usual path is to build a view of equal boxes, hand it
 * to a layer, call initialize() for the first placement and tick() for movement, then read
 * positions back from the view's children. Expected numbers come from one step: the screen width
 * in view units, divided by object count and by density.
 */
#include "game/screens/challenge/challenges/ClipTestSupport.h"

#include "framework/app/App.h"
#include "framework/app/AppSettings.h"
#include "game/screens/challenge/challenges/utils/ParallaxObjectLayer.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using game::ParallaxObjectLayer;

namespace {

class ParallaxObjectLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Offsets and heights are drawn at random, so a fixed seed makes a failing run repeatable.
        platform::Random::seed(11);
        framework::App::settings().screenDimensions = platform::Rectangle{0, 0, 1136, 768};
    }
    void TearDown() override { framework::App::reset(); }

    // A view of `count` objects of the given size, each drawn from its own origin.
    std::shared_ptr<platform::Sprite> view(int count, double width, double height = 50) {
        auto v = std::make_shared<platform::Sprite>();
        for (int i = 0; i < count; ++i) {
            auto object = clip_test::box(0, 0, width, height);
            object->setName("cloud" + std::to_string(i));
            // Objects start hidden so that a test can tell that the layer itself shows them.
            object->setVisible(false);
            v->addChild(object);
        }
        return v;
    }

    static std::vector<double> sortedLefts(const platform::DisplayObjectContainer& v) {
        std::vector<double> lefts;
        // Bounds are taken in the view's own units, so a scale on the view does not change the
        // numbers. Sorting frees the tests from depending on which child took which place.
        for (const auto& object : v.children())
            lefts.push_back(object->getBounds(&v).left());
        std::sort(lefts.begin(), lefts.end());
        return lefts;
    }

    static void expectNear(const std::vector<double>& actual, const std::vector<double>& expected) {
        // The size check guards the indexing below. As a fatal assertion in a helper it leaves
        // only this helper, and the calling test goes on.
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i)
            EXPECT_NEAR(actual[i], expected[i], 1e-9) << "object " << i;
    }

    static bool anyOverlap(const platform::DisplayObjectContainer& v) {
        for (std::size_t i = 0; i < v.numChildren(); ++i)
            for (std::size_t j = i + 1; j < v.numChildren(); ++j)
                if (v.getChildAt(i)->getBounds(&v).intersects(v.getChildAt(j)->getBounds(&v)))
                    return true;
        return false;
    }
};

struct SpacingCase {
    // Divides the step: with four objects, density 1 gives 1136 / 4 = 284 and density 0.5 gives
    // 568.
    double density;
    double viewScale;
    // Expected left edges in view units, in ascending order to match sortedLefts().
    std::vector<double> lefts;
};

class Spacing : public ParallaxObjectLayerTest, public ::testing::WithParamInterface<SpacingCase> {};

TEST_P(Spacing, ObjectsSpreadOverOneDesignWidthPerDensity) {
    const auto& c = GetParam();
    auto v = view(4, 100);
    v->setScale(c.viewScale);
    // No variance and equal height limits take chance out, so positions and the height of 200 can
    // be compared exactly.
    ParallaxObjectLayer layer(v, 50, c.density, 0, 200, 200, true);
    layer.initialize();
    expectNear(sortedLefts(*v), c.lefts);
    for (const auto& object : v->children()) {
        EXPECT_TRUE(object->visible());
        EXPECT_EQ(object->y(), 200);
    }
}

INSTANTIATE_TEST_SUITE_P(Densities, Spacing,
                         ::testing::Values(
                             // One design width ÷ 4 apart, the first half off the left edge.
                             SpacingCase{1, 1, {-50, 234, 518, 802}},
                             // Twice the spacing, each placement half a step further right.
                             SpacingCase{0.5, 1, {234, 802, 1370, 1938}},
                             // The design width in the units of a view drawn at twice the size.
                             SpacingCase{1, 2, {-50, 92, 234, 376}}));

TEST_F(ParallaxObjectLayerTest, HeightsAndVarianceStayInTheirRanges) {
    auto v = view(6, 40);
    ParallaxObjectLayer layer(v, 50, 1, 30, 100, 300, true);
    layer.initialize();
    // A step of about 189.3 is far more than the variance of 30, so the ranges of neighbouring
    // objects cannot meet and the i-th sorted left edge belongs to the i-th step. The first range
    // starts at -20, half an object's width off the left edge.
    const double step = 1136.0 / 6;
    auto lefts = sortedLefts(*v);
    for (std::size_t i = 0; i < lefts.size(); ++i) {
        EXPECT_GE(lefts[i], -20 + step * static_cast<double>(i));
        EXPECT_LT(lefts[i], -20 + step * static_cast<double>(i) + 30);
    }
    for (const auto& object : v->children()) {
        EXPECT_GE(object->y(), 100);
        EXPECT_LT(object->y(), 300);
    }
}

TEST_F(ParallaxObjectLayerTest, WithoutOverlapAnObjectMovesOnByWholeSteps) {
    // Objects of 400 units with 284 between starts: most first spots touch a neighbour.
    auto v = view(4, 400);
    // With no variance the steps start at -200, 84, 368, 652 and so on. An object at -200 reaches
    // to 200, so 84 is refused and 368 taken; that one reaches to 768, so 652 is refused and 936
    // taken; 1220 is refused in turn and 1504 taken.
    ParallaxObjectLayer layer(v, 50, 1, 0, 0, 0, false);
    layer.initialize();
    EXPECT_FALSE(anyOverlap(*v));
    expectNear(sortedLefts(*v), {-200, 368, 936, 1504});
}

TEST_F(ParallaxObjectLayerTest, RetriesDrawNewRandomOffsetsUntilClear) {
    auto v = view(5, 300);
    ParallaxObjectLayer layer(v, 50, 1, 120, 0, 0, false);
    layer.initialize();
    EXPECT_FALSE(anyOverlap(*v));
    // 200 ticks cover about 6.7 seconds, or 333 units at speed 50. The leftmost object's right
    // edge starts below 270, so the run includes at least one placement from the right as well as
    // plain movement.
    for (int i = 0; i < 200; ++i) {
        layer.tick(1.0 / 30);
        ASSERT_FALSE(anyOverlap(*v)) << "tick " << i;
    }
}

TEST_F(ParallaxObjectLayerTest, ObjectsThatOnlyShareAnEdgeDoNotOverlap) {
    // The width equals the step of 284, so each right edge falls exactly on the next left edge.
    // Counting that contact as an overlap would push objects on to later steps.
    auto v = view(4, 284);
    ParallaxObjectLayer layer(v, 50, 1, 0, 0, 0, false);
    layer.initialize();
    expectNear(sortedLefts(*v), {-142, 142, 426, 710});
}

struct SnapCase {
    // The distance from placement to snap point is compared with the threshold, and equality still
    // snaps: 1300 - 1136 = 164 snaps at 164 but not at 163.9. The distance counts on both sides,
    // so 900, which is 236 to the left, snaps at 400. NONE in either field turns snapping off.
    double snapToX, threshold;
    bool snaps;
};

class Snap : public ParallaxObjectLayerTest, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(Snap, APlacementNearTheSnapPointGoesExactlyThere) {
    const auto& c = GetParam();
    auto v = view(1, 100);
    ParallaxObjectLayer layer(v, 100, 1, 0, 0, 0, true);
    layer.initialize();
    auto object = v->getChildAt(0);
    // Half the object's width lies off the left edge. At speed 100 the tick below moves it to
    // -200, well past the edge, which forces a new placement.
    EXPECT_EQ(object->x(), -50);
    // A second and a half later the object has left and is placed again at the design width.
    layer.tick(1.5, c.snapToX, c.threshold);
    EXPECT_EQ(object->x(), c.snaps ? c.snapToX : 1136);
}

INSTANTIATE_TEST_SUITE_P(Thresholds, Snap,
                         ::testing::Values(SnapCase{1300, 400, true}, SnapCase{1300, 164, true},
                                           SnapCase{1300, 163.9, false}, SnapCase{900, 400, true},
                                           SnapCase{1300, ParallaxObjectLayer::NONE, false},
                                           SnapCase{ParallaxObjectLayer::NONE, 400, false}));

TEST_F(ParallaxObjectLayerTest, LeftObjectsComeBackBeyondTheRightEdgeUnlessRespawnIsOff) {
    auto v = view(3, 100);
    // At twice the size the screen is 568 view units wide, which is where an object that left
    // comes back. Speed counts in view units too: 0.51 seconds move 51 units, just past the first
    // right edge at 50.
    v->setScale(2);
    ParallaxObjectLayer layer(v, 100, 1, 0, 0, 0, true);
    layer.initialize();
    EXPECT_FALSE(layer.isOffscreen());
    layer.tick(0.51); // the first object's right edge passes 0
    EXPECT_NEAR(sortedLefts(*v).back(), 568, 1e-9);

    layer.setRespawn(false);
    // 15 seconds move everything 1500 units, enough to carry even the object just placed at 568
    // past the left edge.
    for (int i = 0; i < 30; ++i)
        layer.tick(0.5);
    EXPECT_TRUE(layer.isOffscreen());
    for (const auto& object : v->children())
        EXPECT_LT(object->x(), -100);

    layer.setRespawn(true);
    // One short tick is enough to place the waiting objects again. They now lie beyond the right
    // edge, so isOffscreen() means gone to the left, not merely out of sight.
    layer.tick(0.01);
    EXPECT_FALSE(layer.isOffscreen());
}

TEST_F(ParallaxObjectLayerTest, OnscreenWhenEveryRightEdgeIsLeftOfTheScreenWidth) {
    auto v = view(2, 100);
    ParallaxObjectLayer layer(v, 100, 1, 0, 0, 0, true);
    layer.initialize(); // lefts -50 and 518
    EXPECT_TRUE(layer.isOnscreen());
    // The right edge is now 1036 + 100 = 1136, equal to the screen width, and the comparison is
    // strict. At 1035 it is 1135 and passes. The object at -50 shows that the left side is not
    // tested.
    v->getChildAt(1)->setX(1036);
    EXPECT_FALSE(layer.isOnscreen());
    v->getChildAt(1)->setX(1035);
    EXPECT_TRUE(layer.isOnscreen());
}

TEST_F(ParallaxObjectLayerTest, DensityChangesTakeEffectAtTheNextPlacement) {
    auto v = view(4, 100);
    ParallaxObjectLayer layer(v, 100, 1, 0, 0, 0, true);
    layer.initialize();
    layer.setDensity(0.5);
    EXPECT_EQ(layer.density(), 0.5);
    // Moves 51 units, so only the first object, whose right edge was at 50, is placed with the new
    // density. At density 1 it would have come back at 1136 itself.
    layer.tick(0.51);
    // The object that left starts half of a doubled step beyond the design width.
    EXPECT_NEAR(sortedLefts(*v).back(), 1136 + 284, 1e-9);
}

TEST_F(ParallaxObjectLayerTest, AnEmptyOrMissingLayerDoesNothing) {
    platform::Log::Capture log;
    for (auto v : {std::make_shared<platform::Sprite>(), std::shared_ptr<platform::Sprite>()}) {
        ParallaxObjectLayer layer(v, 100, 1, 0, 0, 0, false);
        layer.initialize();
        layer.tick(1);
        // With no objects both questions are answered yes, so a caller waiting for either state is
        // not held up.
        EXPECT_TRUE(layer.isOffscreen());
        EXPECT_TRUE(layer.isOnscreen());
        // Holds for the null pointer as well: the layer then supplies a view of its own.
        EXPECT_TRUE(layer.view());
    }
    EXPECT_EQ(log.count("[ParallaxObjectLayer]"), 2u);
}

TEST_F(ParallaxObjectLayerTest, DensitiesOfZeroOrLessAreRefusedWithALogLine) {
    platform::Log::Capture log;
    // NaN compares false with everything, so a plain test for zero or less would let it through.
    for (double bad : {0.0, -2.0, std::nan("")}) {
        auto v = view(4, 100);
        ParallaxObjectLayer layer(v, 50, bad, 0, 0, 0, false);
        EXPECT_EQ(layer.density(), ParallaxObjectLayer::DEFAULT_DENSITY);
        layer.initialize();
        expectNear(sortedLefts(*v), {-50, 234, 518, 802});
        layer.setDensity(bad);
        EXPECT_EQ(layer.density(), ParallaxObjectLayer::DEFAULT_DENSITY);
    }
    // Three bad values, each refused once by the constructor and once by setDensity().
    EXPECT_EQ(log.count("[ParallaxObjectLayer]"), 6u);
}

} // namespace
