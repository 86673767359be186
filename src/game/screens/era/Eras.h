#pragma once

#include "game/screens/era/EraData.h"

#include <cstddef>
#include <span>
#include <string_view>

namespace game {

// The fixed table of the game's six eras, built once on first use. The records live for the whole
// process; only their unlocked flags change, and only by the unlock rule.
class Eras {
public:
    static constexpr std::size_t ERA_COUNT = 6;

    // The six records, in the order in which the player meets them.
    static std::span<EraData, ERA_COUNT> ERA_LIST();

    // The same records, one by one.
    static EraData& EARLY_AMERICA() { return ERA_LIST()[0]; }
    static EraData& COLONIES() { return ERA_LIST()[1]; }
    static EraData& REVOLUTION() { return ERA_LIST()[2]; }
    static EraData& FRONTIER() { return ERA_LIST()[3]; }
    static EraData& GOLD_RUSH() { return ERA_LIST()[4]; }
    static EraData& FREE_FOR_ALL() { return ERA_LIST()[5]; }

    // The first record with that id, or none.
    static EraData* getEraByID(std::string_view id);

    // Unlocks every era whose two thresholds the totals reach; flags already set stay set. Both
    // thresholds rise with the era's order, so the unlocked eras are always the first of the list.
    static void applyUnlockRule(int goalCount, int factCount);
    // The number of eras whose flag is set.
    static int unlockedEraCount();
    // The last era, in list order, whose flag is set, or none.
    static EraData* lastUnlockedEra();

    // Clears every flag, as at the start of the process. For tests only: the game never locks an era.
    static void resetUnlocked();
};

} // namespace game
