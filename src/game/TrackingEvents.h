#pragma once

#include <string>
#include <string_view>

namespace game {

// Names of the events reported to analytics, and the keys of their parameters.
struct TrackingEvents {
    // Timed: from the era-selection screen's opening to its closing; no parameters.
    static constexpr const char* ERA_SELECT = "Era Select";
    // Timed: one run of a mini-game; {challenge} at the start, nothing at the end.
    static constexpr const char* CHALLENGE = "Challenge";
    // Timed, named by `challengeDetail`: one run of a mini-game; nothing at the start, {score, passed,
    // new_achievements, found_fact, freeplay} at the end.
    static constexpr const char* CHALLENGE_DETAIL = "Challenge: ";
    // Plain: a goal the player did not hold; {achievement}.
    static constexpr const char* ACHIEVEMENT = "Achievement";
    // Plain: a fact the player did not hold; {challenge}.
    static constexpr const char* FACT_FOUND = "Fact Found";

    // Parameter keys.
    static constexpr const char* CHALLENGE_KEY = "challenge";
    static constexpr const char* SCORE_KEY = "score";
    static constexpr const char* PASSED_KEY = "passed";
    static constexpr const char* NEW_ACHIEVEMENTS_KEY = "new_achievements";
    static constexpr const char* FOUND_FACT_KEY = "found_fact";
    static constexpr const char* FREEPLAY_KEY = "freeplay";
    static constexpr const char* ACHIEVEMENT_KEY = "achievement";

    // The name of the detailed timed event of one challenge: "Challenge: " followed by its id.
    static std::string challengeDetail(std::string_view challengeID) {
        std::string name = CHALLENGE_DETAIL;
        name += challengeID;
        return name;
    }
};

} // namespace game
