#pragma once

#include "platform/core/Clock.h"

#include <cstddef>
#include <deque>
#include <functional>

namespace platform {

// The running main loop as every layer may use it: its clock, work queued for a later frame and the
// audio pump. The main loop itself (the host, the stage and the frame's order) lives in the host
// layer; the layers below reach the loop through this part only, so they never depend on the host.
class RunLoop {
public:
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    // The loop that is running now (the most recently created one still alive), or null.
    static RunLoop* current();

    Clock& clock() { return _clock; }

    // Queues work that completes on a later frame, never inside the call that queued it.
    void post(std::function<void()> work);
    std::size_t pendingWork() const { return _queue.size(); }

    // The mixer's hook, called once a frame with the clock's time (after timers, before queued work,
    // so a sound that ends queues its end event for this very frame).
    static void setAudioPump(std::function<void(double nowMs)> pump);

    // Runs `work`, logging any exception that escapes it (the loop's error boundary).
    static void guarded(const char* phase, const std::function<void()>& work);

private:
    // Only the main loop is a run loop, so `current()` can be taken as one.
    friend class MainLoop;
    explicit RunLoop(Clock& clock);
    ~RunLoop();

    // Leaves the live loops (idempotent): the main loop leaves before its stage goes.
    void leave();
    void pumpAudio();
    // Runs the work queued before this call, in order; what it queues waits for the next call.
    void runQueuedWork();

    Clock& _clock;
    std::deque<std::function<void()>> _queue;
};

} // namespace platform
