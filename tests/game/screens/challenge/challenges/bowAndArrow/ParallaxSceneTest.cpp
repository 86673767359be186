/*
 * Checks the camera limits, layer movement and look-at of a parallax scene, then how an arrow is
 * assembled from a master sprite. The fixture puts the scene at (500, 300), so a layer whose art
 * stands at 0 rests at (-500, -300) in scene units. Each camera test adds its layers, sets the
 * limits and then moves the camera, because a requested position is held to the limits in force at
 * that moment. Layers move against the camera by its position times their own speed, so the
 * expected coordinates can be worked out by hand.
 */
#include "game/screens/challenge/challenges/bowAndArrow/ParallaxScene.h"
#include "game/screens/challenge/challenges/bowAndArrow/Arrow.h"

#include "framework/display/BitmapShape.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/render/Renderer.h"

#include <gtest/gtest.h>

#include <memory>

using game::bowAndArrow::Arrow;
using game::bowAndArrow::ParallaxScene;
using platform::Point;

namespace {

// A sprite with a filled box, placed where its art would be.
std::shared_ptr<platform::Sprite> box(double x, double y, double w, double h) {
    // The rectangle is drawn from the sprite's own origin, so x and y move the sprite and never
    // shift the drawing inside it. That keeps the centre of a box at (w / 2, h / 2) in its own
    // coordinates.
    auto sprite = std::make_shared<platform::Sprite>();
    sprite->graphics().beginFill(0x336699);
    sprite->graphics().drawRect(0, 0, w, h);
    sprite->graphics().endFill();
    sprite->setX(x);
    sprite->setY(y);
    return sprite;
}

class ParallaxSceneTest : public testing::Test {
protected:
    void SetUp() override {
        // The scene stands at the centre of a 1000 × 600 screen.
        scene.setX(500);
        scene.setY(300);
    }
    ParallaxScene scene;
};

// One camera request: `asked` goes to setCameraPos, `expected` is what cameraPos must then report,
// and `what` is printed on failure.
struct ClampCase {
    const char* what;
    double left, right, top, bottom;
    Point asked, expected;
};

class ParallaxSceneClampTest : public ParallaxSceneTest, public testing::WithParamInterface<ClampCase> {};

TEST_P(ParallaxSceneClampTest, TheCameraStaysWithinItsLimits) {
    const auto& c = GetParam();
    auto layer = box(0, 0, 10, 10);
    // Scale 1 and speed 1 make the layer's shift equal the camera's, so the layer position shows
    // the limited camera directly. Asking for x = -300 with a left limit of -100 leaves the layer
    // at -500 + 100 = -400.
    scene.addLayer(layer, 1, 1, 1);
    scene.setConstraints(c.left, c.right, c.top, c.bottom);
    scene.setCameraPos(c.asked);
    EXPECT_EQ(scene.cameraPos(), c.expected) << c.what;
    // The layer stands where the limit puts the camera.
    EXPECT_DOUBLE_EQ(layer->x(), -500 - c.expected.x);
    EXPECT_DOUBLE_EQ(layer->y(), -300 - c.expected.y);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, ParallaxSceneClampTest,
    testing::Values(ClampCase{"inside", -100, 200, -50, 80, {30, -20}, {30, -20}},
                    ClampCase{"past the left and the top", -100, 200, -50, 80, {-300, -90}, {-100, -50}},
                    ClampCase{"past the right and the bottom", -100, 200, -50, 80, {900, 81}, {200, 80}},
                    ClampCase{"on the limits", -100, 200, -50, 80, {200, -50}, {200, -50}},
                    // Left is tested before right, top before bottom: crossed limits end on right and bottom.
                    ClampCase{"crossed, asked left", 300, 100, 40, -40, {0, 0}, {100, -40}},
                    ClampCase{"crossed, asked right", 300, 100, 40, -40, {500, 90}, {100, -40}}));

TEST_F(ParallaxSceneTest, EachLayerMovesAgainstTheCameraAtItsOwnSpeed) {
    struct Row {
        double speed;
        double artX, artY;
    };
    // The middle row, worked through: art x 40 at scale 0.5 rests at 20 - 500 = -480, and a camera
    // at x = 100 with speed 1 moves it to -580. Its y rests at -10 - 300 = -310 and goes to -250,
    // because the camera went up by 60.
    const Row rows[] = {{0.2, 0, 0}, {1, 40, -20}, {2, 100, 50}};
    std::vector<std::shared_ptr<platform::Sprite>> views;
    for (const auto& row : rows) {
        views.push_back(box(row.artX, row.artY, 10, 10));
        scene.addLayer(views.back(), 0.5, row.speed, row.speed);
    }
    scene.setConstraints(-1000, 1000, -1000, 1000);
    scene.setCameraPos({100, -60});
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const auto& layer = scene.layers()[i];
        // Art positions are scaled with the layer and taken relative to the scene.
        EXPECT_DOUBLE_EQ(layer.initialPosX, rows[i].artX * 0.5 - 500);
        EXPECT_DOUBLE_EQ(layer.initialPosY, rows[i].artY * 0.5 - 300);
        EXPECT_DOUBLE_EQ(views[i]->scaleX(), 0.5);
        EXPECT_DOUBLE_EQ(views[i]->x(), layer.initialPosX - 100 * rows[i].speed) << "speed " << rows[i].speed;
        EXPECT_DOUBLE_EQ(views[i]->y(), layer.initialPosY + 60 * rows[i].speed) << "speed " << rows[i].speed;
    }
    // The fast layer travels ten times as far as the slow one.
    EXPECT_DOUBLE_EQ(views[2]->x() - scene.layers()[2].initialPosX,
                     10 * (views[0]->x() - scene.layers()[0].initialPosX));
}

