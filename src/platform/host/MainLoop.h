#pragma once

#include "platform/core/RunLoop.h"
#include "platform/display/Stage.h"
#include "platform/events/EventDispatcher.h"
#include "platform/host/Host.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

// The runtime's application object: lifecycle events ("activate", "deactivate", "exiting") and the
// request to exit.
class NativeApplication : public EventDispatcher {
public:
    void exit(int code = 0);
    std::optional<int> exitCode() const { return _exitCode; }
    // For a host that starts the application again after it exited (the soak does).
    void clearExitCode() { _exitCode.reset(); }

    // The ambient playback mode and the memory reclaim request: nothing to do on this platform,
    // but the calls are counted so that tests can see them.
    void setAmbientAudioMode(bool ambient) { _ambientAudio = ambient; }
    bool ambientAudioMode() const { return _ambientAudio; }
    void requestMemoryReclaim() { ++_reclaimRequests; }
    int memoryReclaimRequests() const { return _reclaimRequests; }

private:
    std::optional<int> _exitCode;
    bool _ambientAudio = false;
    int _reclaimRequests = 0;
};

// The one main loop. Everything the game does runs on it, one frame after another, in this order:
//   1. the host advances the clock and hands over the frame's input;
//   2. input is delivered (pointer events to the stage's objects, keys to the stage, lifecycle
//      events to the application);
//   3. due timers fire, then the audio pump brings the mixer up to the clock;
//   4. work queued before this frame began completes, in the order queued (loads, sound ends...);
//   5. playing clips advance one frame;
//   6. "enterFrame" goes to its listeners in the order they were added;
//   7. the stage is rendered and presented.
// An exception that escapes any of these is logged and the loop goes on. The layers below the host
// see it as a `RunLoop` (its clock and its queue).
class MainLoop final : public RunLoop {
public:
    MainLoop(Host& host, std::shared_ptr<Stage> stage);
    ~MainLoop();
    MainLoop(const MainLoop&) = delete;
    MainLoop& operator=(const MainLoop&) = delete;

    // The loop that is running now (the most recently created one still alive), or null.
    static MainLoop* current() { return static_cast<MainLoop*>(RunLoop::current()); }

    void runFrame();
    // Runs frames until the application exits; returns its exit code.
    int run();

    Host& host() { return _host; }
    Stage& stage() { return *_stage; }
    std::shared_ptr<Stage> stagePtr() { return _stage; }
    NativeApplication& application() { return *_application; }
    std::uint64_t frameCount() const { return _frameCount; }

private:
    void deliverInput(const InputEvent& e);

    Host& _host;
    std::shared_ptr<Stage> _stage;
    std::shared_ptr<NativeApplication> _application;
    std::vector<InputEvent> _input;
    std::uint64_t _frameCount = 0;
    // Declared last so that it goes first: the stage stops being the running one before it is released.
    Stage::Running _running;
};

} // namespace platform
