#include "game/screens/challenge/challenges/kite/Kite.h"

#include "game/screens/challenge/challenges/ui/ScreenArea.h"
#include "platform/display/MovieClip.h"

#include <algorithm>
#include <cmath>

namespace game {

using platform::Point;

Kite::Kite(std::shared_ptr<platform::MovieClip> mc) : _mc(std::move(mc)) {}

void Kite::build() {
    _mc->setX(0);
    _mc->setY(0);
    addChild(_mc);
    _kitePoint = {x(), y()};
    _stageRect = {0, 0, ScreenArea::width(), ScreenArea::height()};
    _kiteBottom = _stageRect.height - BOTTOM_KITE_RANGE * _stageRect.height;
}

void Kite::tick(double dt) {
    if (!_mc)
        return;
    // The second test sees the first one's result, so a slow drift survives the drag.
    if (_kiteSpeed.x > DRAG_THRESHOLD)
        _kiteSpeed.x -= AIR_DRAG * dt;
    if (_kiteSpeed.x < -DRAG_THRESHOLD)
        _kiteSpeed.x += AIR_DRAG * dt;
    _kiteSpeed.y = std::min(MAX_FALL_SPEED, _kiteSpeed.y + GRAVITY * dt);

    _kitePoint = _kitePoint + Point{_kiteSpeed.x * dt, _kiteSpeed.y * dt};
    // Resting on the line keeps the fall speed, so a push upward first has to cancel it.
    _kitePoint.y = std::min(_kitePoint.y, _kiteBottom);
    setX(_kitePoint.x);
    setY(_kitePoint.y);

    if (_kiteSpeed.x > 0)
        _mc->setRotation(std::min(MAX_KITE_ROTATION, _mc->rotation() + ROTATION_SPEED * dt));
    else if (_kiteSpeed.x < 0)
        _mc->setRotation(std::max(-MAX_KITE_ROTATION, _mc->rotation() - ROTATION_SPEED * dt));

    // Only the shown place is held at an edge: the tracked one must come back on screen first.
    if (x() + stageOffsetX > _stageRect.width) {
        setX(_stageRect.width - stageOffsetX);
        _kiteSpeed.x = 0;
    }
    if (x() + stageOffsetX < 0) {
        setX(-stageOffsetX);
        _kiteSpeed.x = 0;
    }

    _kiteAngleX += ORBIT_SPEED_X * dt;
    _kiteAngleY += ORBIT_SPEED_Y * dt;
    _mc->setX(RANGE_X * std::sin(_kiteAngleX));
    _mc->setY(RANGE_Y * std::cos(_kiteAngleY));
}

void Kite::setTravelSpeed(const Point& speed) {
    const double length = std::hypot(speed.x, speed.y);
    if (!(length > 0) || !std::isfinite(length))
        return;
    _kiteSpeed = _kiteSpeed + Point{speed.x / length * KITE_SPEED, speed.y / length * KITE_SPEED};
    // Leftward and upward pushes are not capped: quick pushes that way add up.
    _kiteSpeed.x = std::min(_kiteSpeed.x, MAX_KITE_SPEED);
    _kiteSpeed.y = std::min(_kiteSpeed.y, MAX_KITE_SPEED);
}

std::shared_ptr<platform::DisplayObject> Kite::keyAnchor() const {
    return _mc ? _mc->getChildByName("keyAnchor") : nullptr;
}

Point Kite::getStringAnchor(const platform::DisplayObject& space) const {
    if (!_mc)
        return {};
    return space.globalToLocal(_mc->localToGlobal({0, 0}));
}

void Kite::dispose() {
    removeChildren();
    _mc.reset();
}

} // namespace game
