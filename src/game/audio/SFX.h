/*
 * Gives the code that registers a sound and the code that looks it up one shared spelling of its
 * id.
 */
#pragma once

namespace game {

// The ids of the ten shared sound effects.
struct SFX {
    static constexpr const char* COLLECT = "collect";
    static constexpr const char* BUTTON_SM = "buttonSM";
    static constexpr const char* BUTTON_LG_PRESS = "buttonLGP";
    static constexpr const char* BUTTON_LG_RELEASE = "buttonLGR";
    // The text can differ from the constant's name, so look sounds up by the constant's value.
    static constexpr const char* CHALLENGE_TICK = "tick";
    static constexpr const char* CHALLENGE_FAIL = "fail";
    static constexpr const char* CHALLENGE_TIMEUP = "time";
    static constexpr const char* CHALLENGE_COUNTDOWN = "countdown";
    static constexpr const char* CHALLENGE_GO = "go";
    static constexpr const char* CREDIT_DRONE = "creditDrone";
};

} // namespace game
