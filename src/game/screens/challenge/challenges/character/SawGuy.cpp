/*
 * Poses a figure from child clips so that its joints stay together while the handle moves. The
 * constructor measures joint offsets from the art; `move` rebuilds the pose from them, torso
 * first, since arms and head hang from its pin, and shadow last. `squat` and `setHeartRate` change
 * what `move` reads (torso height, shin places, breath), so the thighs, shadow and breathing
 * follow at the next `move`.
 */
#include "game/screens/challenge/challenges/character/SawGuy.h"

#include "platform/display/MovieClip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game {

using platform::DisplayObject;
using platform::MovieClip;
using platform::Point;

namespace {

std::shared_ptr<MovieClip> part(const MovieClip& view, const char* name) {
    return view.getChildAs<MovieClip>(name);
}

Point at(const DisplayObject& object) {
    return {object.x(), object.y()};
}

} // namespace

// The parameter is empty after the move, so later initialisers read the member through
// `this->view`, which is declared first and therefore built first.
SawGuy::SawGuy(std::shared_ptr<MovieClip> view, framework::Range handleRange, framework::Range torsoRange,
               framework::Range armRange)
    : view(std::move(view)), _handleRange(handleRange), _torsoRange(torsoRange), _armRange(armRange),
      _handleTorsoConvert(_handleRange, _torsoRange), _handleArmConvert(_handleRange, _armRange),
      _torso(part(*this->view, "torso")),
      _frontArm(part(*this->view, "bicep_front"), part(*this->view, "forarm_front")),
      _backArm(part(*this->view, "bicep_back"), part(*this->view, "forarm_back")),
      _frontThigh(part(*this->view, "thigh_front")), _backThigh(part(*this->view, "thigh_back")),
      _handle(part(*this->view, "handle")), _shinFront(this->view->getChildByName("shin_front")),
      _shinBack(this->view->getChildByName("shin_back")), _head(this->view->getChildByName("head")),
      _shadow(this->view->getChildByName("shadow")) {
    const auto handle = std::static_pointer_cast<MovieClip>(_handle);
    _handFront = handle->getChildByName("hand_front");
    _handBack = handle->getChildByName("hand_back");
    _frontWrist = at(*_handFront);
    _backWrist = at(*_handBack);
    _shinFrontStart = _shinFront->x();
    _shinBackStart = _shinBack->x();
    const Point pin = _torso.getPin();
    // Measured at the art's own lean; `move` adds these offsets to the new pin without turning
    // them.
    _neck = at(*_head) - pin;
    _frontShoulder = Point{_frontArm.x(), _frontArm.y()} - pin;
    _backShoulder = Point{_backArm.x(), _backArm.y()} - pin;
    const Point hips{_torso.x(), _torso.y()};
    _frontHip = Point{_frontThigh.x(), _frontThigh.y()} - hips;
    _backHip = Point{_backThigh.x(), _backThigh.y()} - hips;
}

void SawGuy::move(const Point& p) {
    _handle->setX(p.x);
    _handle->setY(p.y);
    _torso.setRotation(_handleTorsoConvert.convert(p.x));

    const Point pin = _torso.getPin();
    for (auto [arm, shoulder] :
         {std::pair{&_frontArm, _frontShoulder}, std::pair{&_backArm, _backShoulder}}) {
        arm->setX(pin.x + shoulder.x);
        arm->setY(pin.y + shoulder.y);
        arm->rotate(_handleArmConvert.convert(p.x));
    }
    _frontWrist = p + at(*_handFront);
    _backWrist = p + at(*_handBack);
    _frontArm.move(_frontWrist);
    _backArm.move(_backWrist);

    _head->setX(pin.x + _neck.x);
    _head->setY(pin.y + _neck.y);
    // Upright is -90 degrees: a torso at -74 leans by 16 and turns the head by 2.
    _head->setRotation((_torso.rotation() + 90) * HEAD_TURN_SHARE);

    // The phase advances per call, not by elapsed time: at 0.05 one breath takes about 126 calls.
    _breathPhase += breathSpeed;
    const double breath = std::sin(_breathPhase);
    _torso.view->setScaleX(1 + breath * breathDepth.x);
    _torso.view->setScaleY(1 + breath * breathDepth.y);

    const Point hips{_torso.x(), _torso.y()};
    _frontThigh.setX(hips.x + _frontHip.x);
    _frontThigh.setY(hips.y + _frontHip.y);
    _backThigh.setX(hips.x + _backHip.x);
    _backThigh.setY(hips.y + _backHip.y);
    reach(_backThigh, *_shinBack);
    reach(_frontThigh, *_shinFront);

    const double frontWidth = _shinFront->width();
    // With the front shin at 50, 20 wide, and the back one at 150, 30 wide, x is 20 and the width
    // 170, so the span ends at 190, 10 past the back shin.
    _shadow->setX(_shinFront->x() - frontWidth - SHADOW_MARGIN);
    _shadow->setWidth(
        std::abs(_shinBack->x() - _shinFront->x() + frontWidth + _shinBack->width() + 2 * SHADOW_MARGIN));
}

void SawGuy::reach(SquishyCharacterSegment& thigh, const DisplayObject& shin) {
    const double dx = shin.x() - thigh.x();
    const double dy = shin.y() - thigh.y();
    // For dx 30 and dy 40 the thigh turns to about 53 degrees and stretches to 50.
    thigh.setRotation(std::atan2(dy, dx) * 180 / std::numbers::pi);
    thigh.setWidth(std::hypot(dx, dy));
}

// Needs repeated calls to settle: for v = 20 a torso at 75 goes to 79, then 82.2, nearing 95,
// while each shin eases 10 outwards.
void SawGuy::squat(double v) {
    _torso.setY(_torso.y() + (STAND_Y + v - _torso.y()) * SQUAT_EASE);
    _shinFront->setX(_shinFront->x() + (_shinFrontStart - v / 2 - _shinFront->x()) * SQUAT_EASE);
    _shinBack->setX(_shinBack->x() + (_shinBackStart + v / 2 - _shinBack->x()) * SQUAT_EASE);
}

void SawGuy::setHeartRate(int h) {
    // A rate of 300 gives a depth of 0.024 by 0.048 and a speed of about 0.167; low, zero or
    // negative rates keep the resting values.
    const double rate = std::min(h, MAX_HEART_RATE);
    breathDepth.x = std::max(REST_BREATH_DEPTH.x, REST_BREATH_DEPTH.x * rate / DEPTH_HEART_RATE);
    breathDepth.y = std::max(REST_BREATH_DEPTH.y, REST_BREATH_DEPTH.y * rate / DEPTH_HEART_RATE);
    breathSpeed = std::max(REST_BREATH_SPEED, REST_BREATH_SPEED * rate / SPEED_HEART_RATE);
}

} // namespace game
