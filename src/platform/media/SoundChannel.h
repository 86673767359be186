#pragma once

#include "platform/events/EventDispatcher.h"
#include "platform/media/SoundTransform.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

// One playing instance of a sound. The mixer owns it while it sounds; callers may keep it to read
// its position after it has stopped. "soundComplete" is dispatched, on the main loop, only when the
// channel reaches its end by itself, never after `stop()`.
class SoundChannel : public EventDispatcher {
    struct Key {};

public:
    using Samples = std::shared_ptr<const std::vector<std::int16_t>>;
    // The level of a channel that follows something else (a clip's sound settings), read on the
    // main loop once a frame; none keeps the current level.
    using TransformSource = std::function<std::optional<SoundTransform>()>;

    // Made by `Sound::play`. `plays` is how many times the stretch from `startFrame` to the end sounds.
    SoundChannel(Key, Samples samples, std::size_t startFrame, std::int64_t plays, SoundTransform transform);

    // Milliseconds into the sound: the start position plus what has been played, counted within
    // the current repeat (each repeat starts again at the start position).
    double position() const;
    SoundTransform soundTransform() const;
    void setSoundTransform(const SoundTransform& transform);
    // Peak level (0..1) of each side in the last block mixed, after this channel's level and pan.
    double leftPeak() const;
    double rightPeak() const;
    // Silences the channel for good; the position stays where it was. No "soundComplete" follows,
    // also when the end was reached but not yet reported.
    void stop();
    // True until the channel has ended or been stopped.
    bool playing() const;

    void setTransformSource(TransformSource source) { _transformSource = std::move(source); }

private:
    friend class SoundMixer;

    // Audio side, called with the mixer's lock held. Adds this channel's next `frames` frames to
    // `out` (interleaved stereo).
    void mixInto(float* out, std::size_t frames);
    // Moves on by `frames` frames without producing sound.
    void skip(std::uint64_t frames);
    // At the end of a play: starts the next repeat, or ends the channel.
    void endOfPlay();
    bool sounding() const { return !_ended && !_stopped; }

    // Guarded by the mixer's lock.
    Samples _samples;
    std::size_t _startFrame;
    std::size_t _endFrame;
    std::size_t _cursor;
    std::int64_t _playsLeft;
    SoundTransform _transform;
    float _leftPeak = 0;
    float _rightPeak = 0;
    bool _ended = false;
    bool _stopped = false;

    // Main loop only.
    bool _completionCancelled = false;
    TransformSource _transformSource;
};

} // namespace platform
