// The table of players: each game's names, "continue" for every game, and the help text.

#include "players/Players.h"
#include "game/screens/challenge/challenges/StartFireChallenge.h"
#include "game/screens/challenge/challenges/WarDrumChallenge.h"
#include "players/PanelPlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using players::Players;

// The order is part of the check, as whole lists are compared. Making a player for each listed
// name keeps the list and the factory in step.
TEST(Players, AGameWithPlayersOffersThemByNameAfterThePanelPlayer) {
    const std::vector<std::string> expected{"continue", "pass", "fail", "fact"};
    EXPECT_EQ(Players::namesOf(game::WarDrumChallenge::ID), expected);
    for (const auto& name : expected)
        EXPECT_TRUE(Players::make(game::WarDrumChallenge::ID, name)) << name;
    const std::vector<std::string> fire{"continue", "pass", "fail", "fact", "still", "slow"};
    EXPECT_EQ(Players::namesOf(game::StartFireChallenge::ID), fire);
}

// The panel player doesn't depend on the game, so even an unknown ID offers it, while "pass" needs
// a game that has players.
TEST(Players, AnUnknownNameOrAGameWithoutPlayersGivesNoneButThePanelPlayer) {
    EXPECT_FALSE(Players::make(game::WarDrumChallenge::ID, "nobody"));
    EXPECT_FALSE(Players::make(game::WarDrumChallenge::ID, ""));
    EXPECT_FALSE(Players::make("noSuchGame", Players::PASS));
    EXPECT_TRUE(Players::make("noSuchGame", players::PanelPlayer::NAME));
    EXPECT_EQ(Players::namesOf("noSuchGame"), std::vector<std::string>{"continue"});
}

TEST(Players, TheHelpNamesEachGameWithItsPlayers) {
    const std::string help = Players::describe();
    EXPECT_NE(help.find("every game: continue"), std::string::npos) << help;
    for (const auto& id : Players::games()) {
        const auto line = help.find("  " + id + ":");
        ASSERT_NE(line, std::string::npos) << id << " in\n" << help;
        // The search is limited to this game's line, or a "pass" listed for another game would
        // satisfy it. On a last line without a break, end is npos and substr stops at the end of
        // the text.
        const auto end = help.find('\n', line);
        for (const auto& name : Players::namesOf(id)) {
            // The help names this player once for every game, not on the single lines.
            if (name == players::PanelPlayer::NAME)
                continue;
            EXPECT_NE(help.substr(line, end - line).find(" " + name + " ("), std::string::npos) << name;
        }
    }
}
