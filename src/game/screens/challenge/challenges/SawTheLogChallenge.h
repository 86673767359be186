#pragma once

#include "framework/motion/BasicTween.h"
#include "framework/util/Range.h"
#include "framework/util/RangeConverter.h"
#include "game/screens/challenge/AbstractChallenge.h"
#include "game/screens/challenge/ChallengeID.h"
#include "platform/display/Point.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class ArtContract;
class DisplayObject;
class MouseEvent;
} // namespace platform
namespace framework {
class BasicSound;
class TextureClip;
} // namespace framework

namespace game {

class AmbientSound;
class BasicFactoid;
class ChallengeInfo;
class ChallengeScoreboard;
class ChallengeTimer;
class ParticleEmitter;
class SawGuy;
class SawMeter;
class SawSuperMeter;

// The log-sawing game of the frontier. Two sawyers pull a two-man saw across a log while a needle
// swings across the meter at the bottom; one tap counts per swing, judged by the band under the
// needle: green and the sweet spots at the ends speed the saw up, red slows it. A saw moving fast
// cuts deeper; a log cut through scores one, rolls away and gives 5 s back, and a fresh log lies
// under the saw. Two sweet spots on each side make a super cut, which cuts the log through at once.
// The run ends by the 20 s clock, always passed, with the logs cut as its score.
class SawTheLogChallenge final : public AbstractChallenge {
public:
    // A run: Opening (built, the goals panel up) → Panning (from `open`: the scene settles for 99
    // steps of 1/60 s, the clock stopped, taps ignored) → Playing (the clock runs, taps are judged,
    // logs are cut) → TimesUp (the clock ran out: the result stands, the sawyers settle; the game
    // closes TIMES_UP_WAIT of tick time later) → Closed.
    enum class Phase { Opening, Panning, Playing, TimesUp, Closed };

    static constexpr const char* ID = ChallengeID::SAW_THE_LOG;
    static constexpr const char* NAME = "SawTheLogChallenge";
    static constexpr const char* RESULT_UNIT = "LOGS";

    static constexpr const char* GOAL_3_LOGS = "stl_g1";
    static constexpr const char* GOAL_7_LOGS = "stl_g2";
    static constexpr const char* GOAL_2_SUPER_CUTS = "stl_g4";
    static constexpr int GOAL_3_LOGS_COUNT = 3;
    static constexpr int GOAL_7_LOGS_COUNT = 7;
    static constexpr int GOAL_SUPER_CUTS_COUNT = 2;

    static constexpr int TIME_LIMIT = 20;
    static constexpr int LOG_TIME_BONUS = 5;
    // Without a good tap for this long the saw stops cutting.
    static constexpr double TAP_TIME = 10.0 / 3;
    static constexpr double SWITCH_SAW_TIME = 1.0 / 3;
    static constexpr double TWEEN_FRAME_TIME = 1.0 / 60;
    static constexpr double TIMES_UP_WAIT = 2;
    static constexpr int PAN_FRAMES = 100;

    // The saw's phase speed, in radians per 1/60 s.
    static constexpr double MAX_SPEED = 0.2;
    static constexpr double GREEN_SPEED = 0.012;
    static constexpr double SUPER_SPEED = 0.024;
    static constexpr double SUPER_CUT_SPEED = 0.2;
    static constexpr double MISS_SPEED_SHARE = 0.5;
    static constexpr double IDLE_SPEED_LOSS = 0.05;
    // The needle's speed, in pixels per 1/60 s.
    static constexpr double GREEN_NEEDLE_SPEED = 0.7;
    static constexpr double SUPER_NEEDLE_SPEED = 1.4;
    static constexpr double MAX_NEEDLE_SPEED = 30;
    static constexpr int SUPER_STREAK = 4;
    static constexpr int SUPER_LEVEL = 2;

    // The saw's half swing, in pixels of the play field.
    static constexpr double SAW_SWING = 100;
    // Saw steps (pixels a tick) above these cut once, and once more.
    static constexpr double CUT_STEP = 3;
    static constexpr double DOUBLE_CUT_STEP = 15;
    // The least cut count that cuts a log through is the one whose quarter passes this.
    static constexpr double LOG_DEPTH = 130;
    static constexpr int SUPER_CUT_DEPTH = 521;
    static constexpr double SAW_SINK_SHARE = 0.15;
    static constexpr double SQUAT_PER_CUT = 1.0 / 10;
    static constexpr double CHIPS_PER_STEP = 100;
    // Emission intervals are clamped here before they become whole ticks: a decaying saw's tiny
    // steps would otherwise give intervals past any whole number.
    static constexpr double MAX_CHIP_INTERVAL = 3600;
    static constexpr int CHIP_COUNT = 20;
    static constexpr int CHIP_INTERVAL = 5;

