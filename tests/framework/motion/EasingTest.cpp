/*
 * Checks the easing functions by calling them directly with elapsed time, begin value, change and
 * duration, with no clock or display object involved. One table of curves feeds the end-point
 * test, and a second table pairs curves with expected values part of the way through. The
 * remaining tests cover what the tables cannot: exact ends for the exponential curves and the
 * overshoot argument of Back. The tests share nothing mutable, so they can run in any order.
 */
#include "framework/motion/easing/Back.h"
#include "framework/motion/easing/Bounce.h"
#include "framework/motion/easing/Cubic.h"
#include "framework/motion/easing/EaseFunction.h"
#include "framework/motion/easing/Expo.h"
#include "framework/motion/easing/Linear.h"
#include "framework/motion/easing/Quad.h"
#include "framework/motion/easing/Quint.h"
#include "framework/motion/easing/Sine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace framework;

namespace {

// Pairs a function pointer with a printable name, because a failing pointer alone would not tell
// which curve broke.
struct Curve {
    const char* name;
    EaseFunction ease;
};

// A curve added to the library gets its end points checked once it is listed here. The static
// table is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<Curve>& allCurves() {
    static const std::vector<Curve> curves{
        {"Linear.easeNone", &Linear::easeNone}, {"Quad.easeIn", &Quad::easeIn},
        {"Quad.easeOut", &Quad::easeOut},       {"Quad.easeInOut", &Quad::easeInOut},
        {"Cubic.easeIn", &Cubic::easeIn},       {"Cubic.easeOut", &Cubic::easeOut},
        {"Cubic.easeInOut", &Cubic::easeInOut}, {"Quint.easeIn", &Quint::easeIn},
        {"Quint.easeOut", &Quint::easeOut},     {"Quint.easeInOut", &Quint::easeInOut},
        {"Sine.easeIn", &Sine::easeIn},         {"Sine.easeOut", &Sine::easeOut},
        {"Sine.easeInOut", &Sine::easeInOut},   {"Expo.easeIn", &Expo::easeIn},
        {"Expo.easeOut", &Expo::easeOut},       {"Expo.easeInOut", &Expo::easeInOut},
        {"Back.easeIn", &Back::easeIn},         {"Back.easeOut", &Back::easeOut},
        {"Back.easeInOut", &Back::easeInOut},   {"Bounce.easeIn", &Bounce::easeIn},
        {"Bounce.easeOut", &Bounce::easeOut},   {"Bounce.easeInOut", &Bounce::easeInOut},
    };
    return curves;
}

TEST(Easing, EveryCurveStartsAtBeginAndEndsAtBeginPlusChange) {
    // Frames and seconds alike: the unit of t and d does not matter.
    struct Move {
        double b, c, d;
    };
    // The moves cover a rise from zero, a negative begin that ends at 0, a falling fractional move
    // (1 - 0.9 = 0.1) and a change of 0, where both ends must be 30.
    const std::vector<Move> moves{{0, 10, 5}, {-600, 600, 20}, {1, -0.9, 0.5}, {30, 0, 12}};
    for (const auto& curve : allCurves())
        for (const auto& m : moves) {
            SCOPED_TRACE(std::string(curve.name) + " b=" + std::to_string(m.b) + " c=" + std::to_string(m.c));
            // The tolerance is absolute, so it also works where the expected value is 0, as at the
            // end of the -600 move.
            EXPECT_NEAR(curve.ease(0, m.b, m.c, m.d), m.b, 1e-9);
            EXPECT_NEAR(curve.ease(m.d, m.b, m.c, m.d), m.b + m.c, 1e-9);
        }
}

// Compares without tolerance. The bare power 2^(10(t/d - 1)) is still 1/1024 at t = 0, which with
// a change of 7 would start about 0.007 above 3, so the ends must come out as exact values.
TEST(Easing, ExpoEndsAreExact) {
    EXPECT_EQ(Expo::easeIn(0, 3, 7, 2), 3);
    EXPECT_EQ(Expo::easeInOut(0, 3, 7, 2), 3);
    EXPECT_EQ(Expo::easeOut(2, 3, 7, 2), 10);
    EXPECT_EQ(Expo::easeInOut(2, 3, 7, 2), 10);
}

