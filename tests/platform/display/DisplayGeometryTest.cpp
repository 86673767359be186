/*
 * Builds small trees of display objects and checks the numbers that come back: converted points,
 * bounds, sizes, hit tests, child order and stage events. The helpers draw a filled rectangle and
 * compare results within a small tolerance. Each test makes its own objects, so the tests share no
 * state and can run in any order. Within a test the order does matter, because later expectations
 * build on the positions, scales and child lists left by earlier steps.
 */
#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;

namespace {

// The offset goes into the drawing, not into the object's position, so x and y of the shape stay 0
// and its local bounds are exactly the four numbers passed in.
std::shared_ptr<Shape> box(double x, double y, double w, double h) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0xff0000);
    s->graphics().drawRect(x, y, w, h);
    s->graphics().endFill();
    return s;
}

// Rotated bounds go through sines, cosines and square roots, so an exact comparison would fail on
// rounding alone.
void expectRect(const Rectangle& r, double x, double y, double w, double h) {
    EXPECT_NEAR(r.x, x, 1e-6);
    EXPECT_NEAR(r.y, y, 1e-6);
    EXPECT_NEAR(r.width, w, 1e-6);
    EXPECT_NEAR(r.height, h, 1e-6);
}

void expectPoint(const Point& p, double x, double y) {
    EXPECT_NEAR(p.x, x, 1e-6);
    EXPECT_NEAR(p.y, y, 1e-6);
}

} // namespace

