#include "players/Players.h"

#include "game/screens/challenge/challenges/Challenges.h"
#include "game/screens/challenge/challenges/StartFireChallenge.h"
#include "game/screens/challenge/challenges/WarDrumChallenge.h"
#include "game/screens/challenge/challenges/YankeeDoodleChallenge.h"
#include "game/screens/challenge/challenges/running/HaskwynChallenge.h"
#include "players/HaskwynPlayers.h"
#include "players/PanelPlayer.h"
#include "players/StartFirePlayers.h"
#include "players/WarDrumPlayers.h"
#include "players/YankeeDoodlePlayers.h"

#include <utility>

namespace players {

namespace {

// A player that does nothing in play: with the panel player it only gets a run to its panels.
class Idle final : public Player {
public:
    void play(const Turn&, Pointer&) override {}
};

template <class P, class... Args> std::function<std::unique_ptr<Player>()> maker(Args... args) {
    return [=] { return std::make_unique<P>(args...); };
}

struct GamePlayers {
    std::string_view gameID;
    std::vector<Players::Entry> entries;
};

const std::vector<GamePlayers>& table() {
    using Aim = WarDrumPlayer::Aim;
    using Bowing = StartFirePlayer::Bowing;
    static const std::vector<GamePlayers> games = {
        {game::StartFireChallenge::ID,
         {{Players::PASS, "bows fast until the fire is lit", maker<StartFirePlayer>(Bowing::Fast)},
          {Players::FAIL, "never touches the bow: the time runs out", maker<StartFirePlayer>(Bowing::None)},
          {Players::FACT, "taps the fact icon on the ground", maker<StartFirePlayer>(Bowing::FactIcon)},
          {"still", "holds the bow without moving it", maker<StartFirePlayer>(Bowing::HeldStill)},
          {"slow", "drags the bow too slowly to make heat", maker<StartFirePlayer>(Bowing::Slow)}}},
        {game::WarDrumChallenge::ID,
         {{Players::PASS, "taps every dot in its hit ring", maker<WarDrumPlayer>(Aim::EveryDot)},
          {Players::FAIL, "never taps: no points", maker<WarDrumPlayer>(Aim::NoDot)},
          {Players::FACT, "taps only the dot that carries the fact", maker<WarDrumPlayer>(Aim::FactDot)}}},
        {game::YankeeDoodleChallenge::ID,
         {{Players::PASS, "taps every marker on its hit zone",
           maker<YankeeDoodlePlayer>(YankeeDoodlePlayer::Aim::EveryMarker)},
          {Players::FAIL, "never taps: no points",
           maker<YankeeDoodlePlayer>(YankeeDoodlePlayer::Aim::NoMarker)},
          {Players::FACT, "taps only the marker that carries the fact",
           maker<YankeeDoodlePlayer>(YankeeDoodlePlayer::Aim::FactMarker)}}},
        {game::HaskwynChallenge::ID,
         {{Players::PASS, "jumps every obstacle and every bell it safely can",
           maker<HaskwynPlayer>(HaskwynPlayer::Aim::EveryBell)},
          {Players::FAIL, "never jumps: the first obstacle ends the ride with no bells",
           maker<HaskwynPlayer>(HaskwynPlayer::Aim::Never)},
          {Players::FACT, "jumps the obstacles and the bell that shows the fact's mark",
           maker<HaskwynPlayer>(HaskwynPlayer::Aim::FactBell)},
          {"obstacles", "jumps the obstacles alone", maker<HaskwynPlayer>(HaskwynPlayer::Aim::NoBell)}}},
    };
    return games;
}

const Players::Entry& panelEntry() {
    static const Players::Entry entry{PanelPlayer::NAME, "gets through the panels, plays nothing",
                                      maker<Idle>()};
    return entry;
}

} // namespace

const std::vector<Players::Entry>* Players::entriesOf(std::string_view gameID) {
    for (const auto& g : table())
        if (g.gameID == gameID)
            return &g.entries;
    return nullptr;
}

std::vector<std::string> Players::games() {
    std::vector<std::string> out;
    for (const char* id : game::Challenges::CHALLENGE_LIST)
        if (entriesOf(id))
            out.emplace_back(id);
    return out;
}

std::vector<std::string> Players::namesOf(std::string_view gameID) {
    std::vector<std::string> out{panelEntry().name};
    if (const auto* entries = entriesOf(gameID))
        for (const auto& e : *entries)
            out.push_back(e.name);
    return out;
}

std::unique_ptr<Player> Players::make(std::string_view gameID, std::string_view name) {
    if (name == panelEntry().name)
        return panelEntry().make();
    if (const auto* entries = entriesOf(gameID))
        for (const auto& e : *entries)
            if (e.name == name)
                return e.make();
    return nullptr;
}

std::string Players::describe() {
    std::string out = "  every game: " + panelEntry().name + " (" + panelEntry().about + ")\n";
    for (const auto& id : games()) {
        out += "  " + id + ":";
        const char* sep = " ";
        for (const auto& e : *entriesOf(id)) {
            out += sep + e.name + " (" + e.about + ")";
            sep = ", ";
        }
        out += "\n";
    }
    return out;
}

} // namespace players
