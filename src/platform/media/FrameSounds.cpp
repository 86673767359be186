#include "platform/media/FrameSounds.h"

#include "platform/display/DisplayObjectContainer.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace platform {

namespace {

struct CacheEntry {
    std::string path;
    std::shared_ptr<Sound> sound;
    std::size_t bytes;
};

// Least recently used first.
std::vector<CacheEntry>& cache() {
    static std::vector<CacheEntry> entries;
    return entries;
}

} // namespace

void FrameSounds::install() {
    MovieClip::setFrameSoundPlayer(&FrameSounds::play);
}

void FrameSounds::uninstall() {
    MovieClip::setFrameSoundPlayer(nullptr);
}

SoundTransform FrameSounds::combinedTransform(const DisplayObject& object) {
    SoundTransform combined{1.0, 0.0};
    for (const DisplayObject* node = &object; node != nullptr; node = node->parent()) {
        const auto& own = node->soundTransform();
        combined.volume *= own.volume;
        combined.pan += own.pan;
    }
    combined.pan = std::clamp(combined.pan, -1.0, 1.0);
    return combined;
}

void FrameSounds::clearCache() {
    cache().clear();
}

std::size_t FrameSounds::cachedSounds() {
    return cache().size();
}

std::shared_ptr<Sound> FrameSounds::soundFor(const std::string& path) {
    auto& entries = cache();
    auto found = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.path == path; });
    if (found != entries.end()) {
        std::rotate(found, found + 1, entries.end());
        return entries.back().sound;
    }
    // A file that fails is kept too (empty), so a looping clip does not log it on every pass.
    auto sound = Sound::fromFile(path);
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

std::shared_ptr<SoundChannel> FrameSounds::start(MovieClip& clip, const FrameSound& frameSound) {
    auto channel = soundFor(frameSound.path)->play(0, frameSound.loops, combinedTransform(clip));
    if (!channel)
        return nullptr;
    // A clip that nothing owns by shared pointer keeps the level it had when the sound started.
    if (auto shared = clip.sharedAs<MovieClip>()) {
        channel->setTransformSource(
            [weak = std::weak_ptr<MovieClip>(shared)]() -> std::optional<SoundTransform> {
                if (auto owner = weak.lock())
                    return combinedTransform(*owner);
                return std::nullopt;
            });
    }
    return channel;
}

MovieClip::FrameSoundStopper FrameSounds::play(MovieClip& clip, const FrameSound& frameSound) {
    auto channel = start(clip, frameSound);
    if (!channel)
        return nullptr;
    return [weak = std::weak_ptr<SoundChannel>(channel)] {
        if (auto playing = weak.lock())
            playing->stop();
    };
}

} // namespace platform
