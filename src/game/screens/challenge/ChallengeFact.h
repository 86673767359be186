#pragma once

#include <string>

namespace game {

// A challenge's did-you-know fact.
struct ChallengeFact {
    // The challenge's own id once the fact belongs to a record: the player's progress stores facts
    // under challenge ids.
    std::string id;
    // The text of the fact card.
    std::string description;
};

} // namespace game
