#pragma once

namespace platform {

// Where the mixer's sound goes. The output decides how far the channels move: a device pulls mixed
// blocks as it plays them, a null sink advances by the main loop's clock.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Once a frame on the main loop, with the clock's time.
    virtual void pump(double nowMs) = 0;
    // A channel is about to start at `nowMs` (the main loop's time, when a loop runs).
    virtual void channelStarting(double nowMs) {}
    // While paused no channel moves and no time is counted.
    virtual void setPaused(bool paused) = 0;
};

} // namespace platform
