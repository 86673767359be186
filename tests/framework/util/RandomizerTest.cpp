/*
 * Checks the random helpers in two ways. The seeded tests take many draws and look at bounds,
 * coverage and shares, with a fixed seed so that a run can be repeated. The RandomizerDraws tests
 * replace the platform's random source with a short list of chosen draws, so exact results and the
 * number of draws used can be compared. Both act on the one platform source, so the seed and the
 * override must not outlast the test that set them.
 */
#include "framework/util/Randomizer.h"

#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

using namespace framework;

namespace {

constexpr int DRAWS = 20000;
// The largest draw the source can give.
const double LAST_DRAW = std::nextafter(1.0, 0.0);

// Plays the given draws back, in order, as the platform's random source.
class Draws {
public:
    // Supplies exactly the listed draws; asking for one more makes at() throw, so an unexpected
    // extra draw shows up as a failure.
    explicit Draws(std::vector<double> draws) : _draws(std::move(draws)) {}
    std::size_t used() const { return _next; }

private:
    std::vector<double> _draws;
    std::size_t _next = 0;
    // Declared last, so it is built after the list and index it reads and destroyed before them.
    // The lambda holds this object's address, so a Draws must stay where it was built.
    platform::Random::Override _override{[this] { return _draws.at(_next++); }};
};

class RandomizerTest : public ::testing::Test {
protected:
    RandomizerTest() { platform::Random::seed(20240611); }
    // Puts the default seed back so that later tests do not depend on whether these ran.
    ~RandomizerTest() override { platform::Random::seed(platform::Random::DEFAULT_SEED); }
};

TEST_F(RandomizerTest, RealsStayInsideTheirBoundsEitherWayRound) {
    double low = 1e9, high = -1e9;
    for (int i = 0; i < DRAWS; ++i) {
        // The first argument is the bound that can be returned and the second is the excluded one,
        // whichever is larger: (2, 7) gives 2 up to but not 7, while (10, 0) gives 10 down to but
        // not 0.
        double v = Randomizer::getRandom(2, 7);
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 7);
        low = std::min(low, v);
        high = std::max(high, v);
        double r = Randomizer::getRandom(10, 0);
        ASSERT_GT(r, 0);
        ASSERT_LE(r, 10);
        ASSERT_EQ(Randomizer::getRandom(5, 5), 5);
    }
    // The draws cover the range.
    EXPECT_LT(low, 2.01);
    // Each margin of 0.01 is 1/500 of the range, so about 40 of the 20000 draws should fall in it.
    EXPECT_GT(high, 6.99);
}

TEST_F(RandomizerTest, TheExcludedBoundIsNeverReturnedWhereRoundingWouldReachIt) {
    // One step of a double wide: half of all draws would round onto the far bound.
    const double lo = 1.0, hi = std::nextafter(1.0, 2.0);
    for (int i = 0; i < 1000; ++i) {
        // No double lies between these two bounds, so the included one is the only valid answer in
        // either direction.
        ASSERT_EQ(Randomizer::getRandom(lo, hi), lo);
        ASSERT_EQ(Randomizer::getRandom(hi, lo), hi);
    }
}

TEST_F(RandomizerTest, TheSameSeedGivesTheSameDraws) {
    platform::Random::seed(7);
    std::vector<double> first;
    for (int i = 0; i < 5; ++i)
        first.push_back(Randomizer::getRandom(0, 100));
    platform::Random::seed(7);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Randomizer::getRandom(0, 100), first[static_cast<std::size_t>(i)]);
}

TEST_F(RandomizerTest, PointsInARectangleHaveWholeXAndFreeY) {
    const platform::Rectangle rect{10.5, 3, 9.5, 2}; // x from 10.5 to 20, y from 3 to 5
    std::vector<int> xs;
    bool fractionalY = false;
    for (int i = 0; i < DRAWS; ++i) {
        auto p = Randomizer::getRandomPointInRect(rect);
        ASSERT_EQ(p.x, std::trunc(p.x));
        // x is cut to a whole number after it is drawn, so it may lie left of the rectangle: 10.5
        // becomes 10. The right edge, 20, is excluded, which makes 19 the largest.
        ASSERT_GE(p.x, 10);
        ASSERT_LE(p.x, 19);
        ASSERT_GE(p.y, 3);
        ASSERT_LT(p.y, 5);
        xs.push_back(static_cast<int>(p.x));
        fractionalY = fractionalY || p.y != std::trunc(p.y);
    }
    EXPECT_EQ(*std::min_element(xs.begin(), xs.end()), 10);
    EXPECT_EQ(*std::max_element(xs.begin(), xs.end()), 19);
    EXPECT_TRUE(fractionalY);
    // Towards zero on the negative side too.
    auto p = Randomizer::getRandomPointInRect({-3.5, 0, 1, 1}); // x from -3.5 to -2.5
    // Rounding down instead would give -4 or -3 here.
    EXPECT_TRUE(p.x == -3 || p.x == -2);
}

