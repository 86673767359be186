/*
 * Plays a splash once: reset rewinds and shows the clip, then runSplash sets a check that hides it
 * at END. runSplash alone does not make it visible.
 */
#include "game/screens/challenge/challenges/mayflower/Splash.h"

namespace game {

void Splash::reset() {
    _animState = nullptr;
    _animate = true;
    _mc->setAlpha(1);
    _mc->gotoAndStop(START);
}

void Splash::runSplash() {
    _animate = true;
    _animState = [this] {
        if (_mc->currentFrame() != _mc->frameOfLabel(END))
            return;
        _mc->gotoAndStop(START);
        _animState = nullptr;
        _animate = false;
        _mc->setAlpha(0);
    };
}

} // namespace game
