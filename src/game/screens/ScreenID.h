#pragma once

namespace game {

// Ids of the screens and overlays that any part may request through the request state. The parameters
// each one reads are listed with the screen.
struct ScreenID {
    static constexpr const char* CREDITS = "Credits";
    static constexpr const char* START = "Start";
    // {era: an era id or "welcome", challengeMode: true or "details" or "challenge", fromstart: true}
    static constexpr const char* ERA_SELECT = "EraSelect";
    // {challenge, era, refresh: true on a replay}
    static constexpr const char* ERA_CHALLENGE = "EraChallenge";
    // {era: an era id or "welcome"}
    static constexpr const char* MAP = "Map";
    static constexpr const char* MAIN_MENU = "MainMenu";
    // {mode: "achievements", "instructions" or "scoreboard", bypassNoob: true}
    static constexpr const char* GAME_PANEL = "GamePanel";
    static constexpr const char* PAUSE = "Pause";
    // {challenge, era, single: true, lastOverlay: the overlay to return to, params: its parameters}
    static constexpr const char* FACT_DETAILS = "FactDetails";
    // In the screen table only; nothing requests it.
    static constexpr const char* APPS = "Apps";
    // {era, challengeMode}
    static constexpr const char* FACTBOOK = "FactBook";
    static constexpr const char* CROSSPROMO = "CrossPromo";
    // {introduction: true on a first play}
    static constexpr const char* INTRODUCTION = "Introduction";
};

} // namespace game
