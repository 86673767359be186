#pragma once

#include "game/dakota/NarrativeScriptMarker.h"

#include <string_view>
#include <vector>

namespace game {

// The narrator's scripts, one per map narration, each in ascending time (seconds of the narration's
// playing position). The lists are constant; the narrator works on a copy.
class NarrativeScripts {
public:
    using Script = std::vector<NarrativeScriptMarker>;

    static const Script& WELCOME();
    static const Script& EARLY_AMERICA();
    static const Script& COLONIES();
    static const Script& REVOLUTION();
    static const Script& FRONTIER();
    static const Script& GOLD_RUSH();

    // The introduction script of an era, or none for an era without one (the free-for-all era).
    static const Script* forEra(std::string_view eraID);
};

} // namespace game
