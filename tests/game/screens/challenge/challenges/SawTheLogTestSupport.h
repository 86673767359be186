/*
 * Reaches the game's private members through static accessors and lets tests fire a tap or a tick
 * outside the frame loop. SawTheLogTest drives the same game through the host, frame by frame, and
 * PlayWatch counts how often a sound was started. Values set through the probe go straight into
 * the fields, so no rule of the game is applied to them until a later tap or tick.
 */
#pragma once

// The log-sawing game under test, on the generated placeholder art, through the real host and its
// overlays (the players library's players play it), with a way into the game's private state.

#include "support/GameFixture.h"
#include "support/SwappedAppFolder.h"

#include "framework/display/TextureClip.h"
#include "framework/media/AudioSWF.h"
#include "framework/media/BasicSound.h"
#include "game/audio/AmbientSound.h"
#include "game/screens/challenge/ChallengeState.h"
#include "game/screens/challenge/Voriri.h"
#include "game/screens/challenge/challenges/SawTheLogChallenge.h"
#include "game/screens/challenge/challenges/character/SawGuy.h"
#include "game/screens/challenge/challenges/fx/ParticleEmitter.h"
#include "game/screens/challenge/challenges/sawTheLog/SawMeter.h"
#include "game/screens/challenge/challenges/sawTheLog/SawSuperMeter.h"
#include "game/screens/challenge/challenges/ui/ChallengeTimer.h"
#include "platform/device/CallRecord.h"
#include "platform/display/MovieClip.h"
#include "platform/events/MouseEvent.h"
#include "platform/media/SoundChannel.h"
#include "players/SawTheLogPlayers.h"

#include <memory>
#include <set>
#include <string>

namespace game {

// The game's inner state, for tests only.
struct SawTheLogChallengeProbe {
    using Game = SawTheLogChallenge;
    static Game::Phase phase(const Game& g) { return g._phase; }
    static double speed(const Game& g) { return g._speed; }
    static void setSpeed(Game& g, double v) { g._speed = v; }
    static int cut(const Game& g) { return g._cut; }
    static void setCut(Game& g, int v) { g._cut = v; }
    static int totalCut(const Game& g) { return g._totalCut; }
    static int logsCut(const Game& g) { return g._logsCut; }
    static int superCuts(const Game& g) { return g._superSawCount; }
    static int streak(const Game& g) { return g._ssCount; }
    static bool sawing(const Game& g) { return g._sawing; }
    static void setSawing(Game& g, bool v) { g._sawing = v; }
    static double tapTimer(const Game& g) { return g._tapTimer; }
    static bool meterEnabled(const Game& g) { return g._meterEnabled; }
    static void enableMeter(Game& g) { g._meterEnabled = true; }
    static double angle(const Game& g) { return g._angle; }
    // A const game still hands out a mutable meter, because const does not reach through the
    // pointer member; the tests rely on this to set the needle and its speed.
    static SawMeter& meter(const Game& g) { return *g._meter; }
    static SawSuperMeter& superMeter(const Game& g) { return *g._superMeter; }
    static platform::MovieClip& saw(const Game& g) { return *g._saw; }
    static platform::Point sawCenter(const Game& g) { return g._sawCenter; }
    static const std::shared_ptr<platform::MovieClip>& currentLog(const Game& g) { return g._currentLog; }
    static const std::shared_ptr<platform::MovieClip>& log(const Game& g, int i) {
        return g._logs[static_cast<std::size_t>(i)];
    }
    static bool badgeShown(const Game& g, int i) { return log(g, i)->getChildByName("factoid")->visible(); }
    static platform::MovieClip& errorFlash(const Game& g) { return *g._errorFlash; }
    static framework::TextureClip& superSaw(const Game& g) { return *g._superSaw; }
    static ParticleEmitter& chips(const Game& g) { return *g._woodParticles; }
    static ChallengeTimer& timer(const Game& g) { return *g._gameTimer; }
    static SawGuy& leftGuy(const Game& g) { return *g._leftGuy; }
    // Null when the game holds no such sound, so callers check before use.
    static AmbientSound* theme(const Game& g) { return g._sfxTheme.get(); }
    static AmbientSound* ambience(const Game& g) { return g.ambience.get(); }
    static framework::BasicSound& missSound(const Game& g) { return *g._missSound; }
    static framework::BasicSound& superCutSound(const Game& g) { return *g._superCutSound; }
    // n counts from 1: streak 1 reads element 0, and 0 would wrap to a huge index.
    static framework::BasicSound& streakSound(const Game& g, int n) {
        return *g._streakSounds[static_cast<std::size_t>(n - 1)];
    }
    // Calls the handler directly, past the event dispatch, so listeners added to the game do not
    // hear this tap. It counts only while the meter is enabled.
    static void tap(Game& g) {
        platform::MouseEvent event(platform::MouseEvent::MOUSE_DOWN);
        g.onTap(event);
    }
    // Puts the needle at `x` and taps, with the meter enabled.
    static void tapAt(Game& g, double x) {
        // The tap reads its zone from where the needle stands, so the needle is placed first. A
        // counted tap then disables the meter again.
        g._meter->needle->setX(x);
        g._meterEnabled = true;
        tap(g);
    }
    static void playTick(Game& g, double dt) { g.playTick(dt); }
};

} // namespace game

namespace saw_test {

using game::ChallengeState;
using game::SawTheLogChallenge;
using game::Voriri;
using Probe = game::SawTheLogChallengeProbe;
// One frame in seconds, at 60 frames a second.
constexpr double DT = 1.0 / 60;

// Counts the plays of a sound by the channels it was given.
class PlayWatch {
public:
    explicit PlayWatch(framework::BasicSound& sound) : _sound(sound) {}
    // Only the latest channel is seen, so two plays between looks count as one, and a channel left
    // from before the first look counts as well.
    void look() {
        if (_sound.channel())
            _channels.insert(_sound.channel());
    }
    std::size_t plays() const { return _channels.size(); }

private:
    framework::BasicSound& _sound;
    // Holding the channels keeps them alive, so a new channel cannot take a freed one's address
    // and pass for one already counted.
    std::set<std::shared_ptr<platform::SoundChannel>> _channels;
};

class SawTheLogTest : public game_test::GameFixture<SawTheLogChallenge> {
protected:
    // Through the host into play, then on until the intro pan has ended; the frames it took.
    int playPastPan() {
        playGame();
        int frames = 0;
        // running() is asked first, so the phase is not read without a game. A result of 400 means
        // the pan did not end in time.
        while (running() && Probe::phase(current()) == SawTheLogChallenge::Phase::Panning && frames < 400) {
            driver.step();
            ++frames;
        }
        return frames;
    }
    static bool holds(const char* goal) { return framework::App::user()->hasAchievement(goal); }
    // A running total, to be compared with an earlier reading.
    static std::size_t vibrations() { return platform::CallRecord::count("vibration", "vibrate"); }
};

} // namespace saw_test
