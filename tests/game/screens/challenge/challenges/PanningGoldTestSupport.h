/*
 * Gives the gold panning tests a fixture that hosts the game and a probe that reads and drives its
 * private state. The fixture seeds the random numbers in SetUp, a test then starts play, and the
 * probe's functions take the running game as their argument. The probe keeps no state of its own,
 * so what it returns is the game's state at that moment. The scripted players come in through the
 * included players header.
 */
#pragma once

// The gold panning game under test: the host fixture and a way into the game's private state.

#include "support/GameFixture.h"

#include "framework/display/BitmapShape.h"
#include "framework/media/AudioSWF.h"
#include "game/audio/AmbientSound.h"
#include "game/screens/challenge/challenges/PanningGoldChallenge.h"
#include "game/screens/challenge/challenges/panningGold/GoldNugget.h"
#include "game/screens/challenge/challenges/panningGold/PanDunk.h"
#include "game/screens/challenge/challenges/panningGold/PanningGoldMeter.h"
#include "game/user/User.h"
#include "platform/core/Random.h"
#include "platform/display/MovieClip.h"
#include "players/PanningGoldPlayers.h"

namespace game {

// Lives in namespace game and reaches private members, so PanningGoldChallenge has to grant it
// access under this exact name. Renaming either a member or the probe means changing both sides.
struct PanningGoldChallengeProbe {
    using Game = PanningGoldChallenge;
    static double pannedCount(const Game& g) { return g._pannedCount; }
    static bool panning(const Game& g) { return g._panning; }
    static int ounces(const Game& g) { return g._totalOuncesCollected; }
    static int buildCount(const Game& g) { return g._buildCount; }
    static std::size_t currentPan(const Game& g) { return g._currentPan; }
    // Returns a reference to the game's own list, not a copy, so what a test sees through it
    // changes when the game deals a new set.
    static const std::vector<std::shared_ptr<PanDunk>>& panDunks(const Game& g) { return g._panDunks; }
    static const std::vector<std::shared_ptr<GoldNugget>>& nuggets(const Game& g) { return g._nuggets; }
    static const std::shared_ptr<GoldNugget>& factoid(const Game& g) { return g._factoid; }
    static bool factInPan(const Game& g) { return g._factInPan; }
    static PanningGoldMeter& meter(const Game& g) { return *g._meter; }
    static const std::shared_ptr<platform::MovieClip>& scene(const Game& g) { return g._scene; }
    static const std::shared_ptr<platform::MovieClip>& pan(const Game& g) { return g._pan; }
    // The raw pointer stays owned by the game and can be null, so tests check it before they use
    // the sound.
    static AmbientSound* panLoop(const Game& g) { return g._panLoop.get(); }
    // Calls the game's dip handler directly with a CHANGE event, so a test can dip without moving
    // the pan.
    static void dip(Game& g) {
        platform::Event e(platform::Event::CHANGE);
        g.onDip(e);
    }
    static void setPannedCount(Game& g, double count) { g._pannedCount = count; }
};

} // namespace game

namespace gold_test {

using game::PanningGoldChallenge;
using Probe = game::PanningGoldChallengeProbe;
using Panning = players::PanningGoldPlayer::Panning;

// Long enough for the clock, every bonus and the close.
constexpr int WHOLE_RUN_FRAMES = 60 * 200;

class PanningGoldTest : public game_test::GameFixture<PanningGoldChallenge> {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Reseeding before each test keeps a test's random draws from depending on the tests that
        // ran before it.
        platform::Random::seed(platform::Random::DEFAULT_SEED);
    }
    PanningGoldChallenge& gold() { return current(); }
    game::User& user() { return *framework::App::user(); }
    platform::Value record() { return user().loadChallengeData(PanningGoldChallenge::ID); }
};

} // namespace gold_test
