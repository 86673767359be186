/*
 * Keeps a table from game id to named players and answers lookups, listings and help text from it.
 * An entry stores a factory rather than a player, so one make() call yields one new object with
 * its own state, owned by the caller. The table and the panel entry are built on first use and
 * then stay unchanged, which lets the lookups hand out pointers and references into them without
 * copying. The panel entry sits outside the table because it holds for any id, so namesOf(),
 * make() and describe() add it separately.
 */
#include "players/Players.h"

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
#include "game/screens/challenge/challenges/TelegraphChallenge.h"
#include "game/screens/challenge/challenges/TobrellKiteChallenge.h"
#include "game/screens/challenge/challenges/TomahawkThrowChallenge.h"
#include "game/screens/challenge/challenges/WarDrumChallenge.h"
#include "game/screens/challenge/challenges/YankeeDoodleChallenge.h"
#include "game/screens/challenge/challenges/running/HaskwynChallenge.h"
#include "game/screens/challenge/challenges/running/PonyExpressChallenge.h"
#include "players/BlacksmithPlayers.h"
#include "players/BowAndArrowPlayers.h"
#include "players/CattleWranglePlayers.h"
#include "players/GoldenSpikePlayers.h"
#include "players/GrindTheCornPlayers.h"
#include "players/HandCarPlayers.h"
#include "players/HaskwynPlayers.h"
#include "players/MayflowerPlayers.h"
#include "players/PanelPlayer.h"
#include "players/PanningGoldPlayers.h"
#include "players/PlantCornPlayers.h"
#include "players/PonyExpressPlayers.h"
#include "players/SawTheLogPlayers.h"
#include "players/StartFirePlayers.h"
#include "players/TelegraphPlayers.h"
#include "players/TobrellKitePlayers.h"
#include "players/TomahawkThrowPlayers.h"
#include "players/WarDrumPlayers.h"
#include "players/YankeeDoodlePlayers.h"

#include <utility>