TEST(Easing, PublishedShapesInBetween) {
    // Values of the published curves at a quarter and at half of a unit move.
    struct Row {
        const char* name;
        EaseFunction ease;
        double t;
        double expected;
    };
    // The sine and cosine of 45 degrees, which the quarter-wave Sine curves reach at half time.
    const double halfSqrt2 = std::sqrt(2.0) / 2;
    const std::vector<Row> rows{
        {"Linear.easeNone", &Linear::easeNone, 0.5, 0.5},
        {"Quad.easeIn", &Quad::easeIn, 0.5, 0.25},
        {"Quad.easeOut", &Quad::easeOut, 0.5, 0.75},
        {"Quad.easeInOut", &Quad::easeInOut, 0.25, 0.125},
        {"Quad.easeInOut", &Quad::easeInOut, 0.75, 0.875},
        {"Cubic.easeIn", &Cubic::easeIn, 0.5, 0.125},
        {"Cubic.easeOut", &Cubic::easeOut, 0.5, 0.875},
        {"Cubic.easeInOut", &Cubic::easeInOut, 0.25, 0.0625},
        {"Cubic.easeInOut", &Cubic::easeInOut, 0.75, 0.9375},
        {"Quint.easeIn", &Quint::easeIn, 0.5, 0.03125},
        {"Quint.easeOut", &Quint::easeOut, 0.5, 0.96875},
        {"Quint.easeInOut", &Quint::easeInOut, 0.25, 0.015625},
        {"Sine.easeIn", &Sine::easeIn, 0.5, 1 - halfSqrt2},
        {"Sine.easeOut", &Sine::easeOut, 0.5, halfSqrt2},
        {"Sine.easeInOut", &Sine::easeInOut, 0.25, (1 - halfSqrt2) / 2},
        {"Expo.easeIn", &Expo::easeIn, 0.5, 0.03125},
        {"Expo.easeOut", &Expo::easeOut, 0.5, 0.96875},
        {"Expo.easeInOut", &Expo::easeInOut, 0.25, 0.015625},
        {"Expo.easeInOut", &Expo::easeInOut, 0.5, 0.5},
        {"Back.easeIn", &Back::easeIn, 0.5, 0.25 * (2.70158 * 0.5 - 1.70158)},
        {"Back.easeOut", &Back::easeOut, 0.5, 1 + 0.25 * (1.70158 - 2.70158 * 0.5)},
        {"Back.easeInOut", &Back::easeInOut, 0.5, 0.5},
        {"Bounce.easeOut", &Bounce::easeOut, 0.5, 0.765625},
        {"Bounce.easeOut", &Bounce::easeOut, 1 / 2.75, 1},
        {"Bounce.easeIn", &Bounce::easeIn, 0.5, 0.234375},
        {"Bounce.easeInOut", &Bounce::easeInOut, 0.25, 0.1171875},
        {"Bounce.easeInOut", &Bounce::easeInOut, 0.5, 0.5},
    };
    // Both checks use one expected value. Quad.easeIn at 0.5 gives 0.25 on the unit move;
    // stretched to t = 2 of 4, from 5 with change -2, it must give 5 - 2 * 0.25 = 4.5.
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.name) + " t=" + std::to_string(r.t));
        EXPECT_NEAR(r.ease(r.t, 0, 1, 1), r.expected, 1e-9);
        // The curve scales with begin and change.
        EXPECT_NEAR(r.ease(r.t * 4, 5, -2, 4), 5 - 2 * r.expected, 1e-9);
    }
}

TEST(Easing, BackOvershootsAndTakesItsDefaultForANonNumber) {
    // The seeds lie far outside the curve's range, so the first sample replaces them. With the
    // default overshoot the peak is about 11 on this move of 10, and the dip about -1.
    double highest = -1e9, lowest = 1e9;
    for (int t = 0; t <= 100; ++t) {
        highest = std::max(highest, Back::easeOut(t, 0, 10, 100));
        lowest = std::min(lowest, Back::easeIn(t, 0, 10, 100));
    }
    EXPECT_GT(highest, 10);
    EXPECT_LT(lowest, 0);

    // NaN is unequal even to itself, so the comparisons below would fail if it leaked into a
    // result instead of being replaced by the default.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double t : {0.0, 0.3, 0.5, 0.8, 1.0}) {
        EXPECT_EQ(Back::easeOut(t, 0, 1, 1), Back::easeOut(t, 0, 1, 1, nan));
        EXPECT_EQ(Back::easeIn(t, 0, 1, 1), Back::easeIn(t, 0, 1, 1, nan));
        EXPECT_EQ(Back::easeInOut(t, 0, 1, 1), Back::easeInOut(t, 0, 1, 1, nan));
        EXPECT_EQ(Back::easeOut(t, 0, 1, 1), Back::easeOut(t, 0, 1, 1, Back::OVERSHOOT));
    }
    // A larger overshoot goes further past the end.
    EXPECT_GT(Back::easeOut(0.8, 0, 1, 1, 3), Back::easeOut(0.8, 0, 1, 1));
}

} // namespace
