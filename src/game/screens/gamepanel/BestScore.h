#pragma once

#include "platform/core/Value.h"

#include <cstdint>

namespace game {

struct ChallengeResult;

// The rules of a challenge's best score, stored under the challenge id in the record's `highscore`:
// points are better when higher, times (in ms) when lower, and a best of 0 is no best at all.
class BestScore {
public:
    static constexpr const char* FIELD = "highscore";

    BestScore() = delete;

    // A stored best; anything but a finite number (missing, text, a list) counts as none, 0.
    static double read(const platform::Value& highscore);
    // Whether a run sets a new best over `best`: only a passed run can, a point score strictly above
    // it, a time below it or over no best.
    static bool isNewBest(const ChallengeResult& result, double best);
    // A copy of the stored record with its best replaced, every other field kept; a record that is
    // not an object starts afresh.
    static platform::Value merged(const platform::Value& record, std::int64_t best);
};

} // namespace game
