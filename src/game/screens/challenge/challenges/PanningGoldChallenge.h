#pragma once

#include "game/screens/challenge/AbstractChallenge.h"
#include "game/screens/challenge/ChallengeID.h"

#include "platform/core/Value.h"
#include "platform/display/Point.h"

#include <array>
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
class GoldNugget;
class MegaNuggetBanner;
class PanningGoldMeter;
class ParticleEmitter;
class SparkleEmmiter;
struct PanDunk;

// Pan for gold: dip the pan in the river with the meter's button, wash it with strokes right or down,
// and tap each nugget as it glints. Every ounce gives a second back; the turn ends when the clock runs
// out, always passed, scored in ounces, and the game keeps its own record of the last and best turn.
class PanningGoldChallenge final : public AbstractChallenge {
public:
    // Playing (the clock runs; nuggets can be collected) → TimesUp (the result stands; dips still
    // deal, nothing is collected; PAYOFF_TIME of ticks later the game closes) → Closed (the record is
    // written and the host takes over). Dipping and washing do not depend on the phase.
    enum class Phase { Playing, TimesUp, Closed };

    static constexpr const char* ID = ChallengeID::PAN_FOR_GOLD;
    static constexpr const char* NAME = "PanningGoldChallenge";
    static constexpr const char* UNIT = "OZ GOLD";
    static constexpr const char* GOAL_25 = "pgc_g1";
    static constexpr const char* GOAL_MEGA = "pgc_g3";
    static constexpr const char* GOAL_50 = "pgc_g2";
    static constexpr int GOAL_25_OUNCES = 25;
    static constexpr int GOAL_50_OUNCES = 50;

    static constexpr int TIME_LIMIT = 18;
    static constexpr double DUNK_TIME = 0.5;
    static constexpr double PAYOFF_TIME = 1.5;
    static constexpr double PANNED_MAX = 100;
    // Past this wash count the pan's water is gone.
    static constexpr double PANNED_DRY = 90;
    // A stroke counts when the pan moves further than this (px a tick) right or down.
    static constexpr double STROKE_STEP = 20;
    static constexpr int FACT_SIZE = 999;
    static constexpr double FACT_CHANCE = 0.3;
    static constexpr int FIRST_SET_LOADS = 10;
    // One set: one mega nugget, then ten, five, five and five of sizes 1 to 4.
    static constexpr std::array<int, 5> SET_COUNTS{1, 10, 5, 5, 5};
    static constexpr int MIN_NUGGET_SPOTS = 6;
    static constexpr int RIPPLES = 20;
    static constexpr int RIPPLE_INTERVAL = 20;
    static constexpr int RIPPLES_AT_START = 6;
    static constexpr int SPARKLES = 5;
    static constexpr int NUGGET_SOUNDS = 4;
    static constexpr double EASE = 0.2;
    static constexpr double CONTENTS_EASE = 0.1;
    static constexpr double WATER_EASE = 0.15;
    static constexpr double SHADOW_FOLLOW = 0.8;
    static constexpr double DUNK_SCALE = 0.6;
    static constexpr double DUNK_SHADOW_ALPHA = 0.3;
    static constexpr double PAN_VOLUME_STEP = 80;
    static constexpr double PAN_VOLUME_MIN = 0.1;
    static constexpr double VIGNETTE_ALPHA = 0.9, VIGNETTE_PULSE = 0.1;
    static constexpr double VIGNETTE_SCALE = 1.1, VIGNETTE_SWELL = 0.1;
    static constexpr double ANGLE_STEP = 0.25, ANGLE2_STEP = 0.05;
    static constexpr double METER_X = 90;
    static constexpr double SCOREBOARD_Y = 11;

    static const platform::ArtContract& artContract();
    const platform::ArtContract& contract() const override { return artContract(); }

    PanningGoldChallenge();
    ~PanningGoldChallenge() override;

    void setPaused(bool paused) override;
    void backgroundTick(double deltaTime) override;
    void close() override;
    void dispose() override;

protected:
    void build() override;
    void update(double deltaTime) override;
    void onTimerComplete(platform::Event& event) override;

private:
    void buildScene(const std::shared_ptr<platform::MovieClip>& lib);
    void dealSet();
    void placeLoad();
    void takeSpot(GoldNugget& nugget, std::vector<platform::Point>& setAside);
    void listenForGrab(bool listen);
    void setSceneTaps(bool on);
    void grab(platform::MouseEvent& event);
    void drop();
    void restartRipple();
    void onNuggetDown(GoldNugget& nugget);
    void onFactDown();
    void onFactComplete(platform::Event& event);
    void onDip(platform::Event& event);
    void tickPan(double deltaTime, double k);
    void glint(GoldNugget& nugget);
    void forgetNuggets();
    bool takesTaps() const;

    Phase _phase = Phase::Playing;
    double _payoffTime = PAYOFF_TIME;
    double _pannedCount = 0;
    bool _panning = false;
    double _grabX = 0, _grabY = 0;
    double _lastPanX = 0, _lastPanY = 0;
    double _angle = 0, _angle2 = 0;
    bool _dunking = false;
    double _dunkTime = DUNK_TIME;
    std::vector<int> _nuggetSizes;
    std::vector<platform::Point> _nuggetPositions;
    std::vector<std::shared_ptr<PanDunk>> _panDunks;
    std::vector<std::shared_ptr<PanDunk>> _filledPanDunks;
    std::vector<std::shared_ptr<GoldNugget>> _nuggets;
    std::size_t _currentPan = 0;
    int _buildCount = 0;
    std::shared_ptr<GoldNugget> _factoid;
    bool _factInPan = false;
    int _totalOuncesCollected = 0;
    int _megaNuggetCount = 0;
    platform::Value _scoreData;
    bool _listeningForGrab = false;

    std::shared_ptr<platform::MovieClip> _lib;
    std::shared_ptr<platform::MovieClip> _scene;
    std::shared_ptr<platform::MovieClip> _pan;
    std::shared_ptr<platform::MovieClip> _panShadow;
    std::shared_ptr<platform::MovieClip> _panUnderwater;
    std::shared_ptr<platform::MovieClip> _panWater;
    std::shared_ptr<platform::MovieClip> _ripple;
    std::shared_ptr<platform::MovieClip> _panContents;
    std::shared_ptr<platform::MovieClip> _nuggetLayer;
    std::shared_ptr<platform::MovieClip> _vignette;
    std::unique_ptr<ParticleEmitter> _ripples;
    std::shared_ptr<PanningGoldMeter> _meter;
    std::shared_ptr<ChallengeScoreboard> _score;
    std::shared_ptr<ChallengeTimer> _challengeTimer;
    std::unique_ptr<SparkleEmmiter> _sparkles;
    std::unique_ptr<MegaNuggetBanner> _megaBanner;
    std::shared_ptr<AmbientSound> _panLoop;
    std::shared_ptr<framework::BasicSound> _collect, _collectMega, _dunk, _nuggetMega;
    std::array<std::shared_ptr<framework::BasicSound>, NUGGET_SOUNDS> _nuggetSounds;

    friend struct PanningGoldChallengeProbe;
};

} // namespace game
