/*
 * Reads, compares and rewrites a stored best without holding any state, so the caller saves what
 * comes back.
 */
#include "game/screens/gamepanel/BestScore.h"

#include "game/screens/challenge/ChallengeResult.h"

#include <cmath>

namespace game {

using platform::Value;

double BestScore::read(const Value& highscore) {
    if (!highscore.isNumber())
        return 0;
    const double best = highscore.asNumber();
    return std::isfinite(best) ? best : 0;
}

bool BestScore::isNewBest(const ChallengeResult& result, double best) {
    if (!result.passed)
        return false;
    const auto score = static_cast<double>(result.score);
    // Over a best of 5000 ms, a run of 4200 counts and one of 5000 does not; over 0 any time does.
    if (result.timeScore)
        return score < best || best == 0;
    return score > best;
}

Value BestScore::merged(const Value& record, std::int64_t best) {
    Value out = record.isObject() ? record.clone() : Value::object();
    out.set(FIELD, Value(best));
    return out;
}

} // namespace game
