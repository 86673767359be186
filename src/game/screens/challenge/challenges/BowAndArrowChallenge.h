#pragma once

#include "game/screens/challenge/AbstractChallenge.h"
#include "game/screens/challenge/ChallengeAchievement.h"
#include "game/screens/challenge/ChallengeID.h"
#include "platform/display/Point.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class ArtContract;
class DisplayObject;
class DisplayObjectContainer;
class MouseEvent;
} // namespace platform
namespace framework {
class AudioSWF;
class BasicSound;
class BitmapShape;
class Timeline;
} // namespace framework

namespace game {

class ChallengeInfo;
class ChallengeScoreboard;

namespace bowAndArrow {
class Arrow;
class ParallaxScene;
} // namespace bowAndArrow

// The archery game: press on the archer and drag back to draw and aim, let go to shoot. Ten arrows
// fly under gravity with the camera following; a hit scores more the nearer it strikes the target's
// middle height. A press elsewhere drags the camera sideways, with inertia. No clock, no countdown;
// the game always passes with its score.
class BowAndArrowChallenge final : public AbstractChallenge {
public:
    // A run: Aiming (the arrow rests on the bow; presses wait while the camera comes home) → a press
    // on the archer: Drawing (the pull draws and turns), or a press beside him: Panning (the drag moves
    // the camera); a pause takes either back to Aiming, and so does the end of a pan. Drawing → (the
    // release) Flying → (a strike, or a fall past the world) Landed → (NEXT_SHOT_TIME or a press)
    // Aiming with the next arrow, or Ended once all ten are shot: nothing more happens then.
    // Art that passed its contract but cannot be laid out (no rest frame, no arrow length, no room for
    // the camera) is refused as broken art is: the run never reaches Aiming.
    enum class Phase { Aiming, Drawing, Panning, Flying, Landed, Ended };

    static constexpr const char* ID = ChallengeID::BOW_AND_ARROW;
    static constexpr const char* NAME = "BowAndArrowChallenge";
    static constexpr const char* RESULT_UNIT = "Points";

    static inline const ChallengeAchievement GOAL_ALL_TARGETS{"bowAndArrow_allTargets",
                                                              "Hit every target at least once."};
    static inline const ChallengeAchievement GOAL_SCORE1{"bowAndArrow_score1", "Earn 300 points."};
    static inline const ChallengeAchievement GOAL_SCORE2{"bowAndArrow_score2", "Earn 600 points."};

    static constexpr int ARROW_COUNT = 10;
    static constexpr double MAX_ARROW_SPEED = 3100;
    static constexpr double GRAVITY = 2000;
    static constexpr double LEDGE_DISTANCE = 1500;
    static constexpr double Y_DEATH_PLANE = 1750;
    static constexpr double INITIAL_PAN_TIME = 2;
    static constexpr double PAN_TIME = 1;
    static constexpr double NEXT_SHOT_TIME = 1.2;
    static constexpr int GUIDE_DOT_COUNT = 8;
    static constexpr double GUIDE_DOT_TIME_INTERVAL = 0.05;
    static constexpr int TRACE_DOT_COUNT = 4;
    static constexpr double TRACE_DOT_TIME_INTERVAL = 0.05;
    static constexpr int TARGET_LOG_MIN_POINTS = 10;
    static constexpr int TARGET_LOG_MAX_POINTS = 15;
    static constexpr int TARGET_HIDE_MIN_POINTS = 15;
    static constexpr int TARGET_HIDE_MAX_POINTS = 20;
    static constexpr int TARGET_PUMPKIN_MIN_POINTS = 20;
    static constexpr int TARGET_PUMPKIN_MAX_POINTS = 25;
    static constexpr int POINTS_FACTOR = 10;
    static constexpr double WATERFALL_VOLUME = 0.7;
    static constexpr int GOAL_SCORE1_POINTS = 300;
    static constexpr int GOAL_SCORE2_POINTS = 600;

    // A slow frame counts as this much at most, so an arrow never jumps further in one step.
    static constexpr double MAX_TICK = 1.0 / 30;
    // A pull of this share of the stage width draws the bow fully.
    static constexpr double FULL_DRAW_PULL = 0.15;
    // The bow's creak plays once a shot, when the draw first passes this.
    static constexpr double PULL_SOUND_DRAW = 0.15;
    // The archer turns by the pull's angle plus this, scaled by the draw, within the limits (degrees).
    static constexpr double AIM_TURN_OFFSET = 45;
    static constexpr double MIN_ARCHER_ROTATION = -20;
    static constexpr double MAX_ARCHER_ROTATION = 39;
    // A camera drag takes one move event as 1/60 s when it measures its speed.
    static constexpr double DRAG_STEP_TIME = 1.0 / 60;
    static constexpr double CAMERA_INERTIA = 0.95;
    static constexpr double GUIDE_DOT_DRIFT = 0.05;
    static constexpr double DOT_FADE = 0.9;
    // The waterfall is heard from the left camera limit and fades as the camera goes right.
    static constexpr double WATERFALL_PAN_FACTOR = -3;
    static constexpr double WATERFALL_FALL_OFF = 0.4;
    // The camera may go this share of the screen past the midground's left edge and up to its right.
    static constexpr double CAMERA_LEFT_MARGIN = 0.7;
    static constexpr double CAMERA_RIGHT_MARGIN = 0.5;
    static constexpr double CAMERA_BOTTOM_MARGIN = 0.5;

