#pragma once

#include "framework/motion/BasicTween.h"
#include "game/screens/challenge/AbstractChallenge.h"
#include "game/screens/challenge/ChallengeID.h"
#include "platform/display/Point.h"
#include "platform/display/Sprite.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class ArtContract;
class DisplayObject;
class DisplayObjectContainer;
class MouseEvent;
} // namespace platform
namespace framework {
class BasicSound;
class Timeline;
} // namespace framework

namespace game {

class ChallengeInfo;
class ChallengeScoreboard;
class ChallengeStopwatch;

// The tomahawk game's own scenery classes. The bow-and-arrow game has scene classes of the same names
// (with camera limits); these live in a namespace of their own so the two never meet.
namespace tomahawk {

struct ParallaxLayer {
    std::shared_ptr<platform::DisplayObject> view;
    double initialPosX = 0;
    double initialPosY = 0;
    double horizSpeed = 1;
    double vertSpeed = 1;
};

// Layers that slide against a camera at their own speeds, back to front. The camera is free: no
// limits hold it.
class ParallaxScene : public platform::Sprite {
public:
    // Takes the view over at `scale`, where it stands now (relative to the scene); it stops taking
    // pointer input of its own, so presses over it reach whoever listens above the scene.
    void addLayer(const std::shared_ptr<platform::DisplayObject>& view, double scale, double horizSpeed,
                  double vertSpeed);
    const platform::Point& cameraPos() const { return _cameraPos; }
    void setCameraPos(const platform::Point& pos);
    const std::vector<ParallaxLayer>& layers() const { return _layers; }

private:
    platform::Point _cameraPos{0, 0};
    std::vector<ParallaxLayer> _layers;
};

} // namespace tomahawk

// Four targets in a row (a tree, a skull, a pot and a pumpkin): the camera pans to each, a tomahawk
// rises into view, and a dot runs a looping figure in the crosshair over the target. One tap throws;
// it hits when the dot is close enough to the centre, and scores the target's maximum divided by the
// seconds the player took (never more than the maximum). After the fourth throw the game passes with
// its score. No time limit, no countdown; a stopwatch shows the time of the current throw.
class TomahawkThrowChallenge final : public AbstractChallenge {
public:
    // A run: Opening (built, not shown yet) → Panning (the camera moves to the next target; the tree
    // needs no move) → Intro (its tomahawk rises into view) → Aiming (the dot runs its figure, the
    // stopwatch counts and one press throws) → Throwing (the hit or the miss plays out) → Panning to
    // the next target, or Over after the fourth: the run has passed with its points. Art the game
    // cannot play (a tomahawk with no frame after its ground hit) is refused as broken art is.
    enum class Phase { Opening, Panning, Intro, Aiming, Throwing, Over };

    static constexpr const char* ID = ChallengeID::TOMAHAWK_THROW;
    static constexpr const char* NAME = "TomahawkThrowChallenge";
    static constexpr const char* ACHV_POINTS1 = "tomahawkThrow_points1";
    static constexpr const char* ACHV_POT = "tomahawkThrow_pot";
    static constexpr const char* ACHV_PUMPKIN = "tomahawkThrow_pumpkin";
    static constexpr const char* ACHV_ACCURACY1 = "tomahawkThrow_accuracy1";
    static constexpr const char* POINTS_UNIT = "Points";

    static constexpr int TARGET_COUNT = 4;
    static constexpr double AIM_DOT_SPEED = std::numbers::pi / 2;
    static constexpr double AIM_DOT_MAX_DIST = 120;
    static constexpr double AIM_DOT_HIT_THRESHOLD = 45;
    // The pumpkin's figure turns slower.
    static constexpr double PUMPKIN_AIM_FACTOR = 0.8;
    static constexpr int CAMERA_PAN_FRAMES = 100;
    static constexpr double CROSSHAIR_FADE_TIME = 1;
    // The crosshair shrinks with the target's scale, plus this, up to full size.
    static constexpr double CROSSHAIR_SCALE_MARGIN = 0.2;
    static constexpr double FRONT_MIDGROUND_SPEED = 0.5;
    static constexpr int TARGET1_MAX_POINTS = 100;
    static constexpr int TARGET2_MAX_POINTS = 150;
    static constexpr int TARGET3_MAX_POINTS = 200;
    static constexpr int TARGET4_MAX_POINTS = 250;
    static constexpr double POINT_TIME_FACTOR = 1;
    static constexpr int ACHV_POINTS1_GOAL = 350;
    static constexpr int ACHV_ACCURACY1_HITS = 3;
    // Placing the farther targets: their scales and their shifts down (negative: up).
    static constexpr double SKULL_SCALE = 0.83;
    static constexpr double POT_SCALE = 0.62;
    static constexpr double PUMPKIN_SCALE = 0.45;
    static constexpr double SKULL_SHIFT = 50;
    static constexpr double POT_SHIFT = 50;
    static constexpr double PUMPKIN_SHIFT = -20;
    static constexpr double STOPWATCH_Y = 10;

