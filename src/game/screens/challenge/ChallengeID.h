#pragma once

namespace game {

// Ids of the 22 challenges, grouped by the era that lists them.
struct ChallengeID {
    // Early America
    static constexpr const char* BOW_AND_ARROW = "bowAndArrow";
    static constexpr const char* GRIND_THE_CORN = "grindCorn";
    static constexpr const char* START_FIRE = "startFire";
    static constexpr const char* TOMAHAWK_THROW = "tomahawkThrow";
    static constexpr const char* WAR_DRUM = "warDrum";
    // The colonies (the ship-steering game is also the only game of the last era)
    static constexpr const char* MAYFLOWER = "mayflower";
    static constexpr const char* PLANT_CORN = "plantCorn";
    static constexpr const char* COLONIZE_LAND = "colonizeLand";
    static constexpr const char* FLY_KITE = "flyKite";
    // The revolution
    static constexpr const char* BLACKSMITH = "blacksmith";
    static constexpr const char* TEA_PARTY = "teaParty";
    static constexpr const char* HASKWYN = "haskwyn";
    static constexpr const char* YANKEE_DOODLE = "yankeeDoodle";
    // The frontier
    static constexpr const char* SAW_THE_LOG = "sawLog";
    static constexpr const char* CATTLE_WRANGLE = "cattleWrangle";
    static constexpr const char* HAND_CAR = "handCar";
    static constexpr const char* BEAR_WRESTLING = "bearWrestling";
    static constexpr const char* PONY_EXPRESS = "ponyExpress";
    // The gold rush
    static constexpr const char* DIGGER = "digger";
    static constexpr const char* TELEGRAPH = "telegraph";
    static constexpr const char* GOLDEN_SPIKE = "goldenSpike";
    static constexpr const char* PAN_FOR_GOLD = "panForGold";
};

} // namespace game
