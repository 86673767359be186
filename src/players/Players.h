#pragma once

#include "players/Player.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace players {

// The scripted players of the mini-games, by game id and name: "pass" plays well and passes (or,
// for a game that always passes, scores well), "fail" fails or scores nothing, "fact" finds the fact,
// and whatever else a game's tests play. "continue" is every game's: it only gets a run through its
// panels. Each game's players are added here as the game is written.
class Players {
public:
    static constexpr const char* PASS = "pass";
    static constexpr const char* FAIL = "fail";
    static constexpr const char* FACT = "fact";

    struct Entry {
        std::string name;
        std::string about;
        std::function<std::unique_ptr<Player>()> make;
    };

    // The games that have players of their own, in the order of the challenge list.
    static std::vector<std::string> games();
    // The names a game's players go by, "continue" first.
    static std::vector<std::string> namesOf(std::string_view gameID);
    // The game's player of that name, or null when it has none.
    static std::unique_ptr<Player> make(std::string_view gameID, std::string_view name);
    // One line per game and player, for the program's help.
    static std::string describe();

private:
    static const std::vector<Entry>* entriesOf(std::string_view gameID);
};

} // namespace players
