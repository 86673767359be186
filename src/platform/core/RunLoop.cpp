/*
 * Keeps the list of live loops, the process-wide audio pump and each loop's queue of posted work.
 * Posting only stores the work; runQueuedWork later takes it out in order and runs it behind the
 * guarded error boundary, as pumpAudio does with the pump.
 */
#include "platform/core/RunLoop.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

namespace platform {

namespace {
// Live loops in the order made; the current one is the newest still alive.
std::vector<RunLoop*>& liveLoops() {
    static std::vector<RunLoop*> loops;
    return loops;
}
std::function<void(double)>& audioPump() {
    static std::function<void(double)> pump;
    return pump;
}
} // namespace

RunLoop::RunLoop(Clock& clock) : _clock(clock) {
    liveLoops().push_back(this);
}

RunLoop::~RunLoop() {
    leave();
}

void RunLoop::leave() {
    // Erasing a loop that is no longer listed does nothing, so the destructor may call this after
    // an earlier leave().
    std::erase(liveLoops(), this);
}

RunLoop* RunLoop::current() {
    return liveLoops().empty() ? nullptr : liveLoops().back();
}

void RunLoop::setAudioPump(std::function<void(double nowMs)> pump) {
    audioPump() = std::move(pump);
}

void RunLoop::guarded(const char* phase, const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& ex) {
        Log::write(std::string("Error: ") + ex.what() + " (during " + phase + ")");
    } catch (...) {
        Log::write(std::string("Error: unknown exception (during ") + phase + ")");
    }
}

void RunLoop::post(std::function<void()> work) {
    _queue.push_back(std::move(work));
}

void RunLoop::pumpAudio() {
    // An empty function means there is no pump, so setting one turns audio pumping off.
    if (audioPump())
        guarded("audio", [&] { audioPump()(_clock.nowMs()); });
}

void RunLoop::runQueuedWork() {
    // The count is fixed at the start: with two items queued, the first of which posts a third,
    // only two run now. The empty check covers work that itself drains the queue.
    for (std::size_t n = _queue.size(); n > 0 && !_queue.empty(); --n) {
        auto work = std::move(_queue.front());
        _queue.pop_front();
        guarded("queued work", work);
    }
}

} // namespace platform
