/*
 * Keeps the list of live channels and turns them into one clipped stereo stream, either for a
 * device that calls `mix` or by counting frames through `advance`. `start` adds a channel, the
 * output moves it on, and `collectEnded` removes it and posts its completion to the main loop. All
 * of it shares one `MixerState`, whose mutex guards the channel list, the volume and the channels'
 * playback fields. The list itself changes only on the main loop, so that loop may read it without
 * the lock, but must take the lock to change it. The mutex is not recursive: code holding it must
 * not call a method that locks.
 */
#include "platform/media/SoundMixer.h"

#include "platform/core/RunLoop.h"
#include "platform/media/NullAudioOutput.h"
#include "platform/media/SdlAudioOutput.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {

struct MixerState {
    // First, so it outlives the output whose thread may still take it while closing.
    std::mutex mutex;
    // Guarded by the mutex: read by the audio thread.
    std::vector<std::shared_ptr<SoundChannel>> channels;
    float volume = 1.0f;
    // Main loop only.
    std::vector<std::weak_ptr<SoundChannel>> awaitingCompletion;
    std::vector<float> scratch = std::vector<float>(SoundMixer::BLOCK_FRAMES * 2);
    bool paused = false;
    SoundMixer::Output kind = SoundMixer::Output::Null;
    // Last, so a device is closed (and its thread stopped) before the channels go.
    std::unique_ptr<AudioOutput> output = std::make_unique<NullAudioOutput>();
};

// Built on first use, which C++ makes thread-safe, so no start-up order between source files
// matters.
MixerState& state() {
    static MixerState s;
    return s;
}

void installPump() {
    // Reached from every output change and every `start`, but the hook is set once.
    static std::once_flag installed;
    std::call_once(installed, [] { RunLoop::setAudioPump([](double nowMs) { SoundMixer::pump(nowMs); }); });
}

void replaceOutput(std::unique_ptr<AudioOutput> output, SoundMixer::Output kind) {
    auto& s = state();
    // A device is closed outside the lock, which its thread may be waiting for.
    s.output.reset();
    // The pause state is kept apart from the output, so a new one takes over the state the old one
    // had.
    s.output = std::move(output);
    s.kind = kind;
    if (s.output)
        s.output->setPaused(s.paused);
    installPump();
}

} // namespace

std::mutex& SoundMixer::mutex() {
    return state().mutex;
}

void SoundMixer::useNullOutput() {
    replaceOutput(std::make_unique<NullAudioOutput>(), Output::Null);
}

bool SoundMixer::useSdlOutput() {
    // The old device is closed before a new one is opened, so the two never hold the hardware
    // together. Both branches below then install an output.
    state().output.reset();
    if (auto device = SdlAudioOutput::open()) {
        replaceOutput(std::move(device), Output::Sdl);
        return true;
    }
    useNullOutput();
    return false;
}

void SoundMixer::useNoOutput() {
    // Without an output nothing moves the channels on, so they would never end. Stopped ones are
    // removed by the next `pump`, which collects even when there is no output.
    stopAll();
    replaceOutput(nullptr, Output::None);
}

SoundMixer::Output SoundMixer::output() {
    return state().kind;
}

void SoundMixer::setVolume(double volume) {
    std::lock_guard guard(mutex());
    state().volume = static_cast<float>(std::max(0.0, volume));
}

double SoundMixer::volume() {
    std::lock_guard guard(mutex());
    return state().volume;
}

void SoundMixer::stopAll() {
    auto& s = state();
    {
        std::lock_guard guard(mutex());
        for (auto& channel : s.channels) {
            channel->_stopped = true;
            channel->_leftPeak = channel->_rightPeak = 0;
        }
    }
    // These flags belong to the main loop, so they are set after the lock is released.
    for (auto& channel : s.channels)
        channel->_completionCancelled = true;
    // Channels that ended earlier have left the main list but may still have an event queued; this
    // list is the way to reach them.
    for (auto& waiting : s.awaitingCompletion)
        if (auto channel = waiting.lock())
            channel->_completionCancelled = true;
}

void SoundMixer::setPaused(bool paused) {
    auto& s = state();
    s.paused = paused;
    if (s.output)
        s.output->setPaused(paused);
}

bool SoundMixer::paused() {
    return state().paused;
}

std::size_t SoundMixer::playingCount() {
    std::lock_guard guard(mutex());
    const auto& channels = state().channels;
    // Counted rather than taken from the list's size, because ended and stopped channels stay
    // listed until the next `pump`.
    return static_cast<std::size_t>(
        std::count_if(channels.begin(), channels.end(), [](const auto& c) { return c->sounding(); }));
}

std::vector<std::shared_ptr<SoundChannel>> SoundMixer::playingChannels() {
    std::lock_guard guard(mutex());
    std::vector<std::shared_ptr<SoundChannel>> playing;
    for (const auto& channel : state().channels)
        if (channel->sounding())
            playing.push_back(channel);
    return playing;
}

