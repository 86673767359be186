#pragma once

#include "framework/motion/BasicTween.h"
#include "game/screens/challenge/AbstractChallenge.h"
#include "game/screens/challenge/ChallengeID.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class ArtContract;
class Bitmap;
class DisplayObject;
class Shape;
} // namespace platform
namespace framework {
class BasicSound;
}

namespace game {

class ChallengeInfo;
class ChallengeScoreBoost;
class ChallengeStopwatch;
class ClickableFactoid;
class GoldenSpikePowerMeter;
class GoldenSpikeTarget;
class HammerSwinger;

// The gold-rush spike game. After the trains pull in, two workers take turns driving a golden spike.
// Each turn the player holds the power button until the meter is full, then a dot circles the
// crosshairs; a release while it is locked makes the next worker strike, the earlier the pass the
// harder (power 4 down to 1). A release outside the lock, or four passes gone, is a miss. Ten depth
// steps drive the spike; the stopwatch's time is the score. There is no time limit.
class GoldenSpikeChallenge final : public AbstractChallenge {
public:
    // Opening (built, the trains pulling in; the goals panel may be up) → Playing (the intro's last
    // frame: stopwatch and play start) → Passing (the final landing: flash and grey photograph; the
    // game closes on the 121st step) → Closed.
    enum class Phase { Opening, Playing, Passing, Closed };

    static constexpr const char* ID = ChallengeID::GOLDEN_SPIKE;
    static constexpr const char* NAME = "GoldenSpikeChallenge";
    static constexpr const char* RESULT_UNIT = "SECONDS";

    static constexpr const char* GOAL_POWER_STRIKE = "gsc_g1";
    static constexpr const char* GOAL_DRIVEN = "gsc_g2";
    static constexpr const char* GOAL_FAST = "gsc_g3";
    static constexpr int FAST_SECONDS = 30;

    static constexpr double FRAME_TIME = 1.0 / 60;
    static constexpr int DEPTH_STEP = 11;
    static constexpr int DEPTH_STEPS = 10;
    static constexpr int MAX_DEPTH = DEPTH_STEP * DEPTH_STEPS;
    static constexpr int FULL_POWER = 4;
    static constexpr int PAYOFF_STEPS = 120;
    static constexpr int FLASH_HOLD_STEPS = 20;
    static constexpr double FLASH_FADE = 0.02;
    static constexpr int INTRO_TWEEN_FRAMES = 90;
    static constexpr int POWER_VIBRATION_MS = 10;
    static constexpr double STOPWATCH_Y = 20;
    static constexpr double METER_X_SHARE = 0.9;
    static constexpr double POWER_SWING_Y_SHARE = 0.25;

    static ChallengeInfo& challengeInfo();
    static const platform::ArtContract& artContract();
    const platform::ArtContract& contract() const override { return artContract(); }

    GoldenSpikeChallenge();
    ~GoldenSpikeChallenge() override;

    void init() override;
    void open() override;
    void setPaused(bool paused) override;
    void dispose() override;

    Phase phase() const { return _phase; }
    int spikeDepth() const { return _spikeDepth; }

protected:
    void build() override;
    void update(double deltaTime) override;

private:
    void buildScene(const std::shared_ptr<platform::MovieClip>& lib);
    void step();
    void introStep();
    void setSpikeDepth(int depth);
    void onMeterOpen(platform::Event& event);
    void onMeterClose(platform::Event& event);
    void onTargetHit(platform::Event& event);
    void onTargetMiss(platform::Event& event);
    void onSpikeHit(platform::Event& event);
    void onGroundHit(platform::Event& event);
    void driveSpike();
    void takePhotograph();
    bool holdPower(std::function<void()> onRelease);
    void play(const std::shared_ptr<framework::BasicSound>& sound) const;
    HammerSwinger& nextSwinger(bool& left);

    Phase _phase = Phase::Opening;
    double _fixedFrameTime = 0;
    int _spikeBeginY = 0;
    int _spikeDepth = 0;
    int _lastSpikePoint = 0;
    bool _leftSwingsNext = true;
    int _powerStreak = 0;
    int _payoffTimer = PAYOFF_STEPS;
    int _flashHold = FLASH_HOLD_STEPS;
    bool _introDone = false;

    std::shared_ptr<platform::MovieClip> _scene;
    std::shared_ptr<platform::MovieClip> _ground;
    std::shared_ptr<platform::MovieClip> _spike;
    std::shared_ptr<platform::MovieClip> _sparks;
    std::shared_ptr<platform::MovieClip> _powerSwing;
    std::vector<std::pair<std::shared_ptr<platform::DisplayObject>, framework::BasicTween>> _introTweens;
    std::unique_ptr<HammerSwinger> _hank;
    std::unique_ptr<HammerSwinger> _pym;
    std::unique_ptr<GoldenSpikeTarget> _target;
    std::unique_ptr<GoldenSpikePowerMeter> _meter;
    std::unique_ptr<ChallengeStopwatch> _stopwatch;
    std::shared_ptr<ChallengeScoreBoost> _scoreBoost;
    std::shared_ptr<ClickableFactoid> _factoid;
    std::shared_ptr<platform::Shape> _flash;
    std::shared_ptr<platform::Bitmap> _photograph;

    std::shared_ptr<framework::BasicSound> _trains, _suspense, _gruntDown, _meterTick, _miss, _gruntL,
        _gruntR, _hit, _superHit, _flashSound;

    friend struct GoldenSpikeChallengeProbe;
};

} // namespace game
