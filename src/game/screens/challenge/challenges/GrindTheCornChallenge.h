#pragma once

#include "game/screens/challenge/AbstractChallenge.h"
#include "game/screens/challenge/ChallengeID.h"

#include "platform/display/Point.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class ArtContract;
class MouseEvent;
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
class GrindTheCornChallenge final : public AbstractChallenge {
public:
    // A run: Playing (the clock runs) → Ending (the clock has run out: the result stands, the game
    // waits END_WAIT_TICKS ticks, the tick of the time-out being the first) → Payoff (the end scene
    // has replaced the game's children and plays) → Closed (the end scene has run its length and the
    // game has closed). The mode, "shearing" ⇄ "grinding" (the scene's labels), turns in every phase:
    // the cob is bare and no kernel falls → grinding; GRINDS_PER_BOWL grinds → shearing.
    enum class Phase { Playing, Ending, Payoff, Closed };

    static constexpr const char* ID = ChallengeID::GRIND_THE_CORN;
    static constexpr const char* NAME = "GrindTheCornChallenge";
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
    // The cob's pool is its bare cob and at least one kernel; a bowl needs two places.
    static constexpr int MIN_COB_CHILDREN = 2;
    static constexpr int MIN_BOWL_PLACES = 2;

    static constexpr int POP_COUNT = 5;
    static constexpr int SCRUB_COUNT = 3;
    static constexpr std::array<const char*, POP_COUNT> POP_IDS{"pop0", "pop1", "pop2", "pop3", "pop4"};
    static constexpr std::array<const char*, SCRUB_COUNT> SCRUB_IDS{"scrub0", "scrub1", "scrub2"};

    // The challenge's record in the registry: headline, instructions, fact and the three goals.
    static const ChallengeInfo& challengeInfo();
    // What the game reads of its art package, checked when it is built and before a package ships.
    static const platform::ArtContract& artContract();
    const platform::ArtContract& contract() const override { return artContract(); }

    GrindTheCornChallenge();
    ~GrindTheCornChallenge() override;

    void open() override;
    void setPaused(bool paused) override;
    void backgroundTick(double deltaTime) override;
    void dispose() override;

protected:
    void build() override;
    void update(double deltaTime) override;
    void onTimerComplete(platform::Event& event) override;

private:
    void buildScene(const std::shared_ptr<platform::MovieClip>& lib);
    void buildCob();
    void resetCob();
    void setupBowlKernalPositions();
    void buildBowlKernals(const platform::MovieClip& looks);
    void placeBowlKernals();
    void clearBowl();
    void setMode(const std::string& mode);
    void playPop(double kernalWidth);
    void playScrub();
    void listenToPestle(bool listen);
    void tickPestle();
    void tickFallingKernals(double k);
    void tickEnd(double deltaTime);
    void stopListening();

    void onCornSheared(CornKernalEvent& event);
    void grabPestle(platform::MouseEvent& event);
    void dropPestle();
    void onPanSceneComplete(platform::Event& event);
    void onPayoffComplete(platform::Event& event);

    Phase _phase = Phase::Playing;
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
    // The pointer holds the stone; only a release, a pause, a new cob or the time-out lets it go.
    bool _drggingPestle = false;
    double _grabX = 0;
    double _lastPestleX = 0;
    int _grindCount = 0;
    int _groundCornCount = 0;
    int _waitTimer = END_WAIT_TICKS;
    double _targetThemeVol = THEME_OPEN_VOLUME;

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
    std::array<std::shared_ptr<framework::BasicSound>, POP_COUNT> _pops;
    std::array<std::shared_ptr<framework::BasicSound>, SCRUB_COUNT> _scrubs;
    std::shared_ptr<framework::BasicSound> _transitionDown;
    std::shared_ptr<framework::BasicSound> _transitionUp;
    std::shared_ptr<framework::BasicSound> _grab;

    friend struct GrindTheCornChallengeProbe;
};

} // namespace game
