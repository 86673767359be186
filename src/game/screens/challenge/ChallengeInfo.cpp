/*
 * Stores one challenge's record and looks up its goals by id.
 */
#include "game/screens/challenge/ChallengeInfo.h"

#include <utility>

namespace game {

ChallengeInfo::ChallengeInfo(std::string id, std::string headline, std::string instructions,
                             ChallengeFact fact, std::vector<ChallengeAchievement> achievements)
    : _id(std::move(id)), _headline(std::move(headline)), _instructions(std::move(instructions)),
      _fact(std::move(fact)), _achievements(std::move(achievements)) {
    // Copies from the member, since the parameter `id` has already been moved from.
    _fact.id = _id;
}

// The result points into this record's own list, so the record owns it.
const ChallengeAchievement* ChallengeInfo::getAchievementBy(std::string_view achievementID) const {
    for (const ChallengeAchievement& goal : _achievements)
        if (goal.id == achievementID)
            return &goal;
    return nullptr;
}

} // namespace game
