/*
 * Plays one run of 16-bit stereo samples by moving a frame cursor from a start to an end frame, a
 * set number of times. `mixInto` adds scaled samples to a shared buffer and `skip` moves the
 * cursor silently; both hand over to `endOfPlay`, which rewinds or ends the channel. The two run
 * with the mixer's lock already held, while the public methods take that lock themselves, so
 * audio-side code must not call them.
 */
#include "platform/media/SoundChannel.h"

#include "platform/media/SoundMixer.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr float SAMPLE_SCALE = 1.0f / 32768.0f;

// Pan as a balance: the far side is turned down, the near side keeps its level.
float leftGain(const SoundTransform& t) {
    // Negative volume counts as silence. With pan 0.25 the left factor is 0.75, while the right
    // one, 1.25, is clamped to 1.
    return static_cast<float>(std::max(0.0, t.volume) * std::clamp(1.0 - t.pan, 0.0, 1.0));
}
float rightGain(const SoundTransform& t) {
    return static_cast<float>(std::max(0.0, t.volume) * std::clamp(1.0 + t.pan, 0.0, 1.0));
}
} // namespace

SoundChannel::SoundChannel(Key, Samples samples, std::size_t startFrame, std::int64_t plays,
                           SoundTransform transform)
    : _samples(std::move(samples)), _startFrame(startFrame), _endFrame(_samples->size() / 2),
      _cursor(startFrame), _playsLeft(std::max<std::int64_t>(1, plays)), _transform(transform) {
    // A start at or past the end gives a channel that has already ended: it never sounds, but the
    // mixer still collects it and reports its completion.
    if (_cursor >= _endFrame)
        _ended = true;
}

double SoundChannel::position() const {
    std::lock_guard guard(SoundMixer::mutex());
    return static_cast<double>(_cursor) * 1000.0 / SoundMixer::SAMPLE_RATE;
}

SoundTransform SoundChannel::soundTransform() const {
    std::lock_guard guard(SoundMixer::mutex());
    return _transform;
}

void SoundChannel::setSoundTransform(const SoundTransform& transform) {
    std::lock_guard guard(SoundMixer::mutex());
    _transform = transform;
}

double SoundChannel::leftPeak() const {
    std::lock_guard guard(SoundMixer::mutex());
    return _leftPeak;
}

double SoundChannel::rightPeak() const {
    std::lock_guard guard(SoundMixer::mutex());
    return _rightPeak;
}

void SoundChannel::stop() {
    {
        std::lock_guard guard(SoundMixer::mutex());
        _stopped = true;
        _leftPeak = _rightPeak = 0;
    }
    // Not covered by the lock because only the main loop uses it. It also stops a completion that
    // is already queued, when the mixer no longer lists the channel.
    _completionCancelled = true;
    _transformSource = nullptr;
}

bool SoundChannel::playing() const {
    std::lock_guard guard(SoundMixer::mutex());
    return sounding();
}

void SoundChannel::endOfPlay() {
    // An empty stretch ends at once however many plays are left, since rewinding would never move
    // the cursor on.
    if (_playsLeft > 1 && _endFrame > _startFrame) {
        --_playsLeft;
        _cursor = _startFrame;
    } else {
        _ended = true;
        _leftPeak = _rightPeak = 0;
    }
}

void SoundChannel::mixInto(float* out, std::size_t frames) {
    const float left = leftGain(_transform) * SAMPLE_SCALE;
    const float right = rightGain(_transform) * SAMPLE_SCALE;
    const std::int16_t* samples = _samples->data();
    float peakLeft = 0;
    float peakRight = 0;
    std::size_t done = 0;
    // One block may span several repeats: with a 300-frame stretch, four plays and 1024 frames
    // wanted, the passes give 300, 300, 300 and 124 frames.
    while (done < frames && !_ended) {
        const std::size_t n = std::min(frames - done, _endFrame - _cursor);
        const std::int16_t* in = samples + _cursor * 2;
        float* o = out + done * 2;
        for (std::size_t i = 0; i < n; ++i) {
            const float l = static_cast<float>(in[i * 2]) * left;
            const float r = static_cast<float>(in[i * 2 + 1]) * right;
            o[i * 2] += l;
            o[i * 2 + 1] += r;
            peakLeft = std::max(peakLeft, std::abs(l));
            peakRight = std::max(peakRight, std::abs(r));
        }
        _cursor += n;
        done += n;
        if (_cursor >= _endFrame)
            endOfPlay();
    }
    // If the channel ended in this block, `endOfPlay` has zeroed the peaks and they must stay so.
    if (!_ended) {
        _leftPeak = std::min(1.0f, peakLeft);
        _rightPeak = std::min(1.0f, peakRight);
    }
}

void SoundChannel::skip(std::uint64_t frames) {
    if (_ended)
        return;
    const std::uint64_t rest = _endFrame - _cursor;
    if (frames < rest) {
        _cursor += static_cast<std::size_t>(frames);
        return;
    }
    frames -= rest;
    _cursor = _endFrame;
    endOfPlay();
    if (_ended)
        return;
    // Whole repeats are counted, not walked, so a long pause over a short loop costs nothing.
    const std::uint64_t stretch = _endFrame - _startFrame;
    // With a stretch of 100, three plays left and the cursor 40 in, skipping 250 uses 60 to finish
    // this play and leaves 190 with two plays left. That is one whole repeat and 90 frames over,
    // so one play is left and the cursor is 90 in.
    const std::uint64_t whole = frames / stretch;
    if (whole >= static_cast<std::uint64_t>(_playsLeft)) {
        // One play left makes `endOfPlay` take its ending branch, which also clears the peaks.
        _playsLeft = 1;
        _cursor = _endFrame;
        endOfPlay();
        return;
    }
    _playsLeft -= static_cast<std::int64_t>(whole);
    _cursor = _startFrame + static_cast<std::size_t>(frames % stretch);
}

} // namespace platform
