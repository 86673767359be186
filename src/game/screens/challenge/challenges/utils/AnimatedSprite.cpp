#include "game/screens/challenge/challenges/utils/AnimatedSprite.h"

#include "platform/core/Log.h"

#include <cmath>

namespace game {

namespace {
// Rounds to the nearest whole frame, halves upwards.
double nearestFrame(double frame) {
    return std::floor(frame + 0.5);
}
} // namespace

AnimatedSprite::AnimatedSprite(std::shared_ptr<platform::MovieClip> mc) : _mc(std::move(mc)) {
    if (!_mc)
        platform::Log::write("[AnimatedSprite] no clip to animate");
}

void AnimatedSprite::build() {
    if (!_mc)
        return;
    _mc->setX(0);
    _mc->setY(0);
    addChild(_mc);
    findFrameLabels(*_mc);
}

void AnimatedSprite::tick(double dt) {
    tickAnimFrames(dt);
}

void AnimatedSprite::findFrameLabels(platform::MovieClip& sourceMC) {
    _frameLabels.clear();
    sourceMC.gotoAndStop(1);
    // The label table holds every label of every frame; reading it gives what a walk over the frames
    // would, without entering each frame (and starting its sound).
    for (const auto& label : sourceMC.currentLabels())
        _frameLabels[label.name] = label.frame;
    _animFrame = 1;
}

double AnimatedSprite::frameRate() const {
    const double rate = _mc->frameRate();
    return std::isfinite(rate) && rate > 0 ? rate : DEFAULT_FRAME_RATE;
}

void AnimatedSprite::callState() {
    // A copy, since the state function may replace itself while it runs.
    if (AnimState state = _animState)
        state();
}

void AnimatedSprite::tickAnimFrames(double dt) {
    if (!_animate || !_mc)
        return;
    if (!std::isfinite(dt) || dt < 0)
        dt = 0;
    // Moved from outside (a jump by the owner): carry on from the frame shown.
    if (nearestFrame(_animFrame) != _mc->currentFrame())
        _animFrame = _mc->currentFrame();
    _animFrame += frameRate() * dt;
    const double target = nearestFrame(_animFrame);

    if (_mc->currentFrame() == target) {
        callState();
        return;
    }
    const int last = _mc->totalFrames();
    do {
        _mc->nextFrame();
        const int noted = _mc->currentFrame();
        callState();
        if (_mc->currentFrame() != noted || !_animate) {
            // The state function jumped or stopped the clip: the fraction gathered so far is dropped.
            _animFrame = _mc->currentFrame();
            return;
        }
        // No step can pass the last frame; the state function has seen it once this tick.
        if (noted >= last)
            return;
    } while (_animState && _mc->currentFrame() != target);
}

} // namespace game
