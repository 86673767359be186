#pragma once

#include "game/screens/challenge/AbstractChallenge.h"

#include "platform/display/Point.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class ArtContract;
class MouseEvent;
class Stage;
} // namespace platform
namespace framework {
class BasicSound;
class BitmapShape;
} // namespace framework

namespace game {

class ChallengeInfo;
class ChallengeScoreboard;
class ChallengeTimer;
class CornKernal;
class CornKernalEvent;
class GrindCornScenePan;
class GrindTheCornPayoff;
class ParticleEmitter;

// Make cornmeal: swipe the kernels off a cob, then drag the stone back and forth in the bowl until
// the kernels are ground; each bowl scores a corn cake and gives 5 s back. The two modes alternate
// until the clock runs out; no bowl at all is a fail. After a short wait the woman by the fire shows
// how it went and the game closes.
//
//   build → "shearing" ⇄ "grinding" (each bowl: +1, +5 s) … time-out → "passing" / "failing"
//         → 120 ticks → end scene → 180 ticks → close
class GrindTheCornChallenge : public AbstractChallenge {
public:
    static constexpr const char* ID = "grindCorn";
    static constexpr const char* GOAL_1 = "gtcc_g1";
    static constexpr const char* GOAL_2 = "gtcc_g2";
    static constexpr const char* GOAL_3 = "gtcc_g3";
    static constexpr int GOAL_2_BOWLS = 3;
    static constexpr int GOAL_3_BOWLS = 5;
    static constexpr const char* UNIT = "CORN CAKES";

    static constexpr int TIME_LIMIT = 30;
    static constexpr int BOWL_BONUS_SECONDS = 5;
    static constexpr int GRINDS_PER_BOWL = 100;
    // A tick in which the stone moves further than this is one grind.
    static constexpr double GRIND_STEP = 10;
    static constexpr double PESTLE_RANGE = 60;
    static constexpr double PESTLE_LOW_Y = 50;
    static constexpr double PESTLE_LIFT = 0.5;
    static constexpr double PESTLE_TILT = -0.1;
    static constexpr double PESTLE_EASE = 0.3;
    static constexpr double SHADOW_OFFSET = 0.5;
    static constexpr double SHADOW_TILT = 0.05;
    static constexpr double SHADOW_EASE = 0.3;
    static constexpr double BOWL_LAYER_LOW_Y = -10;
    static constexpr double BOWL_LAYER_RISE = 20;
    static constexpr double BOWL_LAYER_DRIFT = 0.05;
    static constexpr double MEAL_DRIFT = 0.01;
    static constexpr double MEAL_RISE = 20;
    static constexpr double GRIND_VOLUME_STEP = 25;
    static constexpr double GRAVITY = 1;
    static constexpr double KERNAL_KICK = 0.03;
    static constexpr double KERNAL_SPIN = 5;
    // Share of the screen's height below which a falling kernel is gone.
    static constexpr double KERNAL_GONE = 0.75;
    static constexpr int SMOKE_PARTICLES = 20;
    static constexpr int SMOKE_INTERVAL = 25;
    static constexpr double SMOKE_DISTANCE = 0.25;
    static constexpr int END_WAIT_TICKS = 120;
    static constexpr double POP_MIN_VOLUME = 0.35;
    static constexpr double POP_WIDTH_VOLUME = 100;
    static constexpr double SCRUB_MIN_VOLUME = 0.15;
    static constexpr double SCRUB_MAX_VOLUME = 0.5;
    static constexpr double THEME_OPEN_VOLUME = 0.5;
    static constexpr double THEME_PAUSED_VOLUME = 0.15;
    static constexpr double THEME_END_VOLUME = 1;
    static constexpr double SCOREBOARD_Y = 11;
    static constexpr double PUPIL_X = -3, PUPIL_Y = -9, PUPIL_WIDTH = 8, PUPIL_HEIGHT = 4;
    static constexpr double DESIGN_WIDTH = 1136;
    static constexpr double DESIGN_HEIGHT = 768;

    static constexpr int POP_COUNT = 5;
    static constexpr int SCRUB_COUNT = 3;
    static constexpr std::array<const char*, POP_COUNT> POP_IDS{"pop0", "pop1", "pop2", "pop3", "pop4"};
    static constexpr std::array<const char*, SCRUB_COUNT> SCRUB_IDS{"scrub0", "scrub1", "scrub2"};

    static const std::string& id();
    // The challenge's record in the registry: headline, instructions, fact and the three goals.
    static const ChallengeInfo& challengeInfo();
    // What the game reads of its art package, for checking a package before it ships.
    static const platform::ArtContract& artContract();

    GrindTheCornChallenge();
    ~GrindTheCornChallenge() override;

    void open() override;
    void setPaused(bool paused) override;
    void backgroundTick(double deltaTime) override;
    void tick(double deltaTime) override;
    void dispose() override;

