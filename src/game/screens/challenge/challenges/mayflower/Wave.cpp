/*
 * Fades a wave in over 400 ticks and out over the next 400, then starts again. build must run
 * before tick, because reset creates both fades.
 */
#include "game/screens/challenge/challenges/mayflower/Wave.h"

#include "framework/motion/easing/Quint.h"
#include "platform/display/MovieClip.h"

namespace game {

Wave::Wave(std::shared_ptr<platform::MovieClip> mc) : _mc(std::move(mc)) {}

void Wave::build() {
    _mc->setX(0);
    _mc->setY(0);
    addChild(_mc);
    reset();
}

void Wave::reset() {
    _mc->setAlpha(0);
    _fadeIn.emplace(0, 1, FADE_IN_LENGTH, &framework::Quint::easeIn);
    _fadeOut.emplace(1, -1, FADE_OUT_LENGTH, &framework::Quint::easeOut);
}

void Wave::tick(double) {
    if (_fadeIn->currentFrame() < _fadeIn->totalFrames()) {
        _mc->setAlpha(_fadeIn->nextFrame());
        return;
    }
    _mc->setAlpha(_fadeOut->nextFrame());
    if (_fadeOut->complete()) {
        // Both fades must rewind together, or the next tick would not begin a new fade in.
        _fadeIn->reset();
        _fadeOut->reset();
    }
}

} // namespace game