    // The points of one target: its hit count this game and its range.
    struct Target {
        std::shared_ptr<platform::DisplayObject> hitArea;
        int minPoints = 0;
        int maxPoints = 0;
        int hits = 0;
    };

    static ChallengeInfo* challengeInfo();
    static const platform::ArtContract& artContract();
    const platform::ArtContract& contract() const override { return artContract(); }

    BowAndArrowChallenge();
    ~BowAndArrowChallenge() override;

    void init() override;
    void open() override;
    void backgroundTick(double deltaTime) override;
    void setPaused(bool paused) override;
    void dispose() override;

    // Points for a strike at `strike` (stage coordinates) on a target whose hit area has its origin
    // at the target's middle height: `max` there, falling to `min` at the rim and beyond. The strike
    // moves onto the hit area's vertical centre line.
    static int evaluatePoints(const platform::DisplayObject& hitArea, platform::Point& strike, int min,
                              int max);

protected:
    void build() override;
    void update(double deltaTime) override;

private:
    // The checks the contract cannot hold, logged as the contract's gaps are; false when one fails.
    bool measureDraw();
    bool buildCamera();
    void buildScene(const std::shared_ptr<platform::MovieClip>& lib);
    void buildTargets();
    void buildArcher();
    void buildArrows();
    void buildDots();
    void buildSounds();
    void replaceChildrenWithBitmapShapes(platform::DisplayObjectContainer& container, double scale,
                                         const std::shared_ptr<platform::DisplayObject>& hitArea = nullptr);

    void aimArrow();
    void flyArrow(double deltaTime);
    void landArrow(int points, const platform::Point& strike);
    int scoreHit(Target& target, platform::Point& strike);
    void nextShot();
    void resetScene();
    void startPanHome(double seconds);
    void holdShotOnLastFrame();
    bool shotUnderWay() const { return _phase == Phase::Flying || _phase == Phase::Landed; }
    platform::Point launchPoint(double t) const;

    void onMouseDown(platform::MouseEvent& event);
    void onMouseMove(platform::MouseEvent& event);
    void onMouseUp(platform::MouseEvent& event);
    void onScoreBoostComplete(platform::Event& event);

    std::shared_ptr<bowAndArrow::Arrow> currentArrowView() const;
    double stageWidth() const;

    Phase _phase = Phase::Aiming;
    int _currentArrow = 0;
    platform::Point _arrowVelocity{0, 0};
    double _arrowShaftLength = 0;
    double _guideDotsOffset = 0;
    double _autoPanTime = 0;
    double _autoPanFuse = 0;
    platform::Point _autoPanStartPos{0, 0};
    double _nextShotFuse = 0;
    int _archerFullDrawFrame = 1;
    int _archerNotDrawFrame = 1;
    platform::Point _mouseDownPt{0, 0};
    // Where the camera stood when a pan began.
    platform::Point _panCameraPt{0, 0};
    double _panCameraVelocity = 0;
    bool _playBowPullSFX = true;
    double _sceneScale = 1;

    std::shared_ptr<platform::MovieClip> _lib;
    std::shared_ptr<platform::DisplayObjectContainer> _midground;
    std::shared_ptr<platform::DisplayObjectContainer> _background;
    std::shared_ptr<platform::DisplayObjectContainer> _ledge;
    std::shared_ptr<platform::DisplayObject> _ledgeHitArea;
    std::shared_ptr<platform::DisplayObject> _dyk;
    std::shared_ptr<platform::DisplayObjectContainer> _targetLogView;
    std::shared_ptr<platform::DisplayObject> _factoidHitArea;
    std::shared_ptr<platform::MovieClip> _upper;
    std::shared_ptr<platform::DisplayObject> _archerHitArea;
    std::shared_ptr<platform::DisplayObjectContainer> _arrowMaster;
    Target _log{nullptr, TARGET_LOG_MIN_POINTS, TARGET_LOG_MAX_POINTS, 0};
    Target _hide{nullptr, TARGET_HIDE_MIN_POINTS, TARGET_HIDE_MAX_POINTS, 0};
    Target _pumpkin{nullptr, TARGET_PUMPKIN_MIN_POINTS, TARGET_PUMPKIN_MAX_POINTS, 0};
    std::shared_ptr<bowAndArrow::ParallaxScene> _scene;
    std::vector<std::shared_ptr<bowAndArrow::Arrow>> _arrows;
    std::vector<std::shared_ptr<framework::BitmapShape>> _guideDots;
    std::vector<std::shared_ptr<framework::BitmapShape>> _traceDots;
    std::shared_ptr<ChallengeScoreboard> _scoreboard;
    std::shared_ptr<framework::Timeline> _aimLine;
    std::shared_ptr<framework::AudioSWF> _waterfall;
    std::shared_ptr<framework::BasicSound> _bowPullAudio;
    std::shared_ptr<framework::BasicSound> _bowReleaseAudio;
    std::shared_ptr<framework::BasicSound> _hitDirtAudio;
    std::shared_ptr<framework::BasicSound> _hitTargetAudio;

    friend struct BowAndArrowProbe;
};

} // namespace game
