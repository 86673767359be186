#pragma once

#include <string>

namespace game {

// The result of one run of a challenge.
struct ChallengeResult {
    // `score` drops its fraction; a value beyond the range of an int is held at the nearest end, and
    // a value that is not a number counts as 0.
    ChallengeResult(double score, std::string unit, bool passed = true, bool timeScore = false);

    // Points, or with `timeScore` a time in milliseconds where lower is better.
    int score;
    // What the score counts, shown upper-cased next to it (for example "SECONDS").
    std::string unit;
    bool passed;
    bool timeScore;
};

} // namespace game
