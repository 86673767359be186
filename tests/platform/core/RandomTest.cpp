/*
 * Checks that a scoped override replaces the random source, nests, and leaves the seeded engine
 * where it was.
 */
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using platform::Random;

namespace {

TEST(Random, AnOverrideGivesItsDrawsKeptInsideTheUnitRangeAndNests) {
    // Draws are forced into 0 up to but not including 1: 7 becomes the largest double below 1, and
    // NaN becomes 0.
    const std::vector<double> given{0.25, -1, 1, 7, std::numeric_limits<double>::quiet_NaN()};
    const std::vector<double> expected{0.25, 0, std::nextafter(1.0, 0.0), std::nextafter(1.0, 0.0), 0};
    std::size_t next = 0;
    {
        Random::Override outer([&] { return given.at(next++); });
        for (double e : expected)
            EXPECT_EQ(Random::next(), e);
        {
            Random::Override inner([] { return 0.5; });
            EXPECT_EQ(Random::next(), 0.5);
        }
        // The outer source is back.
        next = 0;
        EXPECT_EQ(Random::next(), 0.25);
    }
    // And then the seeded engine, untouched by the overrides.
    Random::seed(11);
    const double first = Random::next();
    Random::seed(11);
    {
        Random::Override quiet([] { return 0.0; });
        Random::next();
    }
    // Had the overridden draw advanced the engine, this would be its second number.
    EXPECT_EQ(Random::next(), first);
    // Restores the default seed for tests that run later.
    Random::seed(Random::DEFAULT_SEED);
}

} // namespace
