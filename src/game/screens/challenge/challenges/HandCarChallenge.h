#pragma once

#include "game/screens/challenge/AbstractChallenge.h"
#include "game/screens/challenge/ChallengeID.h"

#include <array>
#include <memory>
#include <string>

namespace platform {
class ArtContract;
class DisplayObject;
class MouseEvent;
} // namespace platform
namespace framework {
class BasicSound;
class AudioSWF;
} // namespace framework

namespace game {

class AmbientSound;
class ChallengeInfo;
class ChallengeStopwatch;
class HandCar;
class HandCarFactoid;
class HandCarMeter;
class HandCarProgress;
class HandCarStation;
class HandCarTrain;
class HandCarTunnel;
class ParticleEmitter;
class TimeBomb;

// The frontier's hand-car race. Taps in rhythm with two needle meters that take turns pump a rail
// car 50000 px to a station while a train comes out of a tunnel behind it and speeds up. Reaching
// the station passes, being caught fails; the score is the stopwatch time, lower is better. There
// is no time limit: a car that never moves waits until the pause menu ends the run.
class HandCarChallenge final : public AbstractChallenge {
public:
    // A run: Opening (built) → Playing (from `open`; the stopwatch starts at the first judged tap)
    // → Passing (the car passed the finish: the station parks, closing on the 101st tick) or
    // Failing (the train caught the car: the crash, closing at the crash sound's end or on the
    // 201st tick) → Closed.
    enum class Phase { Opening, Playing, Passing, Failing, Closed };

    static constexpr const char* ID = ChallengeID::HAND_CAR;
    static constexpr const char* NAME = "HandCarChallenge";
    static constexpr const char* RESULT_UNIT = "SECONDS";

    static constexpr const char* GOAL_UNDER_35 = "rcc_g1";
    static constexpr const char* GOAL_BOOST = "rcc_g2";
    static constexpr const char* GOAL_UNDER_30 = "rcc_g3";
    static constexpr double GOAL_35_SECONDS = 35;
    static constexpr double GOAL_30_SECONDS = 30;

    static constexpr int DISTANCE_GOAL = 50000;
    static constexpr int TAP_TIME = 200;
    static constexpr int CRASH_TICKS = 200;
    static constexpr int FINISH_TICKS = 100;
    static constexpr int SPAWN_FUSE = 5;
    static constexpr double RED_SPEED_SHARE = 0.5;
    static constexpr double YELLOW_SPEED = 1;
    static constexpr double YELLOW_METER_SPEED = 1.5;
    static constexpr double BOOST_TAP_SPEED = 2;
    static constexpr int BOOST_METER_SPEED = 2;
    static constexpr double GAUGE_STEP = 0.5;
    static constexpr double BOOST_SPEED = 100;
    static constexpr int MAX_METER_SPEED = 30;
    static constexpr double SPEED_LOSS = 0.05;
    static constexpr double BOOST_LOSS = 0.04;
    static constexpr double HILLS_FACTOR = 0.25;
    static constexpr double GROUND_FACTOR = 1.2;
    static constexpr double RAIL_FACTOR = 1;
    static constexpr double FACT_SIGN_FACTOR = 0.25;
    static constexpr int GROUND_PIECES = 10;
    static constexpr double GROUND_INTERVAL = 100;
    static constexpr double GROUND_EMIT_CHANCE = 0.35;
    // Ground-piece countdowns are clamped here before they become whole ticks: a decaying speed's
    // tiny values would otherwise give countdowns past any whole number.
    static constexpr double MAX_GROUND_INTERVAL = 3600;
    static constexpr double TUNNEL_EXIT_X = -800;
    static constexpr double TRAIN_ACCELERATION = 0.02;
    static constexpr double RUSH_GAP = 1400;
    static constexpr double RUSH_SPEED = 35;
    static constexpr double LOUD_GAP_SHARE = 0.2;
    static constexpr double MIN_TRAIN_VOLUME = 0.25;
    static constexpr double FULL_TRAIN_VOLUME = 0.75;
    static constexpr double WHISTLE_VOLUME = 0.7;
    static constexpr double VOLUME_STEP = 0.01;
    static constexpr int GAUGE_LEVELS = 4;
    static constexpr double DESIGN_WIDTH = 1136;
    static constexpr double DESIGN_HEIGHT = 768;
    static constexpr double MAP_Y = 75;
    static constexpr double CAPTION_Y_SHARE = 0.2;
    static constexpr int FINISH_TEXT_FRAME = 4;

    static ChallengeInfo& challengeInfo();
    static const platform::ArtContract& artContract();
    const platform::ArtContract& contract() const override { return artContract(); }

    HandCarChallenge();
    ~HandCarChallenge() override;

    void init() override;
    void open() override;
    void setPaused(bool paused) override;
    void dispose() override;

    Phase phase() const { return _phase; }

protected:
    void build() override;
    void update(double deltaTime) override;
    void fail() override;

private:
    void buildScene(const std::shared_ptr<platform::MovieClip>& lib);
    void onTap(platform::MouseEvent& event);
    void judgeTap();
    void setBoostLevel(int level);
    void scroll(double total, double k);
    void emitGround(double total);
    void playingTick(double total, double k);
    void passingTick(double k);
    void updateTrainSound();
    void endCrash();
    void spawnTrain();
    void playShared(const char* id) const;

    Phase _phase = Phase::Opening;
    double _speed = 0;
    double _boost = 0;
    double _distance = 0;
    double _trainDistance = 0;
    bool _pushing = false;
    int _tapTimer = TAP_TIME;
    int _completeTimer = CRASH_TICKS;
    bool _timerStarted = false;
    int _passSpeed = 0;
    bool _arrivedAtStation = false;
    int _emitInterval = 0;
    double _trainTargetVol = MIN_TRAIN_VOLUME;
    std::shared_ptr<framework::BasicSound> _blowing;
    int _boostLevel = 0;

    std::shared_ptr<platform::MovieClip> _lib;
    std::shared_ptr<platform::MovieClip> _scene;
    std::array<std::shared_ptr<platform::DisplayObject>, 3> _strips;
    std::shared_ptr<platform::MovieClip> _sky;
    std::shared_ptr<platform::MovieClip> _boostCaption;
    std::shared_ptr<platform::MovieClip> _finishBanner;
    std::shared_ptr<platform::MovieClip> _explosion;
    std::unique_ptr<ParticleEmitter> _ground;
    std::unique_ptr<HandCarFactoid> _factoid;
    std::unique_ptr<HandCar> _car;
    std::unique_ptr<HandCarTrain> _train;
    std::unique_ptr<HandCarStation> _station;
    std::unique_ptr<HandCarTunnel> _tunnel;
    std::shared_ptr<HandCarMeter> _meter;
    std::unique_ptr<HandCarProgress> _progress;
    std::unique_ptr<ChallengeStopwatch> _stopwatch;
    std::unique_ptr<TimeBomb> _spawnBomb;
    std::shared_ptr<AmbientSound> _trainLoop;
    std::shared_ptr<framework::BasicSound> _crash;
    std::array<std::shared_ptr<framework::BasicSound>, 2> _whistles;
    std::array<std::shared_ptr<framework::BasicSound>, 3> _gaugeSounds;

    friend struct HandCarChallengeProbe;
};

} // namespace game
