#pragma once

#include "framework/motion/BasicTween.h"
#include "game/screens/challenge/challenges/utils/AnimatedSprite.h"
#include "platform/display/ColorTransform.h"
#include "platform/display/Point.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class DisplayObject;
class Shape;
} // namespace platform
namespace framework {
class BasicSound;
}

namespace game {

// The player's ship: steering input becomes sideways motion with a boost and water drag; the picture
// tilts and shows turn frames; the crew figures are the lives. An island contact costs one crew
// member and gives a recovery during which the ship blinks and cannot be hurt; the last loss sinks it.
class MayflowerShip final : public AnimatedSprite {
public:
    static constexpr const char* LOST_CREW_MEMBER = "lostCrewMember";
    static constexpr const char* COLLIDER = "collider";
    static constexpr const char* CREW = "crew";

    static constexpr double SAIL_SPEED_X = 300;
    static constexpr double SAIL_SPEED_Y = 200;
    static constexpr double BOOST_SPEED = 200;
    static constexpr double BOOST_DECAY = 150;
    static constexpr double WATER_DRAG = 200;
    static constexpr double MIN_SPEED = 5;
    static constexpr double START_POS_SNAP = 2;
    static constexpr double RETURN_SPEED = 90;
    static constexpr double MAX_SHIP_ROTATION = 30;
    static constexpr double SINK_ROTATION = -10;
    static constexpr double DAMAGE_RECOVERY_TIME = 1.25;
    // Steering this strong plays a steer sound, once until it falls below the re-arm level.
    static constexpr double STEER_SOUND_INPUT = 0.7;
    static constexpr double STEER_REARM_INPUT = 0.5;
    // The push down during a crash.
    static constexpr double CRASH_INPUT_Y = 0.5;
    // The blink shades green and blue down to 0.75 over 10 ticks and back.
    static constexpr double BLINK_CHANGE = -0.25;
    static constexpr int BLINK_FRAMES = 10;

    static constexpr const char* FORWARD = "forward";
    static constexpr const char* FORWARD_LOOP = "forward_loop";
    static constexpr const char* LEFT_TURN = "left_turn";
    static constexpr const char* LEFT_TURN_MID = "left_turn_mid";
    static constexpr const char* RIGHT_TURN = "right_turn";
    static constexpr const char* RIGHT_TURN_MID = "right_turn_mid";
    static constexpr const char* IMPACT_CRASH = "impact_crash";
    static constexpr const char* IMPACT_CRASH_LOOP = "impact_crash_loop";
    static constexpr const char* IMPACT_FINISH = "impact_finish";
    static constexpr const char* IMPACT_FINISH_LOOP = "impact_finish_loop";

    // The animation segment the ship plays; None while it turns or once an animation has ended.
    enum class Anim { None, Forward, Crash, Landing };

    explicit MayflowerShip(std::shared_ptr<platform::MovieClip> mc);

    void build() override;
    void tick(double dt) override;

    void setInputDirection(const platform::Point& input);
    const platform::Point& inputDirection() const { return _input; }
    void boost() { _boost = BOOST_SPEED; }
    void setStartPosition(double x, double y);
    void takeDamage();
    void removeCrewMember();
    void landShip();
    void dispose();

    const std::shared_ptr<platform::DisplayObject>& collider() const { return _collider; }
    // The six probe points, in `space`.
    std::vector<platform::Point> getColliderPoints(const platform::DisplayObject* space) const;
    int livesLeft() const { return _livesLeft; }
    bool alive() const { return _alive; }
    bool takingDamage() const { return _takingDamage; }
    const platform::Point& speed() const { return _speed; }
    Anim anim() const { return _anim; }
    double boostLeft() const { return _boost; }

    bool shipMoving = true;
    int waterSpeed = 100;
    std::shared_ptr<platform::DisplayObject> lostCrewMember;
    std::vector<std::shared_ptr<framework::BasicSound>> sfxCrashes;
    std::vector<std::shared_ptr<framework::BasicSound>> sfxSteers;

private:
    int label(const char* name) const;
    void enter(Anim anim);
    void onFrameStep();
    void showTurnFrame();
    void crash();
    void blink();
    static double towardsZero(double speed, double drag);

    platform::Point _speed;
    platform::Point _input;
    double _boost = 0;
    platform::Point _startPosition;
    platform::Point _oldPosition;
    bool _returning = false;
    bool _ignoreInput = false;
    bool _alive = false;
    std::shared_ptr<platform::DisplayObject> _collider;
    std::vector<std::shared_ptr<platform::Shape>> _probes;
    std::vector<std::shared_ptr<platform::DisplayObject>> _crew;
    std::vector<std::shared_ptr<platform::DisplayObject>> _visibleCrew;
    int _livesLeft = 0;
    bool _canTakeDamage = true;
    bool _takingDamage = false;
    // Unset until the first hit.
    std::optional<double> _recoveryFuse;
    std::optional<framework::BasicTween> _blink;
    int _blinkDirection = 1;
    platform::ColorTransform _colorTransform;
    bool _steerPlayed = false;
    Anim _anim = Anim::None;
};

} // namespace game
