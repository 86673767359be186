#pragma once

#include "game/screens/challenge/ChallengeID.h"
#include "game/screens/challenge/ChallengeInfo.h"

#include <array>
#include <functional>
#include <memory>
#include <string_view>

namespace game {

class AbstractChallenge;

// The registry of the 22 challenges: it serves every challenge's record from the start, and creates a
// challenge's mini-game once that game's class has registered its factory.
class Challenges {
public:
    using Factory = std::function<std::shared_ptr<AbstractChallenge>()>;

    static constexpr std::size_t CHALLENGE_COUNT = 22;

    // The ids of the 22 mini-game classes, in the order the look-ups walk them.
    static constexpr std::array<const char*, CHALLENGE_COUNT> CHALLENGE_LIST{
        ChallengeID::PLANT_CORN,     ChallengeID::COLONIZE_LAND,  ChallengeID::START_FIRE,
        ChallengeID::BOW_AND_ARROW,  ChallengeID::TOMAHAWK_THROW, ChallengeID::MAYFLOWER,
        ChallengeID::WAR_DRUM,       ChallengeID::FLY_KITE,       ChallengeID::TELEGRAPH,
        ChallengeID::BEAR_WRESTLING, ChallengeID::SAW_THE_LOG,    ChallengeID::DIGGER,
        ChallengeID::GRIND_THE_CORN, ChallengeID::CATTLE_WRANGLE, ChallengeID::HAND_CAR,
        ChallengeID::GOLDEN_SPIKE,   ChallengeID::TEA_PARTY,      ChallengeID::BLACKSMITH,
        ChallengeID::PAN_FOR_GOLD,   ChallengeID::HASKWYN,        ChallengeID::PONY_EXPRESS,
        ChallengeID::YANKEE_DOODLE,
    };

    // The error of a creation that no class answers; the id follows it.
    static constexpr const char* NO_CLASS_FOUND = "Era::onNewChallengeData: No Class Found For ID: ";

    // The record of the listed challenge with that id, or none. Records live for the whole process.
    static ChallengeInfo* getChallengeInfoByID(std::string_view id);

    // A new mini-game of the listed challenge with that id, built by its class's factory. Throws
    // std::runtime_error with NO_CLASS_FOUND followed by the id when the id is not listed, its class
    // has not registered, or its factory gives none.
    static std::shared_ptr<AbstractChallenge> createChallengeByID(std::string_view id);

    // A mini-game class joins the registry under its challenge id, in place of an earlier factory.
    // An id that is not listed, or an empty factory, is refused with a log line.
    static bool registerClass(std::string_view id, Factory factory);
    static bool hasClass(std::string_view id);
    // Takes a class out again (tests that register stand-ins).
    static void unregisterClass(std::string_view id);

    static bool isListed(std::string_view id);

    // For tests that run a stand-in game: a record under an id of its own, listed beside the 22
    // until it is taken out again. Gives the record kept.
    static ChallengeInfo& addTestRecord(ChallengeInfo info);
    static void removeTestRecord(std::string_view id);
};

} // namespace game
