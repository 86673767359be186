/*
 * Checks the rules for best scores without a screen or an application: when a result beats the
 * stored best, which stored values count as a best, and how a new best is written back. In all
 * three a best of 0 stands for "none yet".
 */
#include "game/screens/gamepanel/BestScore.h"

#include "game/screens/challenge/ChallengeResult.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using game::BestScore;
using game::ChallengeResult;
using platform::Value;

// Points must be higher than the best, times lower, and a tie is no new best. A time over a best
// of 0 needs its own case: 90000 is not below 0, yet it wins as the first time. A failed run never
// wins, not even with 500 against 120.
TEST(BestScore, NewBestRules) {
    struct Row {
        const char* what;
        int score;
        bool passed;
        bool timeScore;
        double best;
        bool newBest;
    };
    const Row rows[] = {
        {"points above the best", 121, true, false, 120, true},
        {"points equal to the best", 120, true, false, 120, false},
        {"points below the best", 119, true, false, 120, false},
        {"points over no best", 1, true, false, 0, true},
        {"no points over no best", 0, true, false, 0, false},
        {"points above the best, failed", 500, false, false, 120, false},
        {"a time below the best", 11000, true, true, 12000, true},
        {"a time equal to the best", 12000, true, true, 12000, false},
        {"a time above the best", 13000, true, true, 12000, false},
        {"a time over no best", 90000, true, true, 0, true},
        {"a time below the best, failed", 1000, false, true, 12000, false},
        {"a time over no best, failed", 1000, false, true, 0, false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(BestScore::isNewBest(ChallengeResult(row.score, "u", row.passed, row.timeScore), row.best),
                  row.newBest)
            << row.what;
}

// Values are not converted: the text "120" does not become 120, and true does not become 1.
TEST(BestScore, OnlyAFiniteNumberIsAStoredBest) {
    struct Row {
        const char* what;
        Value stored;
        double best;
    };
    const Row rows[] = {
        {"a whole number", Value(120), 120},
        {"a real number", Value(12.5), 12.5},
        {"zero", Value(0), 0},
        {"missing", Value(), 0},
        {"null", Value(nullptr), 0},
        {"text", Value("120"), 0},
        {"true", Value(true), 0},
        {"a list", Value::array({120}), 0},
        {"not a number", Value(std::nan("")), 0},
        {"infinite", Value(std::numeric_limits<double>::infinity()), 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(BestScore::read(row.stored), row.best) << row.what;
}

TEST(BestScore, MergingKeepsTheRecordsOtherFields) {
    const Value stored = Value::object({{"score", 7}, {"highscore", 40}});
    const Value merged = BestScore::merged(stored, 55);
    EXPECT_EQ(merged.get("highscore").asInt(), 55);
    EXPECT_EQ(merged.get("score").asInt(), 7);
    EXPECT_EQ(stored.get("highscore").asInt(), 40) << "the record read back is not changed";

    // Values that are not objects have no fields to keep, so the result is a new record holding
    // just the best.
    for (const Value& notARecord : {Value(), Value(nullptr), Value(3), Value::array({1})}) {
        const Value fresh = BestScore::merged(notARecord, 9);
        EXPECT_EQ(fresh, Value::object({{"highscore", 9}})) << notARecord.toString();
    }
}
