#pragma once

#include <string>

namespace game {

// One cue of a narration script: what the narrator does once the narration has played `time` seconds.
struct NarrativeScriptMarker {
    static constexpr const char* TYPE_SPEAK = "speak";
    static constexpr const char* TYPE_SILENCE = "silence";
    // The same as a silence.
    static constexpr const char* TYPE_IDLE = "idle";
    // Reports the event named in `data`.
    static constexpr const char* TYPE_EVENT = "event";
    static constexpr const char* TYPE_COMPLETE = "complete";

    std::string type;
    double time = 0;
    // The event's name for an event cue; empty for the others.
    std::string data;

    bool operator==(const NarrativeScriptMarker&) const = default;
};

} // namespace game
