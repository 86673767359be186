#include "platform/media/NullAudioOutput.h"

#include "platform/media/SoundMixer.h"

#include <cmath>

namespace platform {

void NullAudioOutput::rebase(double nowMs) {
    _baseMs = nowMs;
    _lastMs = nowMs;
    _framesDone = 0;
}

void NullAudioOutput::channelStarting(double nowMs) {
    if (!_baseMs || nowMs < _lastMs)
        rebase(nowMs);
}

void NullAudioOutput::pump(double nowMs) {
    // A clock that went back belongs to a new loop; paused time is not counted.
    if (!_baseMs || nowMs < _lastMs || _paused) {
        rebase(nowMs);
        return;
    }
    _lastMs = nowMs;
    // Counted from the base rather than summed per frame, so rounding never accumulates.
    const auto target =
        static_cast<std::uint64_t>(std::floor((nowMs - *_baseMs) * SoundMixer::SAMPLE_RATE / 1000.0 + 1e-6));
    if (target <= _framesDone)
        return;
    const std::uint64_t frames = target - _framesDone;
    _framesDone = target;
    SoundMixer::advance(frames);
}

} // namespace platform