    // The scene layers, back to front, and their speeds against the camera.
    struct SceneLayer {
        const char* name;
        double speed;
    };
    static constexpr std::array<SceneLayer, 6> LAYERS{{{"sky", 0.2},
                                                       {"treesDistant", 0.25},
                                                       {"distantMidground", 0.3},
                                                       {"backMidground", 0.4},
                                                       {"frontMidground", FRONT_MIDGROUND_SPEED},
                                                       {"foreground", 1}}};
    // The tomahawk clips' labels, in the order of their frames.
    static constexpr std::array<const char*, 8> TOMAHAWK_LABELS{"intro",
                                                                "idle",
                                                                "throw_hit",
                                                                "throw_hit_outro",
                                                                "throw_hit_outro_end",
                                                                "throw_miss",
                                                                "throw_miss_outro",
                                                                "ground_hit"};

    TomahawkThrowChallenge();
    ~TomahawkThrowChallenge() override;

    // The challenge's record in the registry: title, how to play, fact and goals.
    static ChallengeInfo* challengeInfo();
    static const platform::ArtContract& artContract();
    const platform::ArtContract& contract() const override { return artContract(); }

    void init() override;
    void open() override;
    void setPaused(bool paused) override;
    void dispose() override;

    // Points for a hit on a target worth `maxPoints` after `milliseconds` of aiming: the maximum
    // within the first second (a throw at 0 ms included), then the maximum divided by the seconds,
    // rounded to the nearest whole point.
    static int pointsFor(int maxPoints, std::int64_t milliseconds);
    // The dot's place in the crosshair for target 1 to 4 at aim angle `angle`, with the dot's size
    // correction `k`.
    static platform::Point aimDotPosition(int target, double angle, double k);
    // The crosshair's share of its full size over a target of that scale.
    static double crosshairFactor(double targetScale);
    // The aim angle after `deltaTime` seconds on target 1 to 4, kept in [0, 2π).
    static double advanceAimAngle(double angle, double deltaTime, int target);
    static int maxPointsOf(int target);

protected:
    void build() override;
    void update(double deltaTime) override;

private:
    struct Target {
        std::shared_ptr<platform::MovieClip> clip;
        std::shared_ptr<platform::DisplayObject> locator;
    };

    void buildScene(platform::MovieClip& lib);
    void buildTargets(double s);
    void buildUI(double s);
    void startNextTarget();
    void startIntro();
    void updateCrosshair(double deltaTime);
    void placeCrosshair();
    void onTomahawkComplete(platform::Event& event);
    void onIntroEnd();
    void onThrowHit();
    void onHitOutro();
    void onMouseDown(platform::MouseEvent& event);
    void throwTomahawk();
    void stepFlight();
    // The stopwatch counts only while the game wants it to and is not paused.
    void runStopwatch();
    void holdStopwatch();
    void zeroStopwatch();
    void playSound(const std::string& id) const;
    // What the contract cannot say: each tomahawk needs a frame after its "ground_hit" for a miss to
    // end on. Gives the gaps in the contract's short form.
    static std::vector<std::string> tomahawksWithoutAnEnd(const platform::DisplayObjectContainer& lib);

    Phase _phase = Phase::Opening;

    int _currentTarget = 0;
    std::shared_ptr<platform::MovieClip> _target;
    std::shared_ptr<platform::DisplayObject> _targetLocator;
    double _crosshairAimDotAngle = 0;
    double _crosshairFadeFuse = 0;
    std::shared_ptr<platform::MovieClip> _crosshairTarget;
    std::optional<framework::BasicTween> _panSceneTween;
    std::shared_ptr<framework::Timeline> _tomahawkTimeline;
    std::shared_ptr<framework::Timeline> _targetTimeline;
    std::optional<framework::BasicTween> _tomahawkXTween;
    std::optional<framework::BasicTween> _tomahawkYTween;
    std::optional<framework::BasicTween> _tomahawkScaleTween;
    // What a flight moves and where it lands, fixed at the throw: a pause can let the clip reach the
    // next target's turn before the flight ends.
    std::shared_ptr<platform::MovieClip> _flyingTomahawk;
    std::shared_ptr<platform::MovieClip> _flightTarget;
    int _totalHits = 0;
    std::shared_ptr<platform::MovieClip> _factoid;

    std::shared_ptr<tomahawk::ParallaxScene> _scene;
    std::shared_ptr<platform::MovieClip> _foreground;
    std::shared_ptr<platform::MovieClip> _frontMidground;
    std::array<Target, TARGET_COUNT> _targets;
    std::shared_ptr<platform::MovieClip> _crosshair;
    std::shared_ptr<platform::MovieClip> _crosshairAimDot;
    std::shared_ptr<ChallengeScoreboard> _scoreboard;
    std::unique_ptr<ChallengeStopwatch> _stopwatch;
    std::map<std::string, std::shared_ptr<framework::BasicSound>> _sounds;

    friend struct TomahawkThrowChallengeProbe;
};

} // namespace game
