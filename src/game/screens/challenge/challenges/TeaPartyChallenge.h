#pragma once

#include "game/screens/challenge/AbstractChallenge.h"
#include "game/screens/challenge/ChallengeID.h"
#include "platform/display/Point.h"

#include <deque>
#include <memory>
#include <vector>

namespace platform {
class ArtContract;
class MouseEvent;
} // namespace platform
namespace framework {
class BasicSound;
}

namespace game {

class ChallengeScoreboard;
class ChallengeTimer;
class RedCoat;
class TeaCrate;
class TeaCrateEvent;
class TeaPartySplash;
class TeaPartyWater;

// The revolution era's crate-flinging game. On the deck of a ship in a rocking harbour, crates of tea
// (and now and then of wheat) slide in along two deck tracks; the player drags one and flings it
// upwards. A crate flung high enough goes overboard into one of three water lanes, the farther the
// higher it flew, and each tea crate landing there counts one. A crate that falls onto the Redcoats'
// rowing boat capsizes it: the boat's cargo counts too, and the clock gets 5 s back. The run ends
// 1.5 s after the time is up, with the count of crates and neither a pass nor a fail.
class TeaPartyChallenge final : public AbstractChallenge {
public:
    // A run: Opening (built) → Playing (from the start of the clock: crates offered, grabs taken) →
    // TimesUp (the clock ran out: no new crates and no grabs, a crate in hand may still be thrown and
    // landings still count) → WAIT_TIME of ticks later the result is stored and the game closes:
    // Closed (rocking and flights go on until the host leaves). Disposal may come in any phase.
    enum class Phase { Opening, Playing, TimesUp, Closed };

    static constexpr const char* ID = ChallengeID::TEA_PARTY;
    static constexpr const char* NAME = "TeaPartyChallenge";
    static constexpr const char* GOAL_10 = "tpc_g1";
    static constexpr const char* GOAL_20 = "tpc_g2";
    static constexpr const char* GOAL_CAPSIZE = "tpc_g3";
    static constexpr int GOAL_10_CRATES = 10;
    static constexpr int GOAL_20_CRATES = 20;
    static constexpr const char* RESULT_UNIT = "CRATES";

    static constexpr int TIME_LIMIT = 30;
    static constexpr int NUM_CRATES = 10;
    // Draws above this make a tea crate: 85 % tea.
    static constexpr double WHEAT_SHARE = 0.15;
    // One crate offered per second; the first once the playing ticks have used up 1/60 s.
    static constexpr double DROP_INTERVAL = 1;
    static constexpr double FIRST_DROP = 1.0 / 60;
    // Between time up and the result, seconds.
    static constexpr double WAIT_TIME = 1.5;
    static constexpr int CAPSIZE_TIME_BONUS = 5;

    // The rocking: degrees and px of the harbour's swing, its phase step per 1/60 s, and the share of
    // it that the city, the docks and the water take (near things swing more).
    static constexpr double ROCK_ROTATION = 5;
    static constexpr double ROCK_Y = 30;
    static constexpr double ROCK_STEP = 0.025;
    static constexpr double CITY_SWAY = 0.4;
    static constexpr double DOCKS_SWAY = 0.8;
    static constexpr double WATER_SWAY = 1.2;
    // The deck's pull on a resting crate per degree of the harbour's tilt.
    static constexpr double DECK_SLOPE = -0.06;

    // A held crate covers this share of the way to the pointer per 1/60 s.
    static constexpr double DRAG_EASING = 0.3;
    // The release clamp, px per 1/60 s: upwards at most, sideways either way; downwards is free.
    static constexpr double MAX_THROW_UP = -30;
    static constexpr double MAX_THROW_SIDE = 15;
    // A release faster upwards than this sounds a throw.
    static constexpr double THROW_SOUND_SPEED = -3;
    // A grabbed crate goes to this child index of the scene: above the deck, below the foreground.
    static constexpr int HELD_INDEX = 2;

