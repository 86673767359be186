/*
 * Checks the arithmetic of Range, the mapping RangeConverter makes from one range to another, and
 * the two Angle factors. The converter refers to its two ranges instead of copying them, so a test
 * can change a range after construction and expect the next convert call to follow.
 */
#include "framework/util/Range.h"
#include "framework/util/Angle.h"
#include "framework/util/RangeConverter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <type_traits>
#include <vector>

using namespace framework;

namespace {

TEST(Range, ItsRangeIsMaxMinusMinAndMayBeNegative) {
    Range r(3, 10);
    EXPECT_EQ(r.range(), 7);
    r.max = -1;
    EXPECT_EQ(r.range(), -4);
}

TEST(RangeConverter, MapsOneRangeOntoAnother) {
    struct Row {
        Range from, to;
        double value, expected;
    };
    // Values outside the source extrapolate: 200 lies 1.5 spans into -100..100, giving 1 + 1.5 *
    // 29 = 44.5. Either range may run backwards: 2.5 in 10..0 is -7.5 / -10 = 0.75.
    const std::vector<Row> rows{
        {{-100, 100}, {1, 30}, -100, 1},   {{-100, 100}, {1, 30}, 0, 15.5}, {{-100, 100}, {1, 30}, 100, 30},
        {{-100, 100}, {1, 30}, 200, 44.5}, {{0, 10}, {120, 30}, 0, 120},    {{0, 10}, {120, 30}, 10, 30},
        {{0, 10}, {120, 30}, 2.5, 97.5},   {{10, 0}, {0, 1}, 2.5, 0.75},
    };
    for (const auto& row : rows) {
        RangeConverter converter(row.from, row.to);
        EXPECT_DOUBLE_EQ(converter.convert(row.value), row.expected)
            << row.from.min << ".." << row.from.max << " -> " << row.to.min << ".." << row.to.max;
    }
}

TEST(RangeConverter, FollowsLaterChangesOfItsRanges) {
    Range from(0, 10), to(0, 100);
    RangeConverter converter(from, to);
    EXPECT_EQ(converter.convert(5), 50);
    to.max = 200;
    from.min = 5;
    EXPECT_EQ(converter.convert(5), 0);
    EXPECT_EQ(converter.convert(10), 200);
    // Holding ranges by reference, it refuses temporaries that would dangle.
    static_assert(!std::is_constructible_v<RangeConverter, Range, Range>);
    static_assert(!std::is_constructible_v<RangeConverter, Range&, Range>);
}

TEST(RangeConverter, AnEmptySourceRangeGivesTheTargetStartNotNaN) {
    Range from(4, 4), to(1, 30);
    RangeConverter converter(from, to);
    // Plain division by the zero span would give NaN at 4 and infinities at 0 and 9.
    for (double v : {0.0, 4.0, 9.0})
        EXPECT_EQ(converter.convert(v), 1);
}

TEST(Angle, FactorsAsTheGameUsesThem) {
    EXPECT_EQ(Angle::DEGREE2RADIANS, 0.0174532925);
    EXPECT_EQ(Angle::RADIANS2DEGREES, 57.2957795);
    // The factors are rounded decimals, so the products only come close to pi and 180.
    EXPECT_NEAR(180 * Angle::DEGREE2RADIANS, std::numbers::pi, 1e-7);
    EXPECT_NEAR(std::numbers::pi * Angle::RADIANS2DEGREES, 180, 1e-6);
}

} // namespace
