#pragma once

#include "game/screens/challenge/ChallengeAchievement.h"
#include "game/screens/challenge/ChallengeFact.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

// One challenge's record: id, title, how to play, its fact and its goals. The record is fixed once
// built, apart from the count of runs played while the game runs.
class ChallengeInfo {
public:
    // The fact takes the challenge's id whatever id it was built with, so that a fact is always found
    // under its challenge.
    ChallengeInfo(std::string id, std::string headline, std::string instructions, ChallengeFact fact,
                  std::vector<ChallengeAchievement> achievements);

    const std::string& id() const { return _id; }
    // The challenge's title.
    const std::string& headline() const { return _headline; }
    // How to play, as the goals overlay shows it.
    const std::string& instructions() const { return _instructions; }
    const ChallengeFact& fact() const { return _fact; }
    // The goals in the order given; the list never changes length.
    const std::vector<ChallengeAchievement>& achievements() const { return _achievements; }

    // The first goal with that id, or none.
    const ChallengeAchievement* getAchievementBy(std::string_view achievementID) const;

    // Runs of this challenge that stored a result since the process started; never saved.
    int playCount() const { return _playCount; }
    void addPlay() { ++_playCount; }

private:
    std::string _id;
    std::string _headline;
    std::string _instructions;
    ChallengeFact _fact;
    std::vector<ChallengeAchievement> _achievements;
    int _playCount = 0;
};

} // namespace game
