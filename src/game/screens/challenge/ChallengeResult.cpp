#include "game/screens/challenge/ChallengeResult.h"

#include <cmath>
#include <limits>
#include <utility>

namespace game {

namespace {

// Converting a double outside the int range is undefined, so the ends are held first.
int wholeScore(double score) {
    if (std::isnan(score))
        return 0;
    constexpr double LOWEST = std::numeric_limits<int>::min();
    constexpr double HIGHEST = std::numeric_limits<int>::max();
    const double whole = std::trunc(score);
    if (whole <= LOWEST)
        return std::numeric_limits<int>::min();
    if (whole >= HIGHEST)
        return std::numeric_limits<int>::max();
    return static_cast<int>(whole);
}

} // namespace

ChallengeResult::ChallengeResult(double score, std::string unit, bool passed, bool timeScore)
    : score(wholeScore(score)), unit(std::move(unit)), passed(passed), timeScore(timeScore) {}

} // namespace game
