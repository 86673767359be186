#pragma once

namespace game {

// Names of the events a narration script raises; the narrator passes them on, the map acts on them.
struct NarrativeScriptEvent {
    static constexpr const char* WALK_ON = "walkOn";
    static constexpr const char* FADEOUT = "fadeout";
    static constexpr const char* ERA_PAN = "eraPan";
    static constexpr const char* ERA_BUILDOUT = "eraBuildout";
};

} // namespace game
