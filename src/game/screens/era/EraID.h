#pragma once

namespace game {

// Ids of the six eras, in the order in which the player meets them.
struct EraID {
    static constexpr const char* EARLY_AMERICA = "earlyamerica";
    static constexpr const char* COLONIES = "colonies";
    static constexpr const char* REVOLUTION = "revolution";
    static constexpr const char* FRONTIER = "frontier";
    static constexpr const char* GOLD_RUSH = "goldrush";
    static constexpr const char* FREE_FOR_ALL = "f4a";
};

} // namespace game
