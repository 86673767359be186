#pragma once

#include "framework/motion/BasicTween.h"
#include "game/screens/challenge/AbstractChallenge.h"
#include "game/screens/challenge/ChallengeID.h"
#include "platform/display/Point.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class ArtContract;
class MouseEvent;
} // namespace platform
namespace framework {
class BasicSound;
}

namespace game {

class ChallengeInfo;
class ChallengeStopwatch;
class ChallengeTimer;
class ClickableFactoid;
class ParticleEmitter;
class StartTheFirePayoff;
struct ChallengeFact;

// The fire-starting game: the player presses on the scene and slides a bow drill back and forth.
// While the string moves fast enough heat builds up and the drill smokes; otherwise the heat falls.
// Once the heat passes its threshold the fire lights and the game passes, with goals for a quick
// fire. The score is the stopwatch's time; the clock allows 12 s. An end scene follows either way.
class StartFireChallenge final : public AbstractChallenge {
public:
    // A run: Opening (built, the intro pan waits) → the first tick opens the run, so it never heats
    // the drill → Playing (heat, stopwatch and time bar run) → Lit (the heat passed its threshold:
    // passed) or TimeUp (the clock ran out: failed) → END_WAIT later the end scene replaces the scene
    // and the result is stored → its end closes the game: Closed. Disposal may come in any phase.
    enum class Phase { Opening, Playing, Lit, TimeUp, Closed };

    static constexpr const char* ID = ChallengeID::START_FIRE;
    static constexpr const char* NAME = "StartFireChallenge";
    static constexpr const char* GOAL_1 = "sfc_g1";
    static constexpr const char* GOAL_2 = "sfc_g2";
    static constexpr const char* GOAL_3 = "sfc_g3";
    static constexpr const char* RESULT_UNIT = "SECONDS";

    static constexpr int TIME_LIMIT = 12;
    static constexpr int HEAT_THRESHOLD = 150;
    // Heat per 1/60 s, gained while bowing fast and lost otherwise.
    static constexpr double HEAT_STEP = 0.85;
    // String movement per tick, in device pixels, above which the bowing counts as fast.
    static constexpr double FAST_BOWING_SPEED = 4;
    // Stopwatch milliseconds at or under which a fire earns the second and third goals.
    static constexpr double GOAL_2_MS = 10000;
    static constexpr double GOAL_3_MS = 7000;
    // Pointer drag (scene pixels) per unit of the drill's and the bow's targets.
    static constexpr double DRAG_PER_DRILL_DEGREE = 50;
    static constexpr double DRAG_PER_BOW_PIXEL = 5;
    static constexpr double DRAG_PER_BOW_STRETCH = 768;
    static constexpr double BOW_SCALE_MIN = 0.9;
    static constexpr double BOW_SCALE_MAX = 1.1;
    static constexpr double DRAG_PER_BOW_DEGREE = 10;
    // Share of the remaining distance the drill and bow move per 1/60 s.
    static constexpr double EASING = 0.2;
    static constexpr double NUB_TURN = 50;
    static constexpr double SHADOW_TURN = -0.3;
    static constexpr int INTRO_FRAMES = 120;
    static constexpr int GLOW_FRAMES = 80;
    static constexpr double END_WAIT = 2;
    static constexpr double FRAME_TIME = 1.0 / 60;
    static constexpr int SMOKE_PARTICLES = 20;
    static constexpr int SMOKE_INTERVAL = 10;
    static constexpr int FLAME_PARTICLES = 20;
    static constexpr int FLAME_INTERVAL = 3;
    static constexpr int SNOW_PARTICLES = 200;
    static constexpr int SNOW_INTERVAL = 2;
    static constexpr int SNOW_PLACED = 50;
    static constexpr double RUB_VOLUME_MIN = 0.25;
    static constexpr double RUB_VOLUME_MAX = 1;
    static constexpr int FRICTION_LOOPS = 10000;
    // The glow changes once its tick counter passes this: on every third tick.
    static constexpr int FLICKER_COUNT = 1;

    // The one record of this challenge, as the registry holds it, and its fact.
    static const ChallengeInfo& challengeInfo();
    static const ChallengeFact& FACT();
    // What the game and its end scene read from the art package.
    static const platform::ArtContract& artContract();
    const platform::ArtContract& contract() const override { return artContract(); }

    StartFireChallenge();
    ~StartFireChallenge() override;

    void init() override;
    void open() override;
    void setPaused(bool paused) override;
    void close() override;
    void dispose() override;

protected:
    void build() override;
    void update(double deltaTime) override;
    void onTimerComplete(platform::Event& event) override;

private:
    friend struct StartFireChallengeProbe;
    struct Drill;

    void buildScene(platform::MovieClip& lib);
    void buildEmitters(platform::MovieClip& lib);
    void buildSounds();
    void panScene(double deltaTime);
    void setDragTargets();
    void playingStep(double k);
    void litStep(double deltaTime);
    void timeUpStep(double deltaTime);
    void openPayoff(bool passed);
    void moveDrill(double k);
    void flickerGlow();

    void grabBow(platform::MouseEvent& event);
    void onPayoffComplete(platform::Event& event);
    void stopListening();

    Phase _phase = Phase::Opening;
    double _heat = 0;
    std::optional<platform::Point> _grabPoint;
    int _targetDrillRotation = 0;
    int _targetBowX = 0;
    double _targetBowScaleY = 1;
    double _targetBowRotation = 0;
    double _lastStringX = 0;
    double _lastSpeed;
    bool _panSceneComplete = false;
    double _tweenTime = 0;
    int _flicker = 0;
    double _waitTimer = END_WAIT;

    std::shared_ptr<platform::MovieClip> _scene;
    std::shared_ptr<platform::MovieClip> _sky;
    std::shared_ptr<platform::MovieClip> _ground;
    std::shared_ptr<platform::MovieClip> _fire;
    std::unique_ptr<Drill> _drill;
    std::shared_ptr<platform::MovieClip> _snowflakeContainer;
    std::shared_ptr<StartTheFirePayoff> _payoff;
    std::shared_ptr<ChallengeTimer> _challengeTimer;
    std::unique_ptr<ChallengeStopwatch> _stopwatch;
    std::shared_ptr<ClickableFactoid> _factoid;
    std::unique_ptr<ParticleEmitter> _smoke;
    std::unique_ptr<ParticleEmitter> _flames;
    std::unique_ptr<ParticleEmitter> _snowflakes;

    std::optional<framework::BasicTween> _skyTween;
    std::optional<framework::BasicTween> _groundScaleTween;
    std::optional<framework::BasicTween> _groundYTween;
    std::optional<framework::BasicTween> _fireTween;
    std::optional<framework::BasicTween> _glowTween;

    std::vector<std::shared_ptr<framework::BasicSound>> _rubAudio;
    std::shared_ptr<framework::BasicSound> _smokeSound;
    std::shared_ptr<framework::BasicSound> _igniteSound;
    std::shared_ptr<framework::BasicSound> _movieSound;
};

} // namespace game
