#pragma once

#include "framework/motion/easing/EaseFunction.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace framework {

// One number moving from `begin` by `change` over `totalFrames` frames, shaped by an easing function.
// The tween has no clock: its owner steps it once per tick and copies the value where it is needed.
//
// A step first spends the fuse: while any is left, the value stays at `begin` and nothing else
// happens. Otherwise the frame moves (clamped to 0 … totalFrames), the value is computed, and
// `onUpdate`, then `onComplete` (on the last frame), then `onBegin` (once in the tween's life) run.
// A new tween has already taken its first step, to frame 1. A tween of no frames stands at its end,
// `begin + change`, from its first computed step.
//
// Without an easing function the move is linear. Callbacks may drop or replace the tween that calls
// them; the step then ends at once.
class BasicTween {
public:
    using Callback = std::function<void()>;

    BasicTween(double begin, double change, int totalFrames, EaseFunction ease, int fuse = 0,
               Callback onComplete = {}, Callback onUpdate = {}, Callback onBegin = {});
    BasicTween(BasicTween&& other) noexcept;
    BasicTween& operator=(BasicTween&& other) noexcept;
    BasicTween(const BasicTween&) = delete;
    BasicTween& operator=(const BasicTween&) = delete;
    ~BasicTween();

    double gotoFrame(int frame);
    double nextFrame();
    double prevFrame();
    // Back to frame 1 (spending a fuse step if one is left), then the fuse is restored.
    void reset();
    // The same move without fuse or callbacks, already on frame 1.
    BasicTween clone() const;

    double value() const { return _value; }
    int currentFrame() const { return _currentFrame; }
    int totalFrames() const { return _totalFrames; }
    void setTotalFrames(int frames) { _totalFrames = frames; }
    bool complete() const { return _currentFrame >= _totalFrames; }

    double begin;
    double change;
    EaseFunction ease;
    // Steps still to hold at `begin` before the tween moves.
    int fuse;
    Callback onComplete;
    Callback onUpdate;
    Callback onBegin;

private:
    double step(std::int64_t frame);

    int _totalFrames;
    int _fuseLength;
    int _currentFrame = 0;
    double _value;
    // Turns false when this tween is destroyed or overwritten, so a step can tell that a callback
    // dropped it.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace framework