    // Lanes by the flight's peak (scene y; smaller is higher): below these, farther out.
    static constexpr double FRONT_LANE_PEAK = 110;
    static constexpr double MIDDLE_LANE_PEAK = 0;
    // A crate in a lane lands this far below its strip; a splash plays this far down in the strip.
    static constexpr double LANDING_DEPTH = 50;
    // A crate beyond these is gone: past a screen edge by SIDE_MARGIN, or below FALL_LIMIT.
    static constexpr double SIDE_MARGIN = 200;
    static constexpr double FALL_LIMIT = 1500;
    // A falling crate hits the boat within this many stage px below its origin.
    static constexpr double HIT_RADIUS = 200;

    static const platform::ArtContract& artContract();
    const platform::ArtContract& contract() const override { return artContract(); }

    TeaPartyChallenge();
    ~TeaPartyChallenge() override;

    void init() override;
    void startChallenge() override;
    void setPaused(bool paused) override;
    void close() override;
    void dispose() override;

protected:
    void build() override;
    void update(double deltaTime) override;
    void onTimerComplete(platform::Event& event) override;

private:
    friend struct TeaPartyChallengeProbe;

    void buildScene(platform::MovieClip& lib);
    void layout();
    void rock(double k);
    void anchorContainers();
    void tickCrate(TeaCrate& crate, double k, double deltaTime);
    void dragStep(TeaCrate& crate, double k);
    void offerCrate();
    bool boatTest(TeaCrate& crate);
    void land(TeaCrate& crate);
    void splashAt(const TeaCrate& crate);
    void testCountGoals();
    void removeCrate(TeaCrate& crate);
    void listenForGrab(TeaCrate& crate, bool listen);
    void letGoWithoutThrow();
    void stopListening();

    void onGrab(platform::MouseEvent& event);
    void onRelease(platform::MouseEvent& event);
    void onThrownOver(TeaCrateEvent& event);
    void onBoatGone(platform::Event& event);

    Phase _phase = Phase::Opening;
    int _cratesThrownOver = 0;
    double _dropInterval = FIRST_DROP;
    double _waitTimer = WAIT_TIME;
    double _angle = 0;
    // Velocity of the crate in hand, px per 1/60 s, and its position at the last tick; both kept
    // from one drag to the next.
    platform::Point _dragSpeed;
    platform::Point _lastCratePoint;

    std::vector<std::shared_ptr<TeaCrate>> _allCrates;
    std::deque<std::shared_ptr<TeaCrate>> _cratePool;
    std::vector<std::shared_ptr<TeaCrate>> _activeCrates;

    std::shared_ptr<platform::MovieClip> _scene;
    std::shared_ptr<platform::MovieClip> _boat;
    std::shared_ptr<platform::MovieClip> _backdrop;
    std::shared_ptr<platform::MovieClip> _city;
    std::shared_ptr<platform::MovieClip> _docks;
    std::shared_ptr<platform::MovieClip> _frontTrack;
    std::shared_ptr<platform::MovieClip> _backTrack;
    std::shared_ptr<platform::MovieClip> _cratesLeft;
    std::shared_ptr<platform::MovieClip> _cratesRight;
    std::unique_ptr<TeaPartyWater> _water;
    std::unique_ptr<TeaPartySplash> _splash;
    std::shared_ptr<RedCoat> _redCoat;
    std::shared_ptr<ChallengeTimer> _challengeTimer;
    std::shared_ptr<ChallengeScoreboard> _score;

    std::shared_ptr<framework::BasicSound> _slideAudio;
    std::shared_ptr<framework::BasicSound> _pickUpAudio;
    std::shared_ptr<framework::BasicSound> _throwAudio;
    std::shared_ptr<framework::BasicSound> _splashAudio;
    std::shared_ptr<framework::BasicSound> _hitBoatAudio;
};

} // namespace game