TEST(DisplayGeometry, TransformsOfNestedObjects) {
    struct Row {
        const char* what;
        double x, y, scaleX, scaleY, rotation;
        Point local, global;
    };
    // The global points include the outer sprite's offset of (100, 50). The last row shows the
    // order: (1, 1) is scaled to (2, 1), turned by 180 degrees to (-2, -1), moved by (5, 5) to (3,
    // 4), and ends at (103, 54).
    const Row rows[] = {
        {"translate", 10, 20, 1, 1, 0, {1, 2}, {11 + 100, 22 + 50}},
        {"scale", 0, 0, 2, 3, 0, {1, 1}, {2 + 100, 3 + 50}},
        {"rotate 90", 0, 0, 1, 1, 90, {1, 0}, {0 + 100, 1 + 50}},
        {"rotate, scale, move", 5, 5, 2, 1, 180, {1, 1}, {5 - 2 + 100, 5 - 1 + 50}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        auto outer = std::make_shared<Sprite>();
        outer->setX(100);
        outer->setY(50);
        auto inner = std::make_shared<Sprite>();
        outer->addChild(inner);
        inner->setX(r.x);
        inner->setY(r.y);
        inner->setScaleX(r.scaleX);
        inner->setScaleY(r.scaleY);
        inner->setRotation(r.rotation);
        expectPoint(inner->localToGlobal(r.local), r.global.x, r.global.y);
        // The same pair of points is used backwards, so the inverse must undo the offset of both
        // parents as well as scale and rotation.
        expectPoint(inner->globalToLocal(r.global), r.local.x, r.local.y);
    }
}

TEST(DisplayGeometry, RotationIsNormalisedAndSkewSurvivesScaleAndRotation) {
    auto s = std::make_shared<Sprite>();
    // Angles come back within half a turn of zero: 270 - 360 = -90, and below, -190 + 360 = 170.
    s->setRotation(270);
    EXPECT_DOUBLE_EQ(s->rotation(), -90);
    s->setRotation(-190);
    EXPECT_NEAR(s->rotation(), 170, 1e-9);

    // A skewed matrix: x axis along (1, 0), y axis leaning right (c = 0.5).
    s->setMatrix({1, 0, 0.5, 1, 3, 4});
    Matrix m = s->matrix();
    // The ratio c / d describes the lean whatever the length of the y axis, so it can be compared
    // before and after a change of scale.
    EXPECT_NEAR(m.c / m.d, 0.5, 1e-9);
    s->setScaleX(2);
    s->setScaleY(2);
    m = s->matrix();
    EXPECT_NEAR(m.a, 2, 1e-9);
    EXPECT_NEAR(m.c / m.d, 0.5, 1e-9); // the lean is unchanged
    s->setRotation(s->rotation() + 30);
    m = s->matrix();
    // Rotating keeps the angle between the axes.
    double ax = std::atan2(m.b, m.a), ay = std::atan2(m.d, m.c);
    // With c / d = 0.5 the y axis leans by about 26.57 degrees, leaving 63.43 between the axes.
    // After the turn they point at 30 and 93.43 degrees, still 63.43 apart.
    EXPECT_NEAR((ay - ax) * 180 / M_PI, 90 - std::atan(0.5) * 180 / M_PI, 1e-6);
    EXPECT_DOUBLE_EQ(m.tx, 3);
}

TEST(DisplayGeometry, BoundsInAnySpaceIncludeHiddenAndTransparentContent) {
    auto stage = std::make_shared<Stage>(800, 600);
    auto parent = std::make_shared<Sprite>();
    stage->addChild(parent);
    parent->setX(100);
    parent->setScaleX(2);
    auto a = box(0, 0, 10, 10);
    auto hidden = box(20, 0, 10, 10);
    hidden->setVisible(false);
    auto clear = box(0, 30, 5, 5);
    clear->setAlpha(0);
    parent->addChild(a);
    parent->addChild(hidden);
    parent->addChild(clear);
    // In the parent's own space its scale does not count: the hidden box reaches x = 30 and the
    // transparent one y = 35. Seen from the stage, the width doubles to 60 and the left edge moves
    // to 100.
    expectRect(parent->getBounds(parent.get()), 0, 0, 30, 35);
    expectRect(parent->getBounds(stage.get()), 100, 0, 60, 35);
    // Both boxes are children of the same scaled parent, so its scale and offset cancel out on the
    // way from one to the other.
    expectRect(hidden->getBounds(a.get()), 20, 0, 10, 10);
    EXPECT_DOUBLE_EQ(parent->width(), 60);

    // Rotated 45°, a 10×10 square's box is its diagonal wide.
    a->setRotation(45);
    // The corners land at (0, 0), (7.07, 7.07), (0, 14.14) and (-7.07, 7.07), so the box starts
    // left of the origin. The parent's space is needed here, since a's own space would not show
    // its rotation.
    expectRect(a->getBounds(parent.get()), -std::sqrt(50.0), 0, std::sqrt(200.0), std::sqrt(200.0));

    // Strokes count in getBounds, not in getRect.
    auto stroked = std::make_shared<Shape>();
    stroked->graphics().lineStyle(4, 0);
    stroked->graphics().drawRect(0, 0, 10, 10);
    expectRect(stroked->getBounds(stroked.get()), -2, -2, 14, 14);
    expectRect(stroked->getRect(stroked.get()), 0, 0, 0, 0);
}

TEST(DisplayGeometry, WritingWidthAndHeightRescales) {
    auto s = std::make_shared<Sprite>();
    s->addChild(box(-5, 0, 20, 10));
    // The content is 20 wide, so 40 needs a scale of 2. The content's start at -5 plays no part,
    // as the extent is what counts. Likewise a height of 5 over 10 gives 0.5.
    s->setWidth(40);
    EXPECT_DOUBLE_EQ(s->scaleX(), 2);
    EXPECT_DOUBLE_EQ(s->width(), 40);
    s->setHeight(5);
    EXPECT_DOUBLE_EQ(s->scaleY(), 0.5);
    s->setRotation(90);
    // The content is 10 high at scale 0.5, so after the quarter turn it spans 5 across, and the
    // setter has to rescale it to reach 10.
    s->setWidth(10); // now the width comes from the rotated height
    EXPECT_NEAR(s->width(), 10, 1e-6);

    auto empty = std::make_shared<Sprite>();
    empty->setWidth(100); // nothing to scale
    EXPECT_DOUBLE_EQ(empty->scaleX(), 1);

    auto text = std::make_shared<TextField>();
    // A text field takes the new width as the size of its box and leaves its scale alone, unlike
    // the sprite above.
    text->setWidth(250);
    EXPECT_DOUBLE_EQ(text->scaleX(), 1);
    EXPECT_DOUBLE_EQ(text->boxWidth(), 250);
}

TEST(DisplayGeometry, ExactShapeHitTests) {
    auto stage = std::make_shared<Stage>(800, 600);
    auto s = std::make_shared<Shape>();
    stage->addChild(s);
    s->setX(100);
    s->setY(100);
    auto& g = s->graphics();
    g.beginFill(0xff);
    g.drawCircle(0, 0, 10);
    g.drawRoundRect(50, 0, 40, 20, 20);
    g.drawEllipse(100, 0, 40, 10);
    g.moveTo(200, 0);
    g.lineTo(220, 0);
    g.lineTo(200, 20);
    g.endFill();
    g.beginFill(0xff);
    g.drawRect(300, 0, 20, 20);
    // A point such as (310, 10) lies inside both rectangles of this fill, an even count, so it is
    // not part of the filled area.
    g.drawRect(305, 5, 10, 10); // a hole: even-odd
    g.endFill();
    struct Row {
        double x, y;
        bool exact, box;
    };
    // Points are in stage coordinates, so subtract 100 for the shape's own. (108, 108) becomes (8,
    // 8), about 11.3 from the centre of a circle of radius 10. The box is that of the whole
    // drawing, -10 to 320 across and -10 to 20 down, which is why the hole still counts without
    // the exact flag.
    const Row rows[] = {
        {100, 100, true, true},   // circle centre
        {108, 108, false, true},  // outside the circle, inside its box
        {151, 101, false, true},  // a rounded corner
        {170, 110, true, true},   // round rect middle
        {220, 105, true, true},   // ellipse
        {205, 105, true, true},   // inside the triangle
        {218, 118, false, true},  // beyond the hypotenuse
        {402, 102, true, true},   // the rectangle's rim
        {410, 110, false, true},  // the hole
        {500, 100, false, false}, // far away
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.x << "," << r.y);
        EXPECT_EQ(s->hitTestPoint(r.x, r.y, true), r.exact);
        EXPECT_EQ(s->hitTestPoint(r.x, r.y, false), r.box);
    }
    // Invisible objects still hit-test (games test hidden hit areas).
    s->setVisible(false);
    EXPECT_TRUE(s->hitTestPoint(100, 100, true));
}

