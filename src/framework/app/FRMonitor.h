#pragma once

#include "platform/core/Timer.h"
#include "platform/display/DisplayObjectContainer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {
class TextField;
}

namespace framework {

// A development readout: once a second it writes the measured frame rate and, every fifth second, the
// process's memory into the clip's "textField" ("59fps / 83.25mb"). It drives a clip that the caller
// places; it counts only while that clip is on the stage.
class FRMonitor {
public:
    static constexpr double INTERVAL_MS = 1000;
    static constexpr int MEMORY_EVERY = 5;

    // `memoryBytes` reads the process's private memory (the device's figure by default).
    explicit FRMonitor(std::shared_ptr<platform::DisplayObjectContainer> view,
                       std::function<std::uint64_t()> memoryBytes = {});
    ~FRMonitor();
    FRMonitor(const FRMonitor&) = delete;
    FRMonitor& operator=(const FRMonitor&) = delete;

    std::shared_ptr<platform::DisplayObjectContainer> view;

private:
    void onAdded(platform::Event& e);
    void onRemoved(platform::Event& e);
    void onFrame(platform::Event& e);
    void onTimer(platform::Event& e);

    std::shared_ptr<platform::TextField> _text;
    platform::Timer _timer{INTERVAL_MS, 0};
    std::function<std::uint64_t()> _memoryBytes;
    int _frames = 0;
    int _currentMs = 0;
    int _previousMs = 0;
    double _rate = 0;
    std::string _memory = "0mb";
    int _readouts = 0;
};

} // namespace framework
