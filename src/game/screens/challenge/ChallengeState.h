#pragma once

namespace game {

// The states of a run of a challenge.
struct ChallengeState {
    static constexpr const char* OPENING = "opening";
    static constexpr const char* PLAYING = "playing";
    static constexpr const char* PASSING = "passing";
    static constexpr const char* FAILING = "failing";
    static constexpr const char* CLOSING = "closing";
    static constexpr const char* TIMES_UP = "timesUp";
    static constexpr const char* DISPOSED = "disposed";
};

} // namespace game
