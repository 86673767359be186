/*
 * Hangs the key from the kite's anchor by means of a hidden Segment: update() reads the anchor,
 * turns the segment toward it, then moves the segment's foot under it. Without an anchor, or after
 * dispose(), update() does nothing.
 */
#include "game/screens/challenge/challenges/kite/KiteKey.h"

#include "game/screens/challenge/challenges/kite/Segment.h"
#include "platform/display/MovieClip.h"

#include <cmath>
#include <numbers>

namespace game {

KiteKey::KiteKey(std::shared_ptr<platform::MovieClip> mc) : _mc(std::move(mc)) {}

void KiteKey::build(std::shared_ptr<platform::DisplayObject> anchor) {
    _mc->setX(0);
    _mc->setY(0);
    addChild(_mc);
    _keyAnchor = std::move(anchor);
    if (_keyAnchor)
        _keyAnchor->setVisible(false);
    // Measured before any rotation, which could change the height.
    _kh = _mc->height();
    _keySeg = std::make_shared<Segment>(_kh, SEGMENT_THICKNESS);
    _keySeg->setVisible(false);
    addChild(_keySeg);
}

void KiteKey::update(double) {
    if (!_mc || !_keyAnchor)
        return;
    const auto a = globalToLocal(_keyAnchor->localToGlobal({0, 0}));
    _mc->setX(a.x);
    _mc->setY(a.y);
    // The foot still stands where the last tick left it, which makes the key lag behind the kite.
    // With the anchor straight above it the angle is -90 and the key's rotation 0.
    const double degrees = std::atan2(a.y - _keySeg->y(), a.x - _keySeg->x()) * 180 / std::numbers::pi;
    _keySeg->setRotation(degrees);
    // The guide's foot hangs a key's length below the anchor, offset sideways as its pin is.
    const double pinOffset = _keySeg->getPin().x - _keySeg->x();
    _keySeg->setX(a.x - pinOffset);
    _keySeg->setY(a.y + _kh);
    _mc->setRotation(degrees + HANG_ROTATION);
}

double KiteKey::keyRotation() const {
    return _mc ? _mc->rotation() : 0;
}

void KiteKey::dispose() {
    removeChildren();
    _mc.reset();
    _keyAnchor.reset();
    _keySeg.reset();
}

} // namespace game