std::shared_ptr<SoundChannel> SoundMixer::start(SoundChannel::Samples samples, double startMs, int loops,
                                                const SoundTransform& transform) {
    auto& s = state();
    installPump();
    // Two samples make one stereo frame, the least that can be played.
    if (!s.output || !samples || samples->size() < 2)
        return nullptr;
    const std::size_t total = samples->size() / 2;
    // 500 ms becomes frame 22050; a negative, infinite or NaN start becomes 0.
    const double wanted = std::isfinite(startMs) ? std::max(0.0, startMs) * SAMPLE_RATE / 1000.0 : 0.0;
    // Capped while still a double, because converting an out-of-range double to an integer is
    // undefined. A start beyond the sound gives `total`, and so a channel that has ended from the
    // outset.
    const auto startFrame = static_cast<std::size_t>(std::min(wanted, static_cast<double>(total)));
    auto channel = std::make_shared<SoundChannel>(SoundChannel::Key{}, std::move(samples), startFrame,
                                                  std::max(1, loops), transform);
    // The output is told before the channel joins the list, so anything it mixes or advances in
    // this call leaves the new channel at its start. The lock is not yet held, because `mix` and
    // `advance` take it.
    if (auto* loop = RunLoop::current())
        s.output->channelStarting(loop->clock().nowMs());
    std::lock_guard guard(mutex());
    s.channels.push_back(channel);
    return channel;
}

void SoundMixer::mixLocked(float* out, std::size_t frames) {
    auto& s = state();
    // Channels add to the buffer, so it has to start from silence.
    std::fill(out, out + frames * 2, 0.0f);
    for (auto& channel : s.channels)
        if (channel->sounding())
            channel->mixInto(out, frames);
    // The volume scales the sum before clipping: 0.8 and 0.7 at volume 0.5 give 0.75, where
    // clipping first would give 0.5.
    const float volume = s.volume;
    for (std::size_t i = 0; i < frames * 2; ++i)
        out[i] = std::clamp(out[i] * volume, -1.0f, 1.0f);
}

void SoundMixer::mix(float* out, std::size_t frames) {
    std::lock_guard guard(mutex());
    mixLocked(out, frames);
}

void SoundMixer::advance(std::uint64_t frames) {
    auto& s = state();
    std::lock_guard guard(mutex());
    // For 5000 frames, 3976 are skipped and the last 1024 mixed. The cap also keeps the mix within
    // `scratch`, which holds exactly one block.
    if (frames > BLOCK_FRAMES) {
        for (auto& channel : s.channels)
            if (channel->sounding())
                channel->skip(frames - BLOCK_FRAMES);
        frames = BLOCK_FRAMES;
    }
    mixLocked(s.scratch.data(), static_cast<std::size_t>(frames));
}

void SoundMixer::followSources() {
    auto& s = state();
    // Holds shared pointers of its own, so the channels stay alive and the loop stays valid if a
    // source starts or stops sounds. `setSoundTransform` takes the lock again for each one.
    std::vector<std::shared_ptr<SoundChannel>> following;
    {
        std::lock_guard guard(mutex());
        for (auto& channel : s.channels)
            if (channel->sounding() && channel->_transformSource)
                following.push_back(channel);
    }
    // Outside the lock: a source reads display objects, and may take its time.
    for (auto& channel : following)
        if (auto transform = channel->_transformSource())
            channel->setSoundTransform(*transform);
}

void SoundMixer::collectEnded() {
    auto& s = state();
    std::vector<std::shared_ptr<SoundChannel>> done;
    {
        std::lock_guard guard(mutex());
        // Sounding channels move to the front in their old order; the rest are moved out, so any
        // that die here do so after the lock is released.
        auto finished = std::stable_partition(s.channels.begin(), s.channels.end(),
                                              [](const auto& c) { return c->sounding(); });
        done.assign(std::make_move_iterator(finished), std::make_move_iterator(s.channels.end()));
        s.channels.erase(finished, s.channels.end());
    }
    for (auto& channel : done) {
        // Ended by itself (not stopped): report it on the loop, unless it is stopped before then.
        if (!channel->_ended || channel->_stopped || channel->_completionCancelled)
            continue;
        channel->_transformSource = nullptr;
        // The task's own pointer keeps the channel alive until delivery, while the waiting list
        // holds weak ones. The cancel flag is read when the task runs, so a `stop` made after
        // queueing still counts.
        auto deliver = [channel] {
            std::erase_if(state().awaitingCompletion, [&](const auto& w) {
                auto other = w.lock();
                return !other || other == channel;
            });
            if (!channel->_completionCancelled)
                channel->dispatchEvent(Event(Event::SOUND_COMPLETE));
        };
        if (auto* loop = RunLoop::current()) {
            s.awaitingCompletion.push_back(channel);
            loop->post(std::move(deliver));
        } else {
            // With no loop to post to, the event is dispatched within this call.
            deliver();
        }
    }
}

void SoundMixer::pump(double nowMs) {
    auto& s = state();
    // Sources go first so that what the output mixes now uses this frame's levels. Collecting goes
    // last so that a channel ending in this very pump is reported without waiting a frame.
    followSources();
    if (s.output)
        s.output->pump(nowMs);
    collectEnded();
}

} // namespace platform