    static constexpr platform::Point LOG_REST{0, 88};
    static constexpr double BADGE_CHANCE = 0.3;
    static constexpr int LOG_FALL_FRAMES = 30;
    static constexpr double LOG_FALL = 80;
    static constexpr double LOG_ROLL_STEP = 8;
    static constexpr double LOG_ROLL_TURN = 10;

    static constexpr double METER_TO_GAUGE = 170;
    static constexpr double FLASH_FADE = 0.05;
    static constexpr int MISS_VIBRATION_MS = 10;
    static constexpr double SUPER_SAW_HEIGHT_SHARE = 0.15;
    static constexpr double SCOREBOARD_Y = 11;
    static constexpr double THEME_PAUSED_LEVEL = 0.15;

    static ChallengeInfo& challengeInfo();
    static const platform::ArtContract& artContract();
    const platform::ArtContract& contract() const override { return artContract(); }

    SawTheLogChallenge();
    ~SawTheLogChallenge() override;

    void init() override;
    void open() override;
    void startChallenge() override;
    void backgroundTick(double deltaTime) override;
    void setPaused(bool paused) override;
    void dispose() override;

    Phase phase() const { return _phase; }

    // The saw's movement over the last playing tick, in pixels of the play field (positive to the
    // right); the wood chips take it as their push.
    double sawSpeed = 0;

protected:
    void build() override;
    void update(double deltaTime) override;
    void onTimerComplete(platform::Event& event) override;

private:
    // One step of the intro pan: a tween and the scene property it drives.
    struct PanTween {
        std::shared_ptr<platform::DisplayObject> target;
        bool scaleY;
        framework::BasicTween tween;
    };

    void buildScene(const std::shared_ptr<platform::MovieClip>& lib);
    void buildSawyers();
    void panStep(double deltaTime);
    void applyPan();
    void endPan();
    void playTick(double deltaTime);
    void cutLog();
    void rollLog(double k);
    void poseSawyers();
    void rearmMeter();
    void onTap(platform::MouseEvent& event);
    void superCut();
    void setStreak(int streak);
    void startStroke(bool right);
    void playShared(const char* id) const;
    void closeGame();

    Phase _phase = Phase::Opening;
    double _speed = 0;
    double _angle = 0;
    int _cut = 0;
    int _totalCut = 0;
    int _logsCut = 0;
    int _superSawCount = 0;
    int _ssCount = 0;
    bool _sawing = false;
    double _tapTimer = TAP_TIME;
    bool _meterEnabled = false;
    int _lastNeedleSide = 0;
    double _switchSawTimer = SWITCH_SAW_TIME;
    double _timesUpTimer = TIMES_UP_WAIT;
    double _tweenFixedTime = 0;
    // The side whose stroke sound started last: -1 left, 1 right, 0 none yet.
    int _lastDir = 0;
    std::optional<double> _lastSawX;
    platform::Point _sawCenter;

    std::shared_ptr<platform::MovieClip> _scene;
    std::shared_ptr<platform::MovieClip> _game;
    std::shared_ptr<platform::MovieClip> _saw;
    std::array<std::shared_ptr<platform::MovieClip>, 2> _logs;
    std::shared_ptr<platform::MovieClip> _currentLog;
    std::optional<framework::BasicTween> _logFallTween;
    std::vector<PanTween> _pan;

    std::shared_ptr<SawMeter> _meter;
    std::unique_ptr<SawSuperMeter> _superMeter;
    std::unique_ptr<SawGuy> _leftGuy;
    std::unique_ptr<SawGuy> _rightGuy;
    std::unique_ptr<framework::TextureClip> _leftGuyFace;
    std::unique_ptr<framework::TextureClip> _rightGuyFace;
    framework::Range _handleRange;
    framework::Range _leftFaceRange;
    framework::Range _rightFaceRange;
    std::optional<framework::RangeConverter> _leftGuyFaceConvert;
    std::optional<framework::RangeConverter> _rightGuyFaceConvert;
    std::unique_ptr<ParticleEmitter> _woodParticles;
    std::shared_ptr<ChallengeTimer> _gameTimer;
    std::shared_ptr<ChallengeScoreboard> _score;
    std::unique_ptr<BasicFactoid> _factoid;
    std::shared_ptr<platform::MovieClip> _errorFlash;
    std::unique_ptr<framework::TextureClip> _errorFlashSaw;
    std::unique_ptr<framework::TextureClip> _superSaw;
    std::shared_ptr<AmbientSound> _sfxTheme;

    std::shared_ptr<framework::BasicSound> _sawLeftSound;
    std::shared_ptr<framework::BasicSound> _sawRightSound;
    std::shared_ptr<framework::BasicSound> _cutSound;
    std::shared_ptr<framework::BasicSound> _missSound;
    std::array<std::shared_ptr<framework::BasicSound>, 3> _streakSounds;
    std::shared_ptr<framework::BasicSound> _superCutSound;

    friend struct SawTheLogChallengeProbe;
};

} // namespace game
