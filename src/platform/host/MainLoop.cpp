/*
 * Turns the host's input events into calls on the stage and the application, and runs the steps of
 * each frame in a fixed order. A quit event only records an exit code; the loop looks at it
 * between frames, so the frame in progress is finished first.
 */
#include "platform/host/MainLoop.h"

#include "platform/core/Log.h"
#include "platform/core/Timer.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"

#include <exception>
#include <vector>

namespace platform {

void NativeApplication::exit(int code) {
    // The first code wins: after exit(3), exit(0) changes nothing and sends no event until the
    // code is cleared. It is set before the dispatch, so a listener that calls exit again returns
    // here.
    if (_exitCode)
        return;
    _exitCode = code;
    dispatchEvent(Event(Event::EXITING));
}

MainLoop::MainLoop(Host& host, std::shared_ptr<Stage> stage)
    : RunLoop(host.clock()), _host(host), _stage(std::move(stage)),
      _application(std::make_shared<NativeApplication>()), _running(_stage.get()) {}

MainLoop::~MainLoop() {
    leave();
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
        _application->exit(0);
        break;
    }
}

void MainLoop::runFrame() {
    // Hosts append to this list, so old input left in it would be delivered again.
    _input.clear();
    guarded("frame start", [&] { _host.beginFrame(_input); });
    ++_frameCount;
    // Each event has its own guard, so a handler that throws does not cost the events after it.
    for (const auto& e : _input)
        guarded("input", [&] { deliverInput(e); });
    guarded("timers", [&] { Timer::fireDue(clock().nowMs()); });
    pumpAudio();
    // Only work queued before this point runs now; what it queues waits for the next frame.
    runQueuedWork();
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
