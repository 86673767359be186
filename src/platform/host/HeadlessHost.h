#pragma once

#include "platform/core/Clock.h"
#include "platform/host/Host.h"

#include <functional>
#include <vector>

namespace platform {

// A host without a window: a virtual clock that moves one frame per frame, input queued by the test
// (or a scripted player), and an optional presenter (the renderer, for screenshots).
class HeadlessHost final : public Host {
public:
    static constexpr double DEFAULT_FRAME_MS = 1000.0 / 60.0;

    explicit HeadlessHost(double frameMs = DEFAULT_FRAME_MS) : _frameMs(frameMs) {}

    Clock& clock() override { return _clock; }
    VirtualClock& virtualClock() { return _clock; }
    double frameMs() const { return _frameMs; }
    void setFrameMs(double ms) { _frameMs = ms; }

    // Input delivered at the start of the next frame.
    void queue(const InputEvent& e) { _pending.push_back(e); }

    void beginFrame(std::vector<InputEvent>& input) override {
        _clock.advance(_frameMs);
        input.insert(input.end(), _pending.begin(), _pending.end());
        _pending.clear();
    }
    void present(Stage& stage) override {
        if (_presenter)
            _presenter(stage);
    }
    void setPresenter(std::function<void(Stage&)> presenter) { _presenter = std::move(presenter); }

private:
    VirtualClock _clock;
    double _frameMs;
    std::vector<InputEvent> _pending;
    std::function<void(Stage&)> _presenter;
};

} // namespace platform