TEST_F(RandomizerTest, ShufflesACopyOrInPlace) {
    const std::vector<int> original{1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int> given = original;
    bool reordered = false;
    // A fair shuffle of eight items returns the same order once in 40320 times, so a single
    // unchanged result proves nothing; one change among twenty is enough.
    for (int i = 0; i < 20; ++i) {
        auto out = Randomizer::shuffleArray(given);
        EXPECT_EQ(given, original);
        EXPECT_TRUE(std::is_permutation(out.begin(), out.end(), original.begin(), original.end()));
        reordered = reordered || out != original;
    }
    EXPECT_TRUE(reordered);

    std::vector<int> inPlace = original;
    auto& same = Randomizer::shuffleArrayInPlace(inPlace);
    EXPECT_EQ(&same, &inPlace);
    EXPECT_TRUE(std::is_permutation(inPlace.begin(), inPlace.end(), original.begin(), original.end()));
    EXPECT_NE(inPlace, original);
}

TEST_F(RandomizerTest, ShufflesRuntimeArraysByCopyOrInPlace) {
    using platform::Value;
    Value array = Value::array({1, 2, 3});
    Value copy = Randomizer::shuffleArray(array);
    // Compares the underlying arrays and not their contents, which shows that the copy has storage
    // of its own.
    EXPECT_NE(copy.arrayData(), array.arrayData());
    EXPECT_EQ(array, Value::array({1, 2, 3}));
    ASSERT_EQ(copy.size(), 3u);
    std::vector<int> items{copy.at(0).asInt(), copy.at(1).asInt(), copy.at(2).asInt()};
    std::sort(items.begin(), items.end());
    EXPECT_EQ(items, (std::vector<int>{1, 2, 3}));

    Value big = Value::array({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    // A clone keeps the old order apart from the array that is about to be shuffled in place.
    Value before = big.clone();
    Value same = Randomizer::shuffleArray(big, false);
    EXPECT_EQ(same.arrayData(), big.arrayData());
    EXPECT_NE(big, before);

    // A value that is not an array comes back unchanged.
    EXPECT_EQ(Randomizer::shuffleArray(Value("text")), Value("text"));
}

TEST_F(RandomizerTest, WeightedChoice) {
    std::vector<int> hits(3);
    for (int i = 0; i < DRAWS; ++i)
        ++hits[static_cast<std::size_t>(Randomizer::getIntWithProbabilities({1, 1, 2}))];
    // Shares are weight over total: 2/4 for the last index and 1/4 for the others. The tolerance
    // is more than five standard deviations at this number of draws.
    EXPECT_NEAR(hits[2] / double(DRAWS), 0.5, 0.02);
    EXPECT_NEAR(hits[0] / double(DRAWS), 0.25, 0.02);
    EXPECT_NEAR(hits[1] / double(DRAWS), 0.25, 0.02);

    // With a total of zero the last index is the answer, and with no weights at all it is -1.
    EXPECT_EQ(Randomizer::getIntWithProbabilities({0, 0, 0}), 2);
    EXPECT_EQ(Randomizer::getIntWithProbabilities({}), -1);
    // Weights need not add up to 1; a zero weight is never chosen when others are not.
    for (int i = 0; i < 1000; ++i)
        ASSERT_NE(Randomizer::getIntWithProbabilities({5, 0, 15}), 1);
}

// Draws chosen exactly: the ends of [0, 1) and the boundaries between weights.
TEST(RandomizerDraws, RealsAtTheEndsOfTheDraw) {
    struct Row {
        double minValue, maxValue, draw, expected;
    };
    // The expected value is min + draw * (max - min), also with reversed bounds: 10 + 0.75 * (0 -
    // 10) = 2.5. In the last row doubles are 2 apart, so nothing lies between the bounds.
    const std::vector<Row> rows{
        {2, 7, 0, 2},
        {2, 7, 0.5, 4.5},
        {2, 7, LAST_DRAW, std::nextafter(7.0, 0.0)},
        {10, 0, 0, 10},
        {10, 0, 0.75, 2.5},
        {5, 5, LAST_DRAW, 5},
        {-4, -2, 0.25, -3.5},
        // The product rounds onto the far bound; the nearest value inside is given instead.
        {1e16, 1e16 + 2, LAST_DRAW, 1e16},
    };
    for (const auto& row : rows) {
        Draws draws({row.draw});
        const double value = Randomizer::getRandom(row.minValue, row.maxValue);
        EXPECT_EQ(value, row.expected) << row.minValue << ".." << row.maxValue << " draw " << row.draw;
        // Equal bounds are left out because there the excluded bound is also the sole possible
        // result.
        if (row.minValue != row.maxValue) {
            EXPECT_NE(value, row.maxValue);
        }
        // One draw is used even when the bounds are equal, so the sequence for later callers does
        // not depend on the arguments.
        EXPECT_EQ(draws.used(), 1u);
    }
    // Reversed bounds: the largest draw lands just above the lower bound, never on it.
    Draws last({LAST_DRAW});
    const double value = Randomizer::getRandom(10, 0);
    EXPECT_GT(value, 0);
    EXPECT_LT(value, 1e-14);
}

TEST(RandomizerDraws, PointsCutXTowardsZeroAndKeepY) {
    struct Row {
        platform::Rectangle bounds;
        double drawX, drawY;
        double x, y;
    };
    const std::vector<Row> rows{
        {{10.5, 3, 9.5, 2}, 0, 0.25, 10, 3.5},
        {{10.5, 3, 9.5, 2}, LAST_DRAW, 0.5, 19, 4},
        {{-3.5, 0, 1, 1}, 0, 0, -3, 0},
        {{-3.5, 0, 1, 1}, 0.75, 0.125, -2, 0.125},
    };
    for (const auto& row : rows) {
        // The order is part of the contract: x takes the first draw and y the second. In the last
        // row x is -3.5 + 0.75 = -2.75, cut to -2, and y stays 0.125.
        Draws draws({row.drawX, row.drawY});
        const platform::Point p = Randomizer::getRandomPointInRect(row.bounds);
        EXPECT_EQ(p.x, row.x) << "draw " << row.drawX;
        EXPECT_EQ(p.y, row.y) << "draw " << row.drawY;
    }
}

TEST(RandomizerDraws, AWeightsIndexTakesItsShareAndNothingOfTheBoundaryAtItsEnd) {
    struct Row {
        std::vector<double> weights;
        double draw;
        int index;
    };
    // A draw on a boundary belongs to the next index: with {1, 1, 2}, 0.25 * 4 = 1 uses up the
    // first weight and gives 1. With {5, 0, 15}, 0.25 * 20 = 5 passes over the zero weight to 2.
    const std::vector<Row> rows{
        {{1, 1, 2}, 0, 0},      {{1, 1, 2}, 0.2499, 0}, {{1, 1, 2}, 0.25, 1},
        {{1, 1, 2}, 0.4999, 1}, {{1, 1, 2}, 0.5, 2},    {{1, 1, 2}, LAST_DRAW, 2},
        {{5, 0, 15}, 0.25, 2},  {{0, 0, 0}, 0, 2},      {{0.2, 0.8}, LAST_DRAW, 1},
        {{7}, 0.9, 0},
    };
    for (const auto& row : rows) {
        Draws draws({row.draw});
        EXPECT_EQ(Randomizer::getIntWithProbabilities(row.weights), row.index)
            << "draw " << row.draw << " over " << row.weights.size() << " weights";
    }
    // No weights: no draw is taken.
    Draws none({});
    // The list is empty, so any draw would throw before the result could be compared.
    EXPECT_EQ(Randomizer::getIntWithProbabilities({}), -1);
    EXPECT_EQ(none.used(), 0u);
}

} // namespace
