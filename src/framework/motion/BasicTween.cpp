/*
 * Steps a number along an easing curve by frame count. Construction, the frame moves and reset all
 * go through one step function, which spends the fuse, computes the value and runs the callbacks.
 * Because a callback may destroy or overwrite the tween, the step holds a shared flag and checks
 * it after each call before touching a member again.
 */
#include "framework/motion/BasicTween.h"

#include "framework/motion/easing/Linear.h"

#include <algorithm>
#include <utility>

namespace framework {

BasicTween::BasicTween(double begin, double change, int totalFrames, EaseFunction ease, int fuse,
                       Callback onComplete, Callback onUpdate, Callback onBegin)
    : begin(begin), change(change), ease(ease), fuse(fuse), onComplete(std::move(onComplete)),
      onUpdate(std::move(onUpdate)), onBegin(std::move(onBegin)), _totalFrames(totalFrames),
      _fuseLength(fuse), _value(begin) {
    // This is a full step: without a fuse the callbacks already run here, and a one-frame tween
    // also completes. A fuse of 3 leaves 2 after construction.
    gotoFrame(1);
}

// The new tween gets its own life flag; the source keeps its own, which a step running on it still
// watches.
BasicTween::BasicTween(BasicTween&& other) noexcept
    : begin(other.begin), change(other.change), ease(other.ease), fuse(other.fuse),
      onComplete(std::move(other.onComplete)), onUpdate(std::move(other.onUpdate)),
      onBegin(std::move(other.onBegin)), _totalFrames(other._totalFrames), _fuseLength(other._fuseLength),
      _currentFrame(other._currentFrame), _value(other._value) {}

BasicTween& BasicTween::operator=(BasicTween&& other) noexcept {
    if (this == &other)
        return *this;
    // A step of the old contents that is still running must stop touching this object.
    *_alive = false;
    _alive = std::make_shared<bool>(true);
    begin = other.begin;
    change = other.change;
    ease = other.ease;
    fuse = other.fuse;
    onComplete = std::move(other.onComplete);
    onUpdate = std::move(other.onUpdate);
    onBegin = std::move(other.onBegin);
    _totalFrames = other._totalFrames;
    _fuseLength = other._fuseLength;
    _currentFrame = other._currentFrame;
    _value = other._value;
    return *this;
}

BasicTween::~BasicTween() {
    *_alive = false;
}

double BasicTween::gotoFrame(int frame) {
    return step(frame);
}

double BasicTween::nextFrame() {
    // Widened before adding, so the largest int cannot overflow; the step clamps the result.
    return step(static_cast<std::int64_t>(_currentFrame) + 1);
}

double BasicTween::prevFrame() {
    return step(static_cast<std::int64_t>(_currentFrame) - 1);
}

void BasicTween::reset() {
    auto alive = _alive;
    // The fuse is refilled after the step, or the step would spend part of it. With a spent fuse
    // of length 2, this moves to frame 1 and the next two steps hold at `begin`.
    step(1);
    if (*alive)
        fuse = _fuseLength;
}

BasicTween BasicTween::clone() const {
    return BasicTween(begin, change, _totalFrames, ease);
}

double BasicTween::step(std::int64_t frame) {
    if (fuse > 0) {
        --fuse;
        _value = begin;
        return _value;
    }
    if (_totalFrames <= 0) {
        // No frames to move through: the tween stands at its end (the curve would divide by zero).
        _currentFrame = 0;
        _value = begin + change;
    } else {
        _currentFrame = static_cast<int>(std::clamp<std::int64_t>(frame, 0, _totalFrames));
        const EaseFunction curve = ease ? ease : &Linear::easeNone;
        // With a linear curve, begin 10, change 20 and 4 frames, frame 1 gives 15.
        _value = curve(_currentFrame, begin, change, _totalFrames);
    }
    // Copied because the member can no longer be read once a callback has destroyed the tween.
    const double value = _value;
    auto alive = _alive;
    // Each callback runs from a copy, so it may replace itself (or the tween) while it runs.
    if (onUpdate) {
        Callback call = onUpdate;
        call();
        if (!*alive)
            return value;
    }
    // Stepping again while on the last frame calls this again.
    if (complete() && onComplete) {
        Callback call = onComplete;
        call();
        if (!*alive)
            return value;
    }
    if (onBegin) {
        // Emptied before the call, so a nested step made by the callback cannot run it twice.
        Callback call = std::move(onBegin);
        onBegin = nullptr;
        call();
        if (!*alive)
            return value;
    }
    // Read afresh, as a callback may have moved the tween.
    return _value;
}

} // namespace framework