TEST_F(ParallaxSceneTest, LayersTakeNoPointerInputOfTheirOwn) {
    auto view = box(0, 0, 10, 10);
    auto inner = box(0, 0, 5, 5);
    // The child is attached before addLayer, so the test also shows that switching off the mouse
    // reaches descendants and not just the layer's top sprite.
    view->addChild(inner);
    scene.addLayer(view, 1, 1, 1);
    EXPECT_FALSE(view->mouseEnabled());
    EXPECT_FALSE(inner->mouseEnabled());
    EXPECT_EQ(view->parent(), &scene);
}

TEST_F(ParallaxSceneTest, LookingAtAnObjectCentresItOnASpeedOneLayer) {
    auto back = box(0, 0, 10, 10);
    auto mid = box(0, 0, 10, 10);
    auto target = box(600, 200, 40, 20); // centre (620, 210) in the layer
    mid->addChild(target);
    // The layer without the target is added first, so the search has to go on to the second layer
    // and use that layer's scale.
    scene.addLayer(back, 1, 0.2, 0.2);
    scene.addLayer(mid, 0.5, 1, 1);
    scene.setConstraints(-1000, 1000, -1000, 1000);
    scene.cameraLookAt(*target);
    // The target's centre is at 310 - 500 = -190 and 105 - 300 = -195 in the scene. With speed 1,
    // a camera at that same point brings it to the origin.
    EXPECT_EQ(scene.cameraPos(), (Point{-500 + 620 * 0.5, -300 + 210 * 0.5}));
    // The object's centre is at the scene's origin: the screen centre.
    const Point centre = scene.globalToLocal(target->localToGlobal({20, 10}));
    EXPECT_NEAR(centre.x, 0, 1e-9);
    EXPECT_NEAR(centre.y, 0, 1e-9);

    // Beyond a limit the camera stops there.
    scene.setConstraints(-1000, -200, -1000, 1000);
    // Unlimited, the camera would go to x = -190 again, which is just past the new right limit of
    // -200.
    scene.cameraLookAt(*target);
    EXPECT_DOUBLE_EQ(scene.cameraPos().x, -200);
}

TEST_F(ParallaxSceneTest, LookingAtAnObjectInNoLayerChangesNothing) {
    auto layer = box(0, 0, 10, 10);
    scene.addLayer(layer, 1, 1, 1);
    scene.setConstraints(-1000, 1000, -1000, 1000);
    // A position other than the origin is set first, so a look-at that wrongly reset the camera to
    // 0 would be noticed.
    scene.setCameraPos({12, 34});
    const double before = layer->x();
    auto stray = box(300, 300, 10, 10);
    scene.cameraLookAt(*stray);
    EXPECT_EQ(scene.cameraPos(), (Point{12, 34}));
    EXPECT_DOUBLE_EQ(layer->x(), before);
}

TEST_F(ParallaxSceneTest, ThePanRunsFromTheLeftLimitToTheRightOne) {
    scene.setConstraints(-100, 300, 0, 0);
    // The pan is the limited camera's share of the way between left and right: at x = 100 it is
    // (100 + 100) / 400 = 0.5. Positions outside the limits give exactly 0 or 1, because the
    // camera has already been stopped there.
    const std::pair<double, double> rows[] = {{-500, 0}, {-100, 0}, {100, 0.5}, {300, 1}, {900, 1}};
    for (const auto& [x, pan] : rows) {
        scene.setCameraPos({x, 0});
        EXPECT_DOUBLE_EQ(scene.cameraPan(), pan) << "camera at " << x;
    }
}

TEST(ArrowTest, TheArrowIsItsHeadUnderItsShaftCopiedFromTheMaster) {
    platform::Renderer::install(); // the parts are rasterised
    platform::Sprite master;
    auto head = box(-5, 0, 10, 15);
    head->setName("head");
    auto shaft = box(-1, 15, 2, 80);
    shaft->setName("shaft");
    // The master holds the shaft below the head, the reverse of the order expected in the arrow.
    // The parts are therefore found by name and stacked anew.
    master.addChild(shaft);
    master.addChild(head);

    Arrow arrow(master);
    ASSERT_EQ(arrow.numChildren(), 2u);
    EXPECT_EQ(arrow.children()[0], arrow.head);
    EXPECT_EQ(arrow.children()[1], arrow.shaft);
    EXPECT_EQ(arrow.head->name(), "head");
    EXPECT_EQ(arrow.shaft->name(), "shaft");
    EXPECT_DOUBLE_EQ(arrow.shaft->y(), 15);
    // The shaft starts at y = 15 and is 80 long, so the arrow ends at 95.
    EXPECT_DOUBLE_EQ(arrow.getBounds(&arrow).bottom(), 95);
}

} // namespace
