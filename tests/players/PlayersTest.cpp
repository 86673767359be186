// The table of players: each game's names, "continue" for every game, and the help text.

#include "players/Players.h"
#include "game/screens/challenge/challenges/BlacksmithChallenge.h"
#include "game/screens/challenge/challenges/BowAndArrowChallenge.h"
#include "game/screens/challenge/challenges/GrindTheCornChallenge.h"
#include "game/screens/challenge/challenges/PlantCornChallenge.h"
#include "game/screens/challenge/challenges/StartFireChallenge.h"
#include "game/screens/challenge/challenges/TobrellKiteChallenge.h"
#include "game/screens/challenge/challenges/TomahawkThrowChallenge.h"
#include "game/screens/challenge/challenges/WarDrumChallenge.h"
#include "players/PanelPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using players::Players;

TEST(Players, AGameWithPlayersOffersThemByNameAfterThePanelPlayer) {
    const std::vector<std::string> expected{"continue", "pass", "fail", "fact"};
    EXPECT_EQ(Players::namesOf(game::WarDrumChallenge::ID), expected);
    for (const auto& name : expected)
        EXPECT_TRUE(Players::make(game::WarDrumChallenge::ID, name)) << name;
    const std::vector<std::string> fire{"continue", "pass", "fail", "fact", "still", "slow"};
    EXPECT_EQ(Players::namesOf(game::StartFireChallenge::ID), fire);
    const std::vector<std::pair<const char*, std::vector<std::string>>> later = {
        {game::TobrellKiteChallenge::ID, {"continue", "pass", "fail", "fact"}},
        {game::PlantCornChallenge::ID, {"continue", "pass", "fail", "fact", "early"}},
        {game::BlacksmithChallenge::ID, {"continue", "pass", "fail", "fact"}},
    };
    for (const auto& [id, names] : later) {
        EXPECT_EQ(Players::namesOf(id), names) << id;
        for (const auto& name : names)
            EXPECT_TRUE(Players::make(id, name)) << id << " " << name;
    }
}

TEST(Players, EveryFirstEraGamePassesFailsAndFindsItsFact) {
    for (const char* id :
         {game::StartFireChallenge::ID, game::WarDrumChallenge::ID, game::GrindTheCornChallenge::ID,
          game::TomahawkThrowChallenge::ID, game::BowAndArrowChallenge::ID}) {
        const auto names = Players::namesOf(id);
        for (const char* name : {Players::PASS, Players::FAIL, Players::FACT}) {
            EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << id << " " << name;
            EXPECT_TRUE(Players::make(id, name)) << id << " " << name;
        }
    }
}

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
        const auto end = help.find('\n', line);
        for (const auto& name : Players::namesOf(id)) {
            if (name == players::PanelPlayer::NAME)
                continue;
            EXPECT_NE(help.substr(line, end - line).find(" " + name + " ("), std::string::npos) << name;
        }
    }
}
