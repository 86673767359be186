/*
 * Ties each playable challenge id to a factory that builds its game class. The factories run only
 * later, when Challenges::createChallengeByID asks the registry for a game, so registering
 * constructs no game and loads nothing for one. Until an id has a class, createChallengeByID
 * throws for it. This is also where the concrete game headers meet: Challenges itself works with
 * AbstractChallenge and needs none of them, so a new game adds its include and its registration
 * here.
 */
#include "game/screens/challenge/challenges/ChallengeClasses.h"

#include "game/screens/challenge/ChallengeID.h"
#include "game/screens/challenge/challenges/BlacksmithChallenge.h"
#include "game/screens/challenge/challenges/BowAndArrowChallenge.h"
#include "game/screens/challenge/challenges/CattleWrangleChallenge.h"
#include "game/screens/challenge/challenges/Challenges.h"
#include "game/screens/challenge/challenges/GoldenSpikeChallenge.h"
#include "game/screens/challenge/challenges/GrindTheCornChallenge.h"
#include "game/screens/challenge/challenges/HandCarChallenge.h"
#include "game/screens/challenge/challenges/MayflowerChallenge.h"
#include "game/screens/challenge/challenges/PanningGoldChallenge.h"
#include "game/screens/challenge/challenges/PlantCornChallenge.h"
#include "game/screens/challenge/challenges/SawTheLogChallenge.h"
#include "game/screens/challenge/challenges/StartFireChallenge.h"
#include "game/screens/challenge/challenges/TeaPartyChallenge.h"
#include "game/screens/challenge/challenges/TelegraphChallenge.h"
#include "game/screens/challenge/challenges/TobrellKiteChallenge.h"
#include "game/screens/challenge/challenges/TomahawkThrowChallenge.h"
#include "game/screens/challenge/challenges/WarDrumChallenge.h"
#include "game/screens/challenge/challenges/YankeeDoodleChallenge.h"
#include "game/screens/challenge/challenges/running/HaskwynChallenge.h"
#include "game/screens/challenge/challenges/running/PonyExpressChallenge.h"

#include <memory>

namespace game {

// The calls do not depend on each other, as each uses a different id, so their order carries no
// meaning. An id must already be listed by Challenges, or registerClass logs a line and leaves the
// class out; the calls here do not look at its result.
void registerChallengeClasses() {
    // The lambda captures nothing, so it can outlive this function. Each run makes a new object,
    // which the shared_ptr destroys as the concrete class.
    Challenges::registerClass(ChallengeID::BLACKSMITH,
                              [] { return std::make_shared<BlacksmithChallenge>(); });
    Challenges::registerClass(ChallengeID::BOW_AND_ARROW,
                              [] { return std::make_shared<BowAndArrowChallenge>(); });
    Challenges::registerClass(ChallengeID::GOLDEN_SPIKE,
                              [] { return std::make_shared<GoldenSpikeChallenge>(); });
    Challenges::registerClass(ChallengeID::GRIND_THE_CORN,
                              [] { return std::make_shared<GrindTheCornChallenge>(); });
    Challenges::registerClass(ChallengeID::HAND_CAR, [] { return std::make_shared<HandCarChallenge>(); });
    // The id's name and the class's name can differ, as here and for FLY_KITE, so look up a
    // pairing in this list rather than deriving it from the name.
    Challenges::registerClass(ChallengeID::PAN_FOR_GOLD,
                              [] { return std::make_shared<PanningGoldChallenge>(); });
    Challenges::registerClass(ChallengeID::PLANT_CORN, [] { return std::make_shared<PlantCornChallenge>(); });
    Challenges::registerClass(ChallengeID::SAW_THE_LOG,
                              [] { return std::make_shared<SawTheLogChallenge>(); });
    Challenges::registerClass(ChallengeID::START_FIRE, [] { return std::make_shared<StartFireChallenge>(); });
    Challenges::registerClass(ChallengeID::FLY_KITE, [] { return std::make_shared<TobrellKiteChallenge>(); });
    // CattleWrangleChallenge also names this id in its own ID constant; the two must stay the
    // same.
    Challenges::registerClass(ChallengeID::CATTLE_WRANGLE,
                              [] { return std::make_shared<CattleWrangleChallenge>(); });
    Challenges::registerClass(ChallengeID::TEA_PARTY, [] { return std::make_shared<TeaPartyChallenge>(); });
    Challenges::registerClass(ChallengeID::TELEGRAPH, [] { return std::make_shared<TelegraphChallenge>(); });
    Challenges::registerClass(ChallengeID::TOMAHAWK_THROW,
                              [] { return std::make_shared<TomahawkThrowChallenge>(); });
    Challenges::registerClass(ChallengeID::HASKWYN, [] { return std::make_shared<HaskwynChallenge>(); });
    Challenges::registerClass(ChallengeID::MAYFLOWER, [] { return std::make_shared<MayflowerChallenge>(); });
    Challenges::registerClass(ChallengeID::PONY_EXPRESS,
                              [] { return std::make_shared<PonyExpressChallenge>(); });
    Challenges::registerClass(ChallengeID::WAR_DRUM, [] { return std::make_shared<WarDrumChallenge>(); });
    Challenges::registerClass(ChallengeID::YANKEE_DOODLE,
                              [] { return std::make_shared<YankeeDoodleChallenge>(); });
}

} // namespace game
