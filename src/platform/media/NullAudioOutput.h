#pragma once

#include "platform/media/AudioOutput.h"

#include <cstdint>
#include <optional>

namespace platform {

// The output of headless runs and tests: nothing is heard, and on each pump the channels advance by
// exactly the samples of the time elapsed on the main loop's clock since the last pump. A clock that
// goes back (a new loop) or time spent paused is not counted.
class NullAudioOutput final : public AudioOutput {
public:
    void pump(double nowMs) override;
    void channelStarting(double nowMs) override;
    void setPaused(bool paused) override { _paused = paused; }

private:
    void rebase(double nowMs);

    std::optional<double> _baseMs;
    double _lastMs = 0;
    std::uint64_t _framesDone = 0;
    bool _paused = false;
};

} // namespace platform