namespace players {

namespace {

// A player that does nothing in play: with the panel player it only gets a run to its panels.
class Idle final : public Player {
public:
    // Leaves the pointer as it is, so no press comes from here while the game is in play;
    // Playthrough holds the panel player itself and calls it outside play.
    void play(const Turn&, Pointer&) override {}
};

// The archery game's shots: a list of turns, and then shots without a pull up to the tenth arrow.
std::function<std::unique_ptr<Player>()> archer(std::vector<BowAndArrowPlayer::Shot> shots) {
    // Brings the list to exactly ARROW_COUNT turns: a shorter one is filled up with empty shots, a
    // longer one is cut. The empty list of the fail entry becomes empty shots throughout, while
    // the fact entry's four aims come first and empty shots take the turns after them.
    shots.resize(game::BowAndArrowChallenge::ARROW_COUNT, std::nullopt);
    // The list is captured by value because archer() has returned long before the factory runs.
    // The closure's copy stays unchanged, so a second player starts from the same shots as the
    // first.
    return [=] { return std::make_unique<BowAndArrowPlayer>(shots); };
}

// Binds constructor arguments now and builds the player later. P is named by the caller and Args
// are deduced: maker<StartFirePlayer>(Bowing::Fast) gives a function that returns
// make_unique<StartFirePlayer>(Bowing::Fast) on each call. The arguments are taken and captured by
// value, since the function outlives this call, and must be copyable because std::function copies
// its target. P has to derive publicly from Player for the returned pointer to convert; Player's
// virtual destructor then lets it be deleted through the base.
template <class P, class... Args> std::function<std::unique_ptr<Player>()> maker(Args... args) {
    return [=] { return std::make_unique<P>(args...); };
}

// One game's row in the table. The id is a view that owns nothing, so its characters must live as
// long as the static table does. The order of the entries is the order in which namesOf() and
// describe() list them.
struct GamePlayers {
    std::string_view gameID;
    std::vector<Players::Entry> entries;
};

// Built once, on the first call, as a function-local static: this avoids relying on the order in
// which other source files set up their statics, and C++ makes that first call thread-safe. The
// returned reference stays good afterwards, and entriesOf() relies on this when it returns a
// pointer into a row. Among the short names, Aim means WarDrumPlayer's alone; Throw and Saw stand
// for the Aim of two other classes, and rows for further classes with an Aim spell it out in full.
const std::vector<GamePlayers>& table() {
    using Aim = WarDrumPlayer::Aim;
    using Bowing = StartFirePlayer::Bowing;
    using Grinding = GrindTheCornPlayer::Grinding;
    using Throw = TomahawkThrowPlayer::Aim;
    using B = BowAndArrowPlayer;
    using Saw = SawTheLogPlayer::Aim;
    using Course = MayflowerPlayer::Course;
    using Flying = TobrellKitePlayer::Flying;
    using Tending = PlantCornPlayer::Tending;
    using Answer = BlacksmithPlayer::Answer;
    using Keying = TelegraphPlayer::Keying;
    // Ids must be unique, because a lookup stops at the first row that matches, and so must the
    // names within a row. A name equal to the panel entry's could not be reached, as make() tests
    // that one first. The order of the rows has no effect on games() or describe(), which follow
    // the challenge list; a row whose id is missing from that list is left out of both, though
    // make() still finds it. Two names may share one behaviour: Telegraph's pass and fact entries
    // both key every symbol and differ in their description alone.
    static const std::vector<GamePlayers> games = {
        {game::StartFireChallenge::ID,
         {{Players::PASS, "bows fast until the fire is lit", maker<StartFirePlayer>(Bowing::Fast)},
          {Players::FAIL, "never touches the bow: the time runs out", maker<StartFirePlayer>(Bowing::None)},
          {Players::FACT, "taps the fact icon on the ground", maker<StartFirePlayer>(Bowing::FactIcon)},
          {"still", "holds the bow without moving it", maker<StartFirePlayer>(Bowing::HeldStill)},
          {"slow", "drags the bow too slowly to make heat", maker<StartFirePlayer>(Bowing::Slow)}}},
        {game::MayflowerChallenge::ID,
         {{Players::PASS, "keeps clear of islands and crates and lands with five crew",
           maker<MayflowerPlayer>(Course::KeepClear)},
          {Players::FAIL, "rams the nearest island until the ship sinks",
           maker<MayflowerPlayer>(Course::RamIslands)},
          {Players::FACT, "gathers the crates, the fact crate among them, clear of the islands",
           maker<MayflowerPlayer>(Course::GatherCrates)}}},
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
        {game::GrindTheCornChallenge::ID,
         {{Players::PASS, "swipes the cob bare and rubs the stone: five bowls, then waits for the clock",
           maker<GrindTheCornPlayer>(Grinding::Bowls)},
          {Players::FAIL, "does nothing: no corn cake when the time runs out",
           maker<GrindTheCornPlayer>(Grinding::None)},
          {Players::FACT, "taps the fact icon by the teepees",
           maker<GrindTheCornPlayer>(Grinding::FactIcon)}}},
        {game::PanningGoldChallenge::ID,
         {{Players::PASS, "strokes the pan down and right, taps each nugget as it glints and dips again",
           maker<PanningGoldPlayer>(PanningGoldPlayer::Panning::Gold)},
          {Players::FAIL, "does nothing: no gold when the time runs out",
           maker<PanningGoldPlayer>(PanningGoldPlayer::Panning::None)},
          {Players::FACT, "pans and taps only the fact nugget as it glints",
           maker<PanningGoldPlayer>(PanningGoldPlayer::Panning::FactNugget)},
          {"leftup", "strokes the pan only up and to the left",
           maker<PanningGoldPlayer>(PanningGoldPlayer::Panning::LeftUp)}}},
        {game::GoldenSpikeChallenge::ID,
         {{Players::PASS, "lets go on the first lock of each turn: ten power strikes drive the spike",
           maker<GoldenSpikePlayer>(GoldenSpikePlayer::Release::FirstLock)},
          {Players::FAIL, "lets go as soon as the dot shows outside the lock: every shot misses",
           maker<GoldenSpikePlayer>(GoldenSpikePlayer::Release::OutsideLock)},
          {Players::FACT, "taps the marker on the left train, then lets go on the first lock",
           maker<GoldenSpikePlayer>(GoldenSpikePlayer::Release::FactFirst)},
          {"second", "lets go on the second lock of each turn: power 3, fourteen landings",
           maker<GoldenSpikePlayer>(GoldenSpikePlayer::Release::SecondLock)}}},
        {game::TomahawkThrowChallenge::ID,
         {{Players::PASS, "throws as the dot crosses the crosshair's centre: four hits",
           maker<TomahawkThrowPlayer>(Throw::OnCentre)},
          {Players::FAIL, "throws while the dot is off the centre: four misses, no points",
           maker<TomahawkThrowPlayer>(Throw::OffCentre)},
          {Players::FACT, "taps the fact icon, then throws on the centre",
           maker<TomahawkThrowPlayer>(Throw::FactIcon)}}},
        {game::CattleWrangleChallenge::ID,
         {{Players::PASS, "flicks the settled loop straight up as the cow nears the middle",
           maker<CattleWrangleThrower>(CattleWrangleThrower::Aim::EveryCow)},
          {Players::FAIL, "never throws: all ten cows walk off",
           maker<CattleWrangleThrower>(CattleWrangleThrower::Aim::Never)},
          {Players::FACT, "throws only at a cow that shows the fact's marker",
           maker<CattleWrangleThrower>(CattleWrangleThrower::Aim::MarkedCow)}}},
        {game::BowAndArrowChallenge::ID,
         {{Players::PASS, "hits the log, the hide and the pumpkin twice, then shoots over everything",
           archer({B::AIM_LOG, B::AIM_HIDE, B::AIM_PUMPKIN, B::AIM_PUMPKIN, B::AIM_OVER, B::AIM_OVER,
                   B::AIM_OVER, B::AIM_OVER, B::AIM_OVER, B::AIM_OVER})},
          {Players::FAIL, "never pulls: every arrow drops at the archer's feet, no points", archer({})},
          {Players::FACT, "strikes the fact board, the log, the hide and the board again, then never pulls",
           archer({B::AIM_FACTOID, B::AIM_LOG, B::AIM_HIDE, B::AIM_FACTOID})}}},
        {game::HandCarChallenge::ID,
         {{Players::PASS, "taps the sweet spot of every pass: boosts, the station well under 30 s",
           maker<HandCarPlayer>(HandCarPlayer::Aim::SweetSpot)},
          {Players::FAIL, "pumps until the train shows, then stops: caught by the train",
           maker<HandCarPlayer>(HandCarPlayer::Aim::Caught)},
          {Players::FACT, "taps the fact sign when it shows, else the sweet spot",
           maker<HandCarPlayer>(HandCarPlayer::Aim::Fact)},
          {"yellow", "taps only in the yellow band: no boost",
           maker<HandCarPlayer>(HandCarPlayer::Aim::Yellow)},
          {"red", "taps only in the red band: the car never moves",
           maker<HandCarPlayer>(HandCarPlayer::Aim::Red)},
          {"still", "never taps: the car never moves", maker<HandCarPlayer>(HandCarPlayer::Aim::None)}}},
        {game::SawTheLogChallenge::ID,
         {{Players::PASS, "taps the sweet spot of each pass until seven logs are cut",
           maker<SawTheLogPlayer>(Saw::SweetSpots)},
          {Players::FAIL, "never taps: the time runs out with no log", maker<SawTheLogPlayer>(Saw::None)},
          {Players::FACT, "taps sweet spots until a log with the fact badge is cut",
           maker<SawTheLogPlayer>(Saw::Fact)},
          {"endless", "taps the sweet spot of each pass and never stops",
           maker<SawTheLogPlayer>(Saw::Endless)},
          {"red", "taps only in the red band: every tap a miss", maker<SawTheLogPlayer>(Saw::Red)}}},
        {game::PonyExpressChallenge::ID,
         {{Players::PASS, "jumps every obstacle: the station in under 50 s",
           maker<PonyExpressPlayer>(PonyExpressPlayer::Aim::EveryObstacle)},
          {Players::FAIL, "never jumps: falls at every obstacle, the station after 70 s",
           maker<PonyExpressPlayer>(PonyExpressPlayer::Aim::Never)},
          {Players::FACT, "jumps every obstacle and taps the fact marker",
           maker<PonyExpressPlayer>(PonyExpressPlayer::Aim::FactToo)}}},
        {game::TobrellKiteChallenge::ID,
         {{Players::PASS, "swipes the kite into each bolt", maker<TobrellKitePlayer>(Flying::IntoBolts)},
          {Players::FAIL, "never swipes: the kite sinks, no strike", maker<TobrellKitePlayer>(Flying::Never)},
          {Players::FACT, "taps the fact badge as it crosses", maker<TobrellKitePlayer>(Flying::Badge)}}},
        {game::PlantCornChallenge::ID,
         {{Players::PASS, "tends four plots, harvests every ripe ear, shoos pecking crows and eating gophers",
           maker<PlantCornPlayer>(Tending::Pass)},
          {Players::FAIL, "does nothing: no corn", maker<PlantCornPlayer>(Tending::Nothing)},
          {Players::FACT, "digs the plots one by one and taps the fact that pops out",
           maker<PlantCornPlayer>(Tending::Fact)},
          {"early", "tends as pass does but shoos crows before they land",
           maker<PlantCornPlayer>(Tending::EarlyCrows)}}},
        {game::BlacksmithChallenge::ID,
         {{Players::PASS, "repeats each sequence for ten turns, then taps a wrong item",
           maker<BlacksmithPlayer>(Answer::Repeat)},
          {Players::FAIL, "taps a wrong item in the first turn", maker<BlacksmithPlayer>(Answer::Wrong)},
          {Players::FACT, "presses the fact badge, then taps a wrong item",
           maker<BlacksmithPlayer>(Answer::Fact)}}},
        {game::TelegraphChallenge::ID,
         {{Players::PASS, "presses as each symbol reaches the line and lets go at its end: every letter sent",
           maker<TelegraphPlayer>(Keying::EverySymbol)},
          {Players::FAIL, "never presses: every symbol missed, only the spaces arrive",
           maker<TelegraphPlayer>(Keying::Never)},
          {Players::FACT, "keys every symbol; the fact rides on the third message's R",
           maker<TelegraphPlayer>(Keying::EverySymbol)}}},
    };
    return games;
}

// The entry offered for any game id, even one without a row in the table. Its factory makes an
// Idle because the panels are worked by the PanelPlayer inside Playthrough; what this entry
// supplies is just the part for the time in play.
const Players::Entry& panelEntry() {
    static const Players::Entry entry{PanelPlayer::NAME, "gets through the panels, plays nothing",
                                      maker<Idle>()};
    return entry;
}

} // namespace

// Finds a game's row by comparing the characters of the id, in a linear scan. The result points
// into the static table, so the caller must not free it and may keep it; null means that the id
// has no row.
const std::vector<Players::Entry>* Players::entriesOf(std::string_view gameID) {
    // The loop variable has to be a reference: with a copy, the address returned below would point
    // into an object that is gone once the loop ends.
    for (const auto& g : table())
        if (g.gameID == gameID)
            return &g.entries;
    return nullptr;
}

// Walks the challenge list instead of the table, so the list sets the order and a challenge
// without a row is skipped. Since each id returned has passed entriesOf(), describe() can look it
// up again without a null test.
std::vector<std::string> Players::games() {
    std::vector<std::string> out;
    for (const char* id : game::Challenges::CHALLENGE_LIST)
        if (entriesOf(id))
            out.emplace_back(id);
    return out;
}

// An unknown id does not give an empty list: the result then holds the panel entry's name alone.
// For the corn planting game it is that name followed by pass, fail, fact and early.
std::vector<std::string> Players::namesOf(std::string_view gameID) {
    std::vector<std::string> out{panelEntry().name};
    if (const auto* entries = entriesOf(gameID))
        for (const auto& e : *entries)
            out.push_back(e.name);
    return out;
}

// Matches the name exactly, case included, and runs the factory of the entry it finds. The corn
// planting id with "early" reaches maker<PlantCornPlayer>(Tending::EarlyCrows) and returns a new
// player with that setting.
std::unique_ptr<Player> Players::make(std::string_view gameID, std::string_view name) {
    // Tested before the id is looked at, so this name yields a player for an id that the table
    // does not know as well.
    if (name == panelEntry().name)
        return panelEntry().make();
    if (const auto* entries = entriesOf(gameID))
        for (const auto& e : *entries)
            if (e.name == name)
                return e.make();
    // Reached both for an unknown id and for a known id with an unknown name; a caller that must
    // tell them apart can ask namesOf(). Playthrough accepts the null and then sends no input
    // during play.
    return nullptr;
}

// Puts the panel entry on a line of its own, then writes one line per game with its entries side
// by side, in the form "  id: pass (about), fail (about)". Every line, the last included, ends
// with a newline.
std::string Players::describe() {
    std::string out = "  every game: " + panelEntry().name + " (" + panelEntry().about + ")\n";
    for (const auto& id : games()) {
        out += "  " + id + ":";
        // Starts as a space after the colon and turns into a comma and space once an entry has
        // been written, so no comma leads or trails. The separator is a plain C string; the sums
        // below work because e.name is a std::string.
        const char* sep = " ";
        // Dereferenced without a test because games() returns just the ids for which entriesOf()
        // is not null. Feeding this loop from another list of ids would need a check here.
        for (const auto& e : *entriesOf(id)) {
            out += sep + e.name + " (" + e.about + ")";
            sep = ", ";
        }
        out += "\n";
    }
    return out;
}

} // namespace players
