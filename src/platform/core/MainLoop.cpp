/*
 * Drives the program frame by frame until an exit code is set. A frame takes the host's input,
 * fires due timers, runs the audio pump and the queued work, advances clips, broadcasts the
 * enter-frame event and presents the stage, in that order, so a later phase sees what the earlier
 * ones changed. The phases run through guarded, so an exception ends the step that threw it but
 * not the frame.
 */
#include "platform/core/MainLoop.h"

#include "platform/core/Log.h"
#include "platform/core/Timer.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"

#include <exception>
#include <vector>

namespace platform {

namespace {
// Live loops in the order made; the current one is the newest still alive.
std::vector<MainLoop*>& liveLoops() {
    static std::vector<MainLoop*> loops;
    return loops;
}
std::function<void(double)>& audioPump() {
    static std::function<void(double)> pump;
    return pump;
}
} // namespace

void MainLoop::setAudioPump(std::function<void(double nowMs)> pump) {
    audioPump() = std::move(pump);
}

void NativeApplication::exit(int code) {
    // The first exit code stands; later calls change nothing.
    if (_exitCode)
        return;
    // Stored before the event goes out, so a handler that calls exit again returns at once instead
    // of dispatching a second time.
    _exitCode = code;
    dispatchEvent(Event(Event::EXITING));
}

MainLoop::MainLoop(Host& host, std::shared_ptr<Stage> stage)
    : _host(host), _stage(std::move(stage)), _application(std::make_shared<NativeApplication>()) {
    liveLoops().push_back(this);
}

MainLoop::~MainLoop() {
    // Removed by value rather than popped, since loops need not be destroyed in the reverse order
    // of their making.
    std::erase(liveLoops(), this);
}

MainLoop* MainLoop::current() {
    return liveLoops().empty() ? nullptr : liveLoops().back();
}

void MainLoop::guarded(const char* phase, const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& ex) {
        Log::write(std::string("Error: ") + ex.what() + " (during " + phase + ")");
    } catch (...) {
        Log::write(std::string("Error: unknown exception (during ") + phase + ")");
    }
}

void MainLoop::post(std::function<void()> work) {
    _queue.push_back(std::move(work));
}

void MainLoop::deliverInput(const InputEvent& e) {
    using K = InputEvent::Kind;
    switch (e.kind) {
    case K::PointerDown:
    case K::PointerMove:
    case K::PointerUp:
        _stage->handlePointer(e.kind, e.x, e.y);
        break;
    case K::Wheel:
        _stage->handleWheel(e.x, e.y, e.wheelSteps);
        break;
    case K::KeyDown:
    case K::KeyUp:
        _stage->handleKey(e.kind == K::KeyDown, e.keyCode);
        break;
    case K::Activate:
        _application->dispatchEvent(Event(Event::ACTIVATE));
        break;
    case K::Deactivate:
        _application->dispatchEvent(Event(Event::DEACTIVATE));
        break;
    case K::Resize:
        _stage->setStageSize(e.width, e.height);
        break;
    case K::Quit:
        // This only sets the code: the current frame still runs to its end, and run() stops before
        // the next one.
        _application->exit(0);
        break;
    }
}

void MainLoop::runFrame() {
    // Emptied first, so that if beginFrame throws, the events of the previous frame are not
    // delivered again.
    _input.clear();
    guarded("frame start", [&] { _host.beginFrame(_input); });
    ++_frameCount;
    for (const auto& e : _input)
        guarded("input", [&] { deliverInput(e); });
    guarded("timers", [&] { Timer::fireDue(clock().nowMs()); });
    if (audioPump())
        guarded("audio", [&] { audioPump()(clock().nowMs()); });
    // Only work queued before this point runs now; what it queues waits for the next frame.
    for (std::size_t n = _queue.size(); n > 0 && !_queue.empty(); --n) {
        // Taken out of the queue before it is called, so work that throws is not run again next
        // frame, and the work itself may post more.
        auto work = std::move(_queue.front());
        _queue.pop_front();
        guarded("queued work", work);
    }
    guarded("clips", [] { MovieClip::advancePlayingClips(); });
    guarded("enterFrame", [] { EventDispatcher::broadcastEnterFrame(); });
    guarded("render", [&] { _host.present(*_stage); });
}

int MainLoop::run() {
    while (!_application->exitCode())
        runFrame();
    return *_application->exitCode();
}

} // namespace platform
