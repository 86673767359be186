/*
 * Gives the spike game's tests a view of its inner state and a fixture that runs it in the
 * challenge host. The probe hands out the target, meter, stopwatch and hammers as const
 * references, so tests can look at them but must act through the pointer and the host.
 */
#pragma once

// The spike game under test: a way into the game's inner state, and the host fixture.

#include "support/GameFixture.h"

#include "framework/app/App.h"
#include "game/screens/challenge/ChallengeState.h"
#include "game/screens/challenge/Voriri.h"
#include "game/screens/challenge/challenges/GoldenSpikeChallenge.h"
#include "game/screens/challenge/challenges/goldenSpike/GoldenSpikePowerMeter.h"
#include "game/screens/challenge/challenges/goldenSpike/GoldenSpikeTarget.h"
#include "game/screens/challenge/challenges/goldenSpike/HammerSwinger.h"
#include "game/screens/challenge/challenges/ui/ChallengeStopwatch.h"
#include "game/user/User.h"
#include "platform/display/MovieClip.h"
#include "players/GoldenSpikePlayers.h"

#include <memory>
#include <string>

namespace game {

// These follow the game's pointers unchecked, so the game must have been built.
struct GoldenSpikeChallengeProbe {
    using Game = GoldenSpikeChallenge;
    static int spikeDepth(const Game& g) { return g._spikeDepth; }
    static int lastSpikePoint(const Game& g) { return g._lastSpikePoint; }
    static const GoldenSpikeTarget& target(const Game& g) { return *g._target; }
    static const GoldenSpikePowerMeter& meter(const Game& g) { return *g._meter; }
    static const ChallengeStopwatch& stopwatch(const Game& g) { return *g._stopwatch; }
    static const HammerSwinger& hank(const Game& g) { return *g._hank; }
    static const HammerSwinger& pym(const Game& g) { return *g._pym; }
    // Hands out the shared pointer itself; a test that copies it keeps the button alive on its
    // own.
    static const std::shared_ptr<platform::MovieClip>& button(const Game& g) { return g._meter->button; }
};

} // namespace game

namespace spike_test {

using Probe = game::GoldenSpikeChallengeProbe;
using game::GoldenSpikeChallenge;

// The button's place is its own origin on the stage, not the middle of its bounds, so a press
// there relies on art drawn around that origin.
class GoldenSpikeTest : public game_test::GameFixture<GoldenSpikeChallenge> {
protected:
    using Game = GoldenSpikeChallenge;

    Game& g() { return current(); }
    bool holds(const char* goal) const { return framework::App::user()->hasAchievement(goal); }
    // Reads the run's shared state and not the game object, so it can be asked even when no game
    // is running.
    bool isPlaying() const { return game::Voriri::state() == game::ChallengeState::PLAYING; }
    // Where the power button stands on the stage.
    platform::Point buttonAt() { return Probe::button(g())->localToGlobal({0, 0}); }
};

} // namespace spike_test