TEST(DisplayGeometry, HitTestObjectNeedsPositiveArea) {
    auto a = box(0, 0, 10, 10);
    auto b = box(10, 0, 10, 10);
    auto c = box(9, 9, 10, 10);
    // a ends at x = 10 where b begins, so they share a line and no area. c overlaps a by a 1 by 1
    // corner.
    EXPECT_FALSE(a->hitTestObject(*b)); // touching edges only
    EXPECT_TRUE(a->hitTestObject(*c));
}

TEST(DisplayGeometry, ChildOrderOperations) {
    auto p = std::make_shared<Sprite>();
    auto a = p->addChild(std::make_shared<Sprite>());
    auto b = p->addChild(std::make_shared<Sprite>());
    auto c = p->addChild(std::make_shared<Sprite>());
    a->setName("a");
    b->setName("b");
    c->setName("c");
    // Index 0 is the bottom of the stack, so the string reads from the lowest child to the
    // topmost.
    auto order = [&] {
        std::string s;
        for (const auto& k : p->children())
            s += k->name();
        return s;
    };
    p->addChildAt(c, 0);
    EXPECT_EQ(order(), "cab");
    p->addChildAt(c, 99); // clamped to the count after removal
    EXPECT_EQ(order(), "abc");
    // Adding a child that is already there moves it, and the index applies once it has been taken
    // out: "abc" without a is "bc", and index 1 lies between the two.
    p->addChildAt(a, 1);
    EXPECT_EQ(order(), "bac");
    p->addChild(b); // to the top
    EXPECT_EQ(order(), "acb");
    p->swapChildren(a.get(), b.get());
    EXPECT_EQ(order(), "bca");

    auto other = std::make_shared<Sprite>();
    other->addChild(c); // moves between parents
    EXPECT_EQ(order(), "ba");
    EXPECT_EQ(c->parent(), other.get());
    // Asking for a child that is not there gives null for all three calls, not an exception.
    EXPECT_EQ(p->removeChild(c.get()), nullptr);
    EXPECT_EQ(p->getChildByName("c"), nullptr);
    EXPECT_EQ(p->getChildAt(7), nullptr);

    // An object cannot go inside its own subtree.
    c->setName("c");
    auto inner = std::make_shared<Sprite>();
    other->addChild(inner);
    // The call is refused and other keeps its null parent. Accepting it would close a loop in
    // which neither object has a root above it.
    inner->addChild(other);
    EXPECT_EQ(other->parent(), nullptr);
}

TEST(DisplayGeometry, StageEventsReachEveryDescendant) {
    auto stage = std::make_shared<Stage>(800, 600);
    auto parent = std::make_shared<Sprite>();
    auto child = std::make_shared<Sprite>();
    parent->addChild(child);
    std::vector<std::string> log;
    for (auto* o : {static_cast<DisplayObject*>(parent.get()), static_cast<DisplayObject*>(child.get())}) {
        // The name is copied into the listeners, because this variable is gone by the time they
        // run.
        std::string who = o == parent.get() ? "parent" : "child";
        o->addEventListener(Event::ADDED_TO_STAGE, [&log, who](Event&) { log.push_back("+" + who); });
        o->addEventListener(Event::REMOVED_FROM_STAGE, [&log, who](Event&) { log.push_back("-" + who); });
    }
    stage->addChild(parent);
    EXPECT_EQ(child->stage(), stage.get());
    stage->removeChild(parent.get());
    EXPECT_EQ(child->stage(), nullptr);
    // Parents come before their children both on joining and on leaving the stage.
    EXPECT_EQ(log, (std::vector<std::string>{"+parent", "+child", "-parent", "-child"}));
}

TEST(DisplayGeometry, DisposedBitmapDataBlanksEveryBitmapSharingIt) {
    auto data = std::make_shared<BitmapData>(4, 3, true, 0x80ff0000);
    EXPECT_EQ(data->getPixel32(1, 1), 0x80ff0000u);
    auto b1 = std::make_shared<Bitmap>(data);
    auto b2 = std::make_shared<Bitmap>(data);
    auto shape = std::make_shared<Shape>();
    shape->graphics().beginBitmapFill(data);
    shape->graphics().drawRect(0, 0, 4, 3);
    EXPECT_DOUBLE_EQ(b1->width(), 4);
    data->dispose();
    // Nothing was done to the bitmaps themselves; their size follows the shared pixel data, so
    // both fall to 0 at once.
    EXPECT_DOUBLE_EQ(b1->width(), 0);
    EXPECT_DOUBLE_EQ(b2->height(), 0);
    EXPECT_EQ(data->getPixel32(1, 1), 0u);
    // The fill was the first drawing call, so it is command 0, and std::get would throw if another
    // kind of command stood there.
    EXPECT_TRUE(std::get<Graphics::BitmapFill>(shape->graphics().commands()[0]).bitmap->disposed());
}