    // What a player and a test can see of the run.
    const std::string& mode() const { return _mode; }
    int kernalCount() const { return _kernalCount; }
    int grindCount() const { return _grindCount; }
    int groundCornCount() const { return _groundCornCount; }
    int waitTimer() const { return _waitTimer; }
    bool drggingPestle() const { return _drggingPestle; }
    bool artMissing() const { return _artMissing; }
    const std::shared_ptr<platform::MovieClip>& scene() const { return _scene; }
    const std::shared_ptr<platform::MovieClip>& game() const { return _game; }
    const std::shared_ptr<platform::MovieClip>& pestle() const { return _pestle; }
    const std::shared_ptr<platform::MovieClip>& bowlLayer() const { return _bowlLayer; }
    const std::shared_ptr<platform::MovieClip>& meal() const { return _meal; }
    const std::vector<std::shared_ptr<CornKernal>>& kernals() const { return _kernals; }
    const std::vector<std::shared_ptr<CornKernal>>& fallingKernals() const { return _fallingKernals; }
    const std::vector<platform::Point>& bowlKernalPositions() const { return _bowlKernalPositions; }
    const std::vector<std::shared_ptr<framework::BitmapShape>>& bowlKernalPool() const {
        return _bowlKernalPool;
    }
    const std::vector<std::shared_ptr<framework::BitmapShape>>& activeBowlKernals() const {
        return _activeBowlKernals;
    }
    GrindCornScenePan* panScene() const { return _panScene.get(); }
    const std::shared_ptr<GrindTheCornPayoff>& payoff() const { return _payoff; }
    const std::shared_ptr<ChallengeTimer>& challengeTimer() const { return _challengeTimer; }
    const std::shared_ptr<ChallengeScoreboard>& score() const { return _score; }
    const std::shared_ptr<AmbientSound>& grindLoop() const { return _grindLoop; }
    const std::shared_ptr<AmbientSound>& theme() const { return _theme; }
    // One of the game's own sounds by its id ("pop0", "scrub1", "grab"), or null.
    std::shared_ptr<framework::BasicSound> sound(const std::string& soundID) const;

protected:
    void build() override;
    void onTimerComplete(platform::Event& event) override;

private:
    // The missing names of the art, each logged once.
    std::vector<std::string> checkArt(const platform::MovieClip& root) const;
    std::shared_ptr<AmbientSound> ambientSound(const std::string& id) const;
    void buildCob();
    void resetCob();
    void setupBowlKernalPositions();
    void buildBowlKernals();
    void placeBowlKernals();
    void clearBowl();
    void setMode(const std::string& mode);
    void playPop(double kernalWidth);
    void playScrub();
    void listenToPestle(bool listen);
    void endRun(const char* payoffState);
    void tickPestle();
    void tickFallingKernals(double k);
    void stopListening();

    void onCornSheared(CornKernalEvent& event);
    void grabPestle(platform::MouseEvent& event);
    void onStageRelease(platform::MouseEvent& event);
    void dropPestle();
    void onPanSceneComplete(platform::Event& event);
    void onPayoffComplete(platform::Event& event);

    std::string _mode;
    std::vector<std::shared_ptr<CornKernal>> _kernals;
    std::vector<std::shared_ptr<CornKernal>> _fallingKernals;
    std::vector<std::shared_ptr<CornKernal>> _kernalsToKill;
    int _kernalCount = 0;
    double _gravity = GRAVITY;
    double _shearSpeed = 0;
    double _lastX = 0;
    bool _posDir = false;
    std::vector<platform::Point> _bowlKernalPositions;
    std::vector<std::shared_ptr<framework::BitmapShape>> _bowlKernalPool;
    std::vector<std::shared_ptr<framework::BitmapShape>> _activeBowlKernals;
    bool _drggingPestle = false;
    double _grabX = 0;
    double _lastPestleX = 0;
    int _grindCount = 0;
    int _groundCornCount = 0;
    int _waitTimer = END_WAIT_TICKS;
    double _targetThemeVol = THEME_OPEN_VOLUME;
    bool _artMissing = false;
    bool _resumed = false;

    std::shared_ptr<platform::MovieClip> _lib;
    std::shared_ptr<platform::MovieClip> _scene;
    std::shared_ptr<platform::MovieClip> _cob;
    std::shared_ptr<platform::MovieClip> _game;
    std::shared_ptr<platform::MovieClip> _bowlLayer;
    std::shared_ptr<platform::MovieClip> _meal;
    std::shared_ptr<platform::MovieClip> _pestle;
    std::shared_ptr<platform::MovieClip> _pestleShadow;
    std::unique_ptr<GrindCornScenePan> _panScene;
    std::shared_ptr<GrindTheCornPayoff> _payoff;
    std::unique_ptr<ParticleEmitter> _smoke;
    std::shared_ptr<ChallengeTimer> _challengeTimer;
    std::shared_ptr<ChallengeScoreboard> _score;
    std::shared_ptr<AmbientSound> _grindLoop;
    std::shared_ptr<AmbientSound> _theme;
    // The stage the pestle's release is heard on: the game may have left it by the time it lets go.
    std::weak_ptr<platform::Stage> _releaseStage;
    bool _listeningToPestle = false;
};

} // namespace game
