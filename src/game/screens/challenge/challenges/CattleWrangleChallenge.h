#pragma once

#include "framework/motion/BasicTween.h"
#include "framework/util/Range.h"
#include "framework/util/RangeConverter.h"
#include "game/animation/TimeBomb.h"
#include "game/screens/challenge/AbstractChallenge.h"
#include "game/screens/challenge/ChallengeID.h"
#include "platform/display/Point.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class ArtContract;
class MouseEvent;
class Sprite;
} // namespace platform
namespace framework {
class BasicSound;
class BitmapShape;
} // namespace framework

namespace game {

class Cattle;
class CattleWrangleIface;
class ChallengeInfo;
class ChallengeScoreBoost;
class Lasso;

// Cattle roping: a lasso spins in hand near the bottom of the screen; the player presses in the lower
// half, drags the loop and flicks it up. The loop flies into the depth of the scene and falls onto a
// landing line the throw's strength fixes. One cow at a time walks across the field; the falling loop
// ropes it when it passes over it at the right depth. Ten cows make a game, the score is the number
// roped. No time limit; the run always passes with its score.
class CattleWrangleChallenge final : public AbstractChallenge {
public:
    // The loop: Resting (spinning in hand, following its centre) → Dragging (a press on the lower half;
    // it follows the pointer; a pause puts it back to Resting without a throw) → Thrown (the release)
    // → Peaked (it falls: the landing line is fixed) → Landed (it crossed the line; Resting again
    // 50/60 s later) or Roped (a catch; cow and loop reset 2.5 s later, back to Resting). Once ten
    // cows are counted no loop or cow resets, and the run ends 0.5 s later.
    enum class Phase { Resting, Dragging, Thrown, Peaked, Landed, Roped };

    static constexpr const char* ID = ChallengeID::CATTLE_WRANGLE;
    static constexpr const char* NAME = "CattleWrangleChallenge";
    static constexpr const char* UNIT = "CATTLE";
    static constexpr const char* ACHV_3 = "cwc_g1";
    static constexpr const char* ACHV_5 = "cwc_g2";
    static constexpr const char* ACHV_7 = "cwc_g3";
    static constexpr int NUM_CATTLE = 10;
    // The flight depth that counts as a full throw.
    static constexpr double MAX_DISTANCE = -725;
    static constexpr double GRAVITY = 0.6;
    static constexpr double FOLLOW = 0.2;
    static constexpr double MAX_SIDE_SPEED = 10;
    static constexpr double MAX_UP_SPEED = -16;
    static constexpr double DECAY = 0.01;
    static constexpr double LOOP_SCALE = 2;
    static constexpr double DEPTH_SCALE = 1200;
    // The catch test hides the front loop behind a cow only past this depth.
    static constexpr double BEHIND_DEPTH = -100;
    static constexpr double RESET_TIME = 50.0 / 60;
    static constexpr double COW_TIME = 2.5;
    static constexpr double END_TIME = 0.5;
    static constexpr int COW_SOUND_TICKS = 2;
    // The landing range: this depth lands just beyond the fence, depth 0 below the screen.
    static constexpr double FAR_DEPTH = -392;
    static constexpr double FAR_LINE_BELOW_FENCE = 20;
    static constexpr double NEAR_LINE_BELOW_SCREEN = 100;
    static constexpr double COW_BAND_BOTTOM = 90;
    static constexpr double LASSO_Y_FROM_BOTTOM = 300;
    static constexpr double ROPE_BELOW_SCREEN = 50;
    static constexpr double ROPE_LENGTH = 560;
    static constexpr double YEEHAW_Y = 0.25;
    static constexpr int PAN_FRAMES = 120;

    CattleWrangleChallenge();
    ~CattleWrangleChallenge() override;

    static ChallengeInfo* challengeInfo();
    static const platform::ArtContract& artContract();
    const platform::ArtContract& contract() const override { return artContract(); }

    void init() override;
    void open() override;
    void setPaused(bool paused) override;
    void dispose() override;

protected:
    void build() override;
    void update(double deltaTime) override;

private:
    struct PanTween {
        std::shared_ptr<platform::DisplayObject> clip;
        bool scaleY;
        framework::BasicTween tween;
    };

    void buildScene(platform::MovieClip& lib);
    void reset();
    void listenForGrab();
    void grabLoop(platform::MouseEvent& event);
    void throwRope();
    void stepPan();
    void stepFlight(double k, double deltaTime);
    void stepRest(double k, double deltaTime);
    void sampleVelocity();
    void moveCattle(double deltaTime);
    void catchCow();
    void setRope();
    void setCattleCount(int count);
    void onCattleComplete(platform::Event& event);
    void onScoreBoostComplete(platform::Event& event);
    void onCowSpawn();
    void setLoopAlpha(double alpha);
    void setLoopScale(double scale);
    void moveLoops(double dx, double dy);
    bool thrown() const { return _phase != Phase::Resting && _phase != Phase::Dragging; }
    bool peaked() const {
        return _phase == Phase::Peaked || _phase == Phase::Landed || _phase == Phase::Roped;
    }
    void play(const std::string& id) const;

    Phase _phase = Phase::Resting;
    double _throwSpeedX = 0;
    double _throwSpeedY = 0;
    double _lassoSpeed = 0;
    double _distance = 0;
    double _lastX = 0;
    double _lastY = 0;
    double _groundY = 999;
    double _resetTimer = RESET_TIME;
    double _cowTimer = COW_TIME;
    double _endTimer = END_TIME;
    int _cattleRoped = 0;
    int _cattleCount = 0;
    bool _panSceneComplete = false;
    bool _ended = false;
    platform::Point _loopCenter;
    platform::Point _pointer;
    framework::Range _depthRange;
    framework::Range _lineRange;
    std::optional<framework::RangeConverter> _throwConverter;
    TimeBomb _cowBomb;

    std::shared_ptr<platform::MovieClip> _scene;
    std::vector<PanTween> _pan;
    std::shared_ptr<platform::MovieClip> _yeehaw;
    std::shared_ptr<framework::BitmapShape> _throwLoopFront;
    std::shared_ptr<framework::BitmapShape> _throwLoopBack;
    std::shared_ptr<framework::BitmapShape> _rope;
    std::shared_ptr<Cattle> _cow;
    std::shared_ptr<Cattle> _currCattle;
    std::unique_ptr<Lasso> _lasso;
    std::shared_ptr<platform::Sprite> _lassoHit;
    bool _hitListening = false;
    bool _walkPaused = false;
    std::unique_ptr<CattleWrangleIface> _iface;
    std::shared_ptr<ChallengeScoreBoost> _scoreBoost;
    std::shared_ptr<AmbientSound> _lassoLoop;
    std::map<std::string, std::shared_ptr<framework::BasicSound>> _sounds;

    friend struct CattleWrangleChallengeProbe;
};

} // namespace game
