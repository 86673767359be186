#include "game/screens/challenge/challenges/ChallengeClasses.h"

#include "game/screens/challenge/challenges/Challenges.h"

namespace game {

void registerChallengeClasses() {
    // One line per mini-game class: Challenges::registerClass(ChallengeID::X, [] { return
    // std::make_shared<X>(); });
}

} // namespace game
