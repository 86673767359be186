/*
 * Checks limb segments that hang from a joint and report the far joint through a "pin" child, and
 * an arm built from two of them. A rigid segment's pin follows the view's horizontal scale, while
 * a stretchable one is set to a length and ignores that scale. The arm places its forearm at the
 * bicep's pin, then turns and stretches it until its own pin lies on the requested point.
 */
#include "game/screens/challenge/challenges/ClipTestSupport.h"

#include "game/screens/challenge/challenges/character/CharacterArm.h"
#include "game/screens/challenge/challenges/character/CharacterSegment.h"
#include "game/screens/challenge/challenges/character/SquishyCharacterSegment.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <memory>

using game::CharacterArm;
using game::CharacterSegment;
using game::SquishyCharacterSegment;
using platform::MovieClip;
using platform::Point;

namespace {

constexpr double EPS = 1e-9;

// The 2 × 2 pin box is centred on its own origin, so the joint is exactly the pin's position,
// `pinX` out along the segment's axis.
std::shared_ptr<MovieClip> withPin(double pinX) {
    auto view = std::make_shared<MovieClip>();
    auto pin = clip_test::box(-1, -1, 2, 2);
    pin->setName("pin");
    pin->setX(pinX);
    view->addChild(pin);
    return view;
}

// A stretchable segment whose body starts `buffer` behind the origin and whose pin lies `length` out.
std::shared_ptr<MovieClip> squishy(double buffer, double length) {
    auto view = withPin(length);
    // The body is wider than the joint distance by the buffer. With buffer 10 and length 50 it is
    // 60 wide and runs from -10 to 50, ending right at the pin.
    auto body = clip_test::box(0, -5, length + buffer, 10);
    body->setName("squishy");
    body->setX(-buffer);
    view->addChildAt(body, 0);
    return view;
}

struct PinCase {
    double x, y, rotation, scaleX, pinX;
    Point expected;
};

class RigidPin : public ::testing::TestWithParam<PinCase> {};

// The pin is pinX × scaleX along the axis, turned by the rotation and added to the segment's
// position. With y pointing down, 90 degrees points downwards: from (10, 20), 50 × 2 leads to (10,
// 120).
TEST_P(RigidPin, ReportsTheFarJointWithTheHorizontalScale) {
    const auto& c = GetParam();
    CharacterSegment segment(withPin(c.pinX));
    segment.setX(c.x);
    segment.setY(c.y);
    segment.setRotation(c.rotation);
    segment.view->setScaleX(c.scaleX);
    const Point pin = segment.getPin();
    EXPECT_NEAR(pin.x, c.expected.x, EPS);
    EXPECT_NEAR(pin.y, c.expected.y, EPS);
}

INSTANTIATE_TEST_SUITE_P(Segments, RigidPin,
                         ::testing::Values(PinCase{0, 0, 0, 1, 50, {50, 0}},
                                           PinCase{10, 20, 90, 1, 50, {10, 70}},
                                           // A breathing (scaled) segment reaches further.
                                           PinCase{10, 20, 90, 2, 50, {10, 120}},
                                           PinCase{0, 0, 180, 1.5, 40, {-60, 0}}));

TEST(CharacterSegment, HidesItsPinAndLogsAMissingOne) {
    CharacterSegment segment(withPin(30));
    EXPECT_EQ(segment.view->getChildByName("pin")->alpha(), 0);

    platform::Log::Capture log;
    auto bare = std::make_shared<MovieClip>();
    bare->setX(5);
    CharacterSegment pinless(bare);
    EXPECT_EQ(log.count("[CharacterSegment]"), 1u);
    // Without a pin the far joint falls back to the segment's own position.
    EXPECT_EQ(pinless.getPin(), (Point{5, 0}));

    // A clip missing from the art stands in empty.
    CharacterSegment missing(nullptr);
    SquishyCharacterSegment missingSquishy(nullptr);
    missingSquishy.setWidth(40);
    EXPECT_EQ(missing.getPin(), (Point{0, 0}));
    EXPECT_EQ(missingSquishy.getPin(), (Point{0, 0}));
    // One entry comes from the pinless clip and one from the null clip. The stretchable segment
    // logs under its own tag, so it adds nothing to this count.
    EXPECT_EQ(log.count("[CharacterSegment]"), 2u);
    EXPECT_EQ(log.count("[SquishyCharacterSegment]"), 1u);
}

TEST(SquishyCharacterSegment, StretchKeepsThePinAtTheBodyEnd) {
    SquishyCharacterSegment segment(squishy(10, 50));
    EXPECT_DOUBLE_EQ(segment.jointBuffer(), 10);
    EXPECT_EQ(segment.view->getChildByName("pin")->alpha(), 0);
    // Growing, shrinking and returning to the first length shows that each call sets an absolute
    // length and does not multiply the previous stretch. Length 100 gives a width of 110, with the
    // pin at 100.
    for (double length : {100.0, 25.0, 50.0}) {
        segment.setWidth(length);
        EXPECT_NEAR(segment.width(), length + 10, EPS);
        EXPECT_NEAR(segment.view->getChildByName("pin")->x(), length, EPS);
        EXPECT_NEAR(segment.getPin().x, length, EPS);
    }
    // Width 0 puts the pin on the origin.
    segment.setWidth(0);
    EXPECT_NEAR(segment.getPin().x, 0, EPS);
    EXPECT_NEAR(segment.getPin().y, 0, EPS);
}

TEST(SquishyCharacterSegment, PinIgnoresTheViewScaleAndFollowsRotation) {
    SquishyCharacterSegment segment(squishy(10, 50));
    segment.setX(3);
    segment.setY(4);
    segment.setRotation(-90);
    segment.view->setScaleX(3);
    segment.setWidth(20);
    EXPECT_NEAR(segment.getPin().x, 3, EPS);
    // At -90 degrees the segment points up, so the pin is at 4 - 20 = -16. Had the view scale of 3
    // counted, it would be at -56.
    EXPECT_NEAR(segment.getPin().y, -16, EPS);
}

class ArmReach : public ::testing::TestWithParam<Point> {};

TEST_P(ArmReach, TheHandLiesExactlyOnThePoint) {
    auto parent = std::make_shared<platform::Sprite>();
    auto bicep = withPin(40);
    auto forarm = squishy(8, 30);
    // Both parts share one parent, so the bicep's pin can be used directly as the forearm's
    // position.
    parent->addChild(bicep);
    parent->addChild(forarm);
    CharacterArm arm(bicep, forarm);
    arm.setX(100);
    arm.setY(50);
    arm.rotate(90);
    // Comes after the placing and turning of the bicep, because the reach is measured from the
    // elbow. The bicep points down from (100, 50), which puts the elbow at (100, 90).
    arm.move(GetParam());

    // The forearm hangs from the elbow.
    EXPECT_NEAR(forarm->x(), 100, EPS);
    EXPECT_NEAR(forarm->y(), 90, EPS);
    const Point hand = arm.forarm().getPin();
    EXPECT_NEAR(hand.x, GetParam().x, 1e-6);
    EXPECT_NEAR(hand.y, GetParam().y, 1e-6);
    // The width includes the part behind the joint, so the buffer is taken off before comparing.
    // For (130, 130) the offset from the elbow is (30, 40), which makes the length 50 and the
    // width 58.
    EXPECT_NEAR(arm.forarm().width() - arm.forarm().jointBuffer(), Point::distance(GetParam(), {100, 90}),
                1e-6);
}

INSTANTIATE_TEST_SUITE_P(Points, ArmReach,
                         ::testing::Values(Point{130, 130}, Point{100, 300}, Point{-200, 90}, Point{60, 20},
                                           // A point at the elbow: a forearm of length 0.
                                           Point{100, 90}));

} // namespace
