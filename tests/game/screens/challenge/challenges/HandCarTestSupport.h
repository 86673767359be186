#pragma once

// The hand-car race under test, on the generated placeholder art, through the real host and its
// overlays (the players library's players play it), with a way into the game's private state.

#include "support/GameFixture.h"

#include "framework/app/App.h"

#include "framework/media/AudioSWF.h"
#include "game/audio/AmbientSound.h"
#include "game/screens/challenge/ChallengeState.h"
#include "game/screens/challenge/Voriri.h"
#include "game/screens/challenge/challenges/HandCarChallenge.h"
#include "game/screens/challenge/challenges/handCar/HandCarMeter.h"
#include "game/screens/challenge/challenges/handCar/HandCarScene.h"
#include "game/screens/challenge/challenges/ui/ChallengeStopwatch.h"
#include "platform/display/MovieClip.h"
#include "players/HandCarPlayers.h"

namespace game {

// The game's inner state, for tests only.
struct HandCarChallengeProbe {
    using Game = HandCarChallenge;
    static Game::Phase phase(const Game& g) { return g._phase; }
    static double speed(const Game& g) { return g._speed; }
    static double distance(const Game& g) { return g._distance; }
    static double trainDistance(const Game& g) { return g._trainDistance; }
    static bool timerStarted(const Game& g) { return g._timerStarted; }
    static ChallengeStopwatch& stopwatch(const Game& g) { return *g._stopwatch; }
    static HandCar& car(const Game& g) { return *g._car; }
    static HandCarMeter& meter(const Game& g) { return *g._meter; }
    static HandCarFactoid& factoid(const Game& g) { return *g._factoid; }
    static AmbientSound* trainLoop(const Game& g) { return g._trainLoop.get(); }
};

} // namespace game

namespace handcar_test {

using game::ChallengeState;
using game::HandCarChallenge;
using game::Voriri;
using Probe = game::HandCarChallengeProbe;

class HandCarTest : public game_test::GameFixture<HandCarChallenge> {
protected:
    static bool holds(const char* goal) { return framework::App::user()->hasAchievement(goal); }
    // Plays `name` until the state leaves "playing" or `frames` have run; the frames it took.
    int playWhilePlaying(players::Player& p, int frames) {
        int n = 0;
        while (Voriri::state() == ChallengeState::PLAYING && n < frames) {
            playFrame(p);
            ++n;
        }
        return n;
    }
};

} // namespace handcar_test
