/*
 * Keeps the one table of eras and answers questions about which are unlocked. applyUnlockRule()
 * compares the player's totals with each record's thresholds and sets flags; the count and
 * last-era queries only read those flags, so they reflect the latest totals only after it has run.
 */
#include "game/screens/era/Eras.h"

#include "game/screens/challenge/ChallengeID.h"
#include "game/screens/era/EraID.h"

#include <array>

namespace game {

std::span<EraData, Eras::ERA_COUNT> Eras::ERA_LIST() {
    using C = ChallengeID;
    // Built on the first call and kept for the whole run, so the flags persist and pointers to its
    // records stay valid.
    static std::array<EraData, ERA_COUNT> eras{
        EraData(EraID::EARLY_AMERICA, "Early America Era",
                {C::BOW_AND_ARROW, C::GRIND_THE_CORN, C::START_FIRE, C::TOMAHAWK_THROW, C::WAR_DRUM}, 0, 0,
                1600, "1600"),
        EraData(EraID::COLONIES, "The Colonies", {C::MAYFLOWER, C::PLANT_CORN, C::COLONIZE_LAND, C::FLY_KITE},
                3, 2, 1607, "1607 - 1755"),
        EraData(EraID::REVOLUTION, "American Revolution",
                {C::BLACKSMITH, C::TEA_PARTY, C::HASKWYN, C::YANKEE_DOODLE}, 10, 4, 1776, "1765 - 1783"),
        EraData(EraID::FRONTIER, "Frontier Era",
                {C::SAW_THE_LOG, C::CATTLE_WRANGLE, C::HAND_CAR, C::BEAR_WRESTLING, C::PONY_EXPRESS}, 20, 7,
                1800, "1800 - 1848"),
        EraData(EraID::GOLD_RUSH, "Gold Rush Era",
                {C::DIGGER, C::TELEGRAPH, C::GOLDEN_SPIKE, C::PAN_FOR_GOLD}, 40, 15, 1849, "1848 - 1865"),
        // The last era adds no game of its own: it replays the ship-steering game, and it opens only
        // when the player holds every goal and every fact.
        EraData(EraID::FREE_FOR_ALL, "Land of the Free", {C::MAYFLOWER}, 71, 22, 1900, "1900"),
    };
    return eras;
}

EraData* Eras::getEraByID(std::string_view id) {
    for (EraData& era : ERA_LIST())
        if (era.id() == id)
            return &era;
    return nullptr;
}

// With 12 goals and 5 facts the first three eras open (the third needs 10 and 4), while the fourth
// needs 20 and 7. Lower totals later lock nothing again.
void Eras::applyUnlockRule(int goalCount, int factCount) {
    for (EraData& era : ERA_LIST())
        if (era.isEarnedBy(goalCount, factCount))
            era.unlock();
}

int Eras::unlockedEraCount() {
    int count = 0;
    for (const EraData& era : ERA_LIST())
        if (era.unlocked())
            ++count;
    return count;
}

// Last in table order, not the most recently opened; null while no era is unlocked.
EraData* Eras::lastUnlockedEra() {
    EraData* last = nullptr;
    for (EraData& era : ERA_LIST())
        if (era.unlocked())
            last = &era;
    return last;
}

void Eras::resetUnlocked() {
    for (EraData& era : ERA_LIST())
        era._unlocked = false;
}

} // namespace game
