/*
 * Carries a piece of debris through its passes: build() stores the start point and begins the
 * first one, update() moves the piece until it leaves on the right, and reset() sends it back with
 * fresh random speeds. Only an active piece moves.
 */
#include "game/screens/challenge/challenges/kite/Debris.h"

#include "framework/util/Randomizer.h"
#include "game/screens/challenge/challenges/ui/ScreenArea.h"
#include "platform/display/MovieClip.h"

#include <cmath>

namespace game {

using framework::Randomizer;

Debris::Debris(std::shared_ptr<platform::MovieClip> mc) : _mc(std::move(mc)) {
    setName(_mc->name());
    _isFactoid = _mc->name() == FACTOID_NAME;
}

void Debris::build() {
    _mc->setX(0);
    _mc->setY(0);
    addChild(_mc);
    _startPoint = {x(), y()};
    reset();
}

// Difficulty 0.5 gives 400 + 0.5 * 700 = 750, and the badge gets 0.5 * 1100 = 550, each plus up to
// 200.
void Debris::updateSpeed(double difficulty) {
    _roundDiff = difficulty;
    _speedX =
        _isFactoid ? FACTOID_SPEED * SPEED_X_MAX : SPEED_X_MIN + difficulty * (SPEED_X_MAX - SPEED_X_MIN);
    _speedX += Randomizer::getRandom(0, SPEED_BUFFER);
}

void Debris::reset() {
    _rotationSpeed = Randomizer::getRandom(ROTATION_MIN, ROTATION_MAX);
    // Uses the difficulty kept from the last updateSpeed() call, 0 before any.
    updateSpeed(_roundDiff);
    _speedY = Randomizer::getRandom(SPEED_Y_MIN, SPEED_Y_MAX);
    // The bob's phase carries on, so a later pass starts elsewhere in the swing.
    setX(_startPoint.x);
    setY(_startPoint.y);
    _active = true;
}

void Debris::setActive(bool active) {
    if (active) {
        reset();
        return;
    }
    _active = false;
    _speedX = 0;
    _speedY = 0;
    setVisible(false);
}

void Debris::update(double dt) {
    if (!_active || !_mc)
        return;
    // Taken before the move, so the exit test below sees the place reached on the tick before.
    const auto bounds = getBounds(nullptr);
    setX(x() + _speedX * dt);
    setY(y() + RANGE_Y * std::sin(_angleY));
    _angleY -= _speedY * dt;
    _mc->setRotation(_mc->rotation() + _rotationSpeed * dt);
    if (bounds.x >= ScreenArea::width() * ScreenArea::scale()) {
        reset();
        // The badge crosses the screen once.
        if (_isFactoid)
            setActive(false);
    }
}

void Debris::dispose() {
    removeChildren();
    _mc.reset();
    _active = false;
}

} // namespace game
