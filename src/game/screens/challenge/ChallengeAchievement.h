#pragma once

#include <string>

namespace game {

// One goal of a challenge, shown as a star.
struct ChallengeAchievement {
    // Unique over all challenges; stored in the player's progress once earned.
    std::string id;
    // The goal as the player reads it, in its notice and in the goals overlay.
    std::string description;
};

} // namespace game
