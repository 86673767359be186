#pragma once

#include "platform/media/SoundChannel.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

class AudioOutput;

// The registry of playing channels, the one global volume and the output. Channels are mixed into
// 44100 Hz stereo float; the sum is scaled by the global volume and clipped. The output is a setting:
// the null sink (the default, for headless runs and tests) or the SDL audio device.
//
// Everything here runs on the main loop, except `mix`, which an audio device's thread calls.
// Ended channels are collected by the once-a-frame pump, which queues their "soundComplete" on the
// main loop, so no event ever leaves the audio thread.
class SoundMixer {
public:
    static constexpr int SAMPLE_RATE = 44100;
    static constexpr std::size_t BLOCK_FRAMES = 1024;

    enum class Output { None, Null, Sdl };

    // The null sink: positions advance by the main loop's clock.
    static void useNullOutput();
    // The default audio device; false (and the null sink instead, so positions still move) when no
    // device opens.
    static bool useSdlOutput();
    // No output at all: `Sound::play` then gives no channel.
    static void useNoOutput();
    static Output output();

    // 0 silences everything; above 1 is a gain (the output is clipped).
    static void setVolume(double volume);
    static double volume();

    // Stops every channel; none of them reports an end.
    static void stopAll();
    // Holds every position still (the app is in the background); no time is counted meanwhile.
    static void setPaused(bool paused);
    static bool paused();

    // Channels that are sounding.
    static std::size_t playingCount();
    static std::vector<std::shared_ptr<SoundChannel>> playingChannels();

    // The main loop's once-a-frame hook (installed when an output is chosen).
    static void pump(double nowMs);

    // Writes the next `frames` frames of the mix (interleaved stereo) into `out`, moving every
    // channel on. The audio device calls this from its own thread; it never dispatches events.
    static void mix(float* out, std::size_t frames);
    // Moves every channel on by `frames` frames as if they had been mixed (the last block is mixed,
    // so peaks stay meaningful).
    static void advance(std::uint64_t frames);

private:
    friend class SoundChannel;
    friend class Sound;

    static std::shared_ptr<SoundChannel> start(SoundChannel::Samples samples, double startMs, int loops,
                                               const SoundTransform& transform);
    static std::mutex& mutex();
    static void mixLocked(float* out, std::size_t frames);
    static void collectEnded();
    static void followSources();
};

} // namespace platform
