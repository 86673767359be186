/*
 * Moves a dot along a looping path, one step per tick, and after each step judges whether it
 * stands in the crosshairs. The ring's visibility records that verdict, and fire() reads it to
 * choose between hit and miss. Nothing moves until setMoving(true), which picks the next path and
 * resets the angles. A stopped dot stays up for a wait, then fades.
 */
#include "game/screens/challenge/challenges/goldenSpike/GoldenSpikeTarget.h"

#include "game/screens/challenge/challenges/goldenSpike/GoldenSpikeEvent.h"
#include "platform/display/MovieClip.h"

#include <algorithm>
#include <cmath>

namespace game {

GoldenSpikeTarget::GoldenSpikeTarget(std::shared_ptr<platform::MovieClip> clip) : view(std::move(clip)) {
    view->setMouseEnabled(false);
    view->setMouseChildren(false);
    _dot = view->findAs<platform::MovieClip>("dot");
    _dotFace = _dot->findAs<platform::MovieClip>("dot");
    _ring = _dot->findAs<platform::MovieClip>("ring");
    _dot->stop();
    _dotFace->stop();
    _ring->stop();
    _dot->setVisible(false);
}

void GoldenSpikeTarget::tick() {
    if (_moving) {
        const Mode& mode = MODES[std::size_t(_mode)];
        _dot->setVisible(true);
        // In the first mode x is 60 * cos(t / 20) and y is 60 * sin(t / 10), so the dot swings up
        // and down twice for each trip across and back.
        _dot->setX(RANGE * std::cos(_xAngle / mode.x));
        _dot->setY(RANGE * std::sin(_yAngle / mode.y));
        _xAngle += mode.speed;
        _yAngle += 2 * mode.speed;
        judgeLock();
    }
    if (!_moving && --_waitTimer < 0)
        _dot->setAlpha(std::max(0.0, _dot->alpha() - FADE));
}

// A stopped target keeps its ring and power: the landing of a strike still reads the release's power.
void GoldenSpikeTarget::judgeLock() {
    if (std::hypot(_dot->x(), _dot->y()) < LOCK_RADIUS && _dot->y() < LOCK_TOP) {
        _ring->setVisible(true);
        _locked = true;
    } else {
        // Leaving the lock spends the chance, so a dot that stays outside costs nothing more.
        if (_locked) {
            _locked = false;
            --_chances;
        }
        _ring->setVisible(false);
    }
    setPower(_chances);
    if (_chances < 1) {
        dispatchEvent(GoldenSpikeEvent(GoldenSpikeEvent::SPIKE_MISS));
        _dot->setAlpha(0);
        // This refills the chances for the next turn but leaves the power at 0.
        setMoving(false);
    }
}

void GoldenSpikeTarget::setMoving(bool moving) {
    if (moving && !_moving) {
        _mode = (_mode + 1) % int(MODES.size());
        _xAngle = 0;
        _yAngle = 0;
        _ring->setVisible(false);
        _dot->setX(RANGE);
        _dot->setY(0);
    }
    _chances = CHANCES;
    _locked = false;
    _moving = moving;
    if (moving)
        _dot->setAlpha(1);
}

void GoldenSpikeTarget::setPower(int power) {
    if (power == _power)
        return;
    // Frames count from 1, so power 0 keeps the last picture.
    if (power > 0) {
        _dotFace->gotoAndStop(power);
        _ring->gotoAndStop(power);
    }
    _power = power;
}

void GoldenSpikeTarget::fire() {
    if (!_moving)
        return;
    _waitTimer = WAIT_STEPS;
    dispatchEvent(
        GoldenSpikeEvent(_ring->visible() ? GoldenSpikeEvent::SPIKE_HIT : GoldenSpikeEvent::SPIKE_MISS));
}

} // namespace game
