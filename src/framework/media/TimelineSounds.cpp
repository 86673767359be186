#include "framework/media/TimelineSounds.h"

#include "platform/display/DisplayObjectContainer.h"
#include "platform/media/FrameSounds.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"

#include <algorithm>
#include <vector>

namespace framework {

using platform::MovieClip;
using platform::SoundChannel;

namespace {

struct CacheEntry {
    std::string path;
    std::shared_ptr<platform::Sound> sound;
    std::size_t bytes;
};

// A frame sound that was started: its clip is only compared, never reached through this pointer.
struct Playing {
    const MovieClip* clip;
    std::weak_ptr<SoundChannel> channel;
};

struct State {
    bool installed = false;
    std::vector<CacheEntry> cache; // least recently used first
    std::vector<Playing> playing;
    std::vector<std::weak_ptr<MovieClip>> silenced;
};

State& state() {
    static State s;
    return s;
}

} // namespace

void TimelineSounds::install() {
    auto& s = state();
    if (s.installed)
        return;
    s.installed = true;
    MovieClip::setFrameSoundPlayer(&TimelineSounds::play);
}

bool TimelineSounds::installed() {
    return state().installed;
}

void TimelineSounds::uninstall() {
    auto& s = state();
    if (!s.installed)
        return;
    s.installed = false;
    MovieClip::setFrameSoundPlayer(nullptr);
}

void TimelineSounds::prune() {
    auto& s = state();
    std::erase_if(s.playing, [](const Playing& p) {
        auto channel = p.channel.lock();
        return !channel || !channel->playing();
    });
    std::erase_if(s.silenced, [](const auto& weak) { return weak.expired(); });
}

bool TimelineSounds::isSilenced(const MovieClip& clip) {
    const auto& silenced = state().silenced;
    return std::any_of(silenced.begin(), silenced.end(),
                       [&](const auto& weak) { return weak.lock().get() == &clip; });
}

std::shared_ptr<platform::Sound> TimelineSounds::soundFor(const std::string& path) {
    auto& entries = state().cache;
    auto found = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.path == path; });
    if (found != entries.end()) {
        std::rotate(found, found + 1, entries.end());
        return entries.back().sound;
    }
    // A file that fails is kept too (empty), so a looping clip does not log it on every pass.
    auto sound = platform::Sound::fromFile(path);
    entries.push_back({path, sound, sound->decodedBytes()});
    std::size_t total = 0;
    for (const auto& e : entries)
        total += e.bytes;
    // Playing channels keep their own samples, so dropping a sound never cuts one off.
    while (total > CACHE_BUDGET_BYTES && entries.size() > 1) {
        total -= entries.front().bytes;
        entries.erase(entries.begin());
    }
    return sound;
}

void TimelineSounds::preload(const platform::TimelineData& timeline) {
    for (const auto& frame : timeline.frames)
        if (frame.sound)
            soundFor(frame.sound->path);
}

MovieClip::FrameSoundStopper TimelineSounds::play(MovieClip& clip, const platform::FrameSound& frameSound) {
    prune();
    if (isSilenced(clip))
        return nullptr;
    auto channel =
        soundFor(frameSound.path)->play(0, frameSound.loops, platform::FrameSounds::combinedTransform(clip));
    if (!channel)
        return nullptr;
    // A clip that nothing owns by shared pointer keeps the level it had when the sound started.
    if (auto shared = clip.sharedAs<MovieClip>()) {
        channel->setTransformSource(
            [weak = std::weak_ptr<MovieClip>(shared)]() -> std::optional<platform::SoundTransform> {
                if (auto owner = weak.lock())
                    return platform::FrameSounds::combinedTransform(*owner);
                return std::nullopt;
            });
    }
    state().playing.push_back({&clip, channel});
    return [weak = std::weak_ptr<SoundChannel>(channel)] {
        if (auto sounding = weak.lock())
            sounding->stop();
    };
}

void TimelineSounds::silence(platform::DisplayObject& content) {
    prune();
    auto& s = state();
    std::vector<platform::DisplayObject*> pending{&content};
    while (!pending.empty()) {
        auto* node = pending.back();
        pending.pop_back();
        if (auto* clip = dynamic_cast<MovieClip*>(node)) {
            clip->stop();
            for (const auto& p : s.playing)
                if (p.clip == clip)
                    if (auto channel = p.channel.lock())
                        channel->stop();
            if (auto shared = clip->sharedAs<MovieClip>(); shared && !isSilenced(*clip))
                s.silenced.push_back(shared);
        }
        if (auto* container = dynamic_cast<platform::DisplayObjectContainer*>(node))
            for (const auto& child : container->children())
                if (child)
                    pending.push_back(child.get());
    }
    prune();
}

std::size_t TimelineSounds::playingCount() {
    prune();
    return state().playing.size();
}

std::size_t TimelineSounds::cachedSounds() {
    return state().cache.size();
}

void TimelineSounds::clearCache() {
    state().cache.clear();
}

} // namespace framework
