/*
 * Runs a cloud's drift and its strike, which advances a frame at each update. strike() arms it,
 * update() plays the warning glow, then calls the callback and plays the bolt, and reset() ends it
 * once the bolt has faded or whenever it is called. build() comes first, since it hides the glow
 * and the bolt and draws a first speed. Once dispose() drops the clip, strike() and update() do
 * nothing.
 */
#include "game/screens/challenge/challenges/kite/Cloud.h"

#include "framework/motion/easing/Quint.h"
#include "framework/util/Randomizer.h"
#include "platform/display/MovieClip.h"

#include <algorithm>
#include <cmath>

namespace game {

using framework::Randomizer;

namespace {
double lerp(double t, double min, double max) {
    return min + t * (max - min);
}
} // namespace

Cloud::Cloud(std::shared_ptr<platform::MovieClip> mc, StrikeCallback strikeCallback)
    : _mc(std::move(mc)), _strikeCallback(std::move(strikeCallback)) {
    setName(_mc->name());
    _strike = _mc->getChildAs<platform::MovieClip>("strike");
    _lightning = _mc->getChildAs<platform::MovieClip>("lightning");
}

void Cloud::build() {
    _mc->setX(0);
    _mc->setY(0);
    addChild(_mc);
    _strike->setAlpha(0);
    _lightning->setAlpha(0);
    updateSpeed(0);
}

// Difficulty 0.5 gives 80 + 0.5 * 320 = 240, plus up to 20. A later, lower difficulty doesn't
// bring back the slower flash rhythm.
void Cloud::updateSpeed(double difficulty) {
    _roundDiff = difficulty;
    _cloudSpeed =
        lerp(difficulty, CLOUD_SPEED_MIN, CLOUD_SPEED_MAX) + Randomizer::getRandom(0, CLOUD_SPEED_BUFFER);
    if (difficulty > FAST_FLASH_DIFFICULTY) {
        _maxCloudFlashes = 1;
        _flashFrame = std::max(MIN_FLASH_FRAME, _flashFrame - 1);
    }
}

void Cloud::strike() {
    if (!_mc)
        return;
    if (!_warnTween) {
        _warnTween.emplace(1, -1, WARN_FRAMES, framework::Quint::easeOut);
        _boltTween.emplace(1, -1, BOLT_FRAMES, framework::Quint::easeOut);
    }
    // reset() clears _active, so the flag has to be set after it.
    reset();
    _active = true;
    // Measured in this sprite's space, where the bolt is placed: a glow at x 0 and 200 wide puts
    // the bolt between 80 and 120.
    const auto r = _strike->getBounds(this);
    _lightning->setScaleX(static_cast<int>(std::floor(Randomizer::getRandom(0, 100))) % 2 == 0 ? 1 : -1);
    _lightning->setX(Randomizer::getRandom(r.x + BOLT_SPREAD_MIN * r.width, r.x + BOLT_SPREAD_MAX * r.width));
    _lightning->setY(r.y + r.height - BOLT_RISE);
}

void Cloud::update(double dt) {
    if (!_mc)
        return;
    setX(x() + _cloudSpeed * dt);
    if (!_active)
        return;
    // At the starting rhythm the glow takes 10 + 10 + 35 ticks and the bolt 15 + 25, 95 in all.
    if (!_warnTween->complete()) {
        if (_cloudFlashes < _maxCloudFlashes && _warnTween->currentFrame() >= _flashFrame) {
            _warnTween->gotoFrame(0);
            ++_cloudFlashes;
        }
        _strike->setAlpha(_warnTween->nextFrame());
    } else if (!_flashLightning) {
        // Set ahead of the callback, so that a reset() made inside it clears the flag and the bolt
        // below is skipped.
        _flashLightning = true;
        if (_strikeCallback)
            _strikeCallback(name());
    }
    if (_flashLightning) {
        _boltTween->nextFrame();
        if (_boltFlashes < MAX_BOLT_FLASHES && _boltTween->currentFrame() >= BOLT_REFLASH_FRAME) {
            _boltTween->gotoFrame(0);
            ++_boltFlashes;
        }
        _strike->setAlpha(_boltTween->value());
        _lightning->setAlpha(_boltTween->value());
        if (_boltTween->complete())
            reset();
    }
}

void Cloud::reset() {
    _active = false;
    _flashLightning = false;
    if (_strike)
        _strike->setAlpha(0);
    if (_lightning)
        _lightning->setAlpha(0);
    // The tweens don't exist until the first strike.
    if (_warnTween)
        _warnTween->gotoFrame(0);
    if (_boltTween)
        _boltTween->gotoFrame(0);
    _cloudFlashes = 0;
    _boltFlashes = 0;
}

double Cloud::lightningStrength() const {
    return _lightning ? _lightning->alpha() : 0;
}

double Cloud::glowStrength() const {
    return _strike ? _strike->alpha() : 0;
}

void Cloud::dispose() {
    removeChildren();
    _strikeCallback = nullptr;
    _mc.reset();
    _strike.reset();
    _lightning.reset();
}

} // namespace game
