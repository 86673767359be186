/*
 * Keeps one program-wide record of started frame sounds and of silenced timelines, matched by the
 * timeline that clips of one symbol share. The play hook checks the silenced list before it starts
 * a sound and records the channel afterwards. Silencing stops the recorded channels and lists the
 * timeline, so later frame entries start nothing. Neither list keeps a channel or a timeline
 * alive.
 */
#include "framework/media/TimelineSounds.h"

#include "platform/art/ArtPackage.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/media/FrameSounds.h"
#include "platform/media/SoundChannel.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace framework {

using platform::MovieClip;
using platform::SoundChannel;
using platform::TimelineData;

namespace {

// A frame sound that was started, by the timeline of its clip (shared by every clip of one symbol).
struct Playing {
    // Used only for comparing addresses, never dereferenced.
    const TimelineData* timeline;
    std::weak_ptr<SoundChannel> channel;
};

struct State {
    std::vector<Playing> playing;
    // Timelines of unloaded art; each goes away with the last clip that uses it.
    std::vector<std::weak_ptr<const TimelineData>> silenced;
};

State& state() {
    static State s;
    return s;
}

// Calls `visit` for every clip in the subtree.
template <class Visit> void forEachClip(platform::DisplayObject& root, Visit visit) {
    // The stack holds plain pointers, so `visit` must not destroy clips or containers that are
    // still waiting in it.
    std::vector<platform::DisplayObject*> pending{&root};
    while (!pending.empty()) {
        auto* node = pending.back();
        pending.pop_back();
        if (auto* clip = dynamic_cast<MovieClip*>(node))
            visit(*clip);
        if (auto* container = dynamic_cast<platform::DisplayObjectContainer*>(node))
            for (const auto& child : container->children())
                if (child)
                    pending.push_back(child.get());
    }
}

} // namespace

void TimelineSounds::install() {
    // Set again on every call: whoever set another player since, loaded art still sounds.
    MovieClip::setFrameSoundPlayer(&TimelineSounds::play);
}

void TimelineSounds::uninstall() {
    MovieClip::setFrameSoundPlayer(nullptr);
}

void TimelineSounds::prune() {
    auto& s = state();
    // An entry is dropped when its channel is gone or has ended, which keeps the list from growing
    // with each sound started.
    std::erase_if(s.playing, [](const Playing& p) {
        auto channel = p.channel.lock();
        return !channel || !channel->playing();
    });
    std::erase_if(s.silenced, [](const auto& weak) { return weak.expired(); });
}

bool TimelineSounds::isSilenced(const TimelineData* timeline) {
    const auto& silenced = state().silenced;
    // An expired entry locks to null and a null timeline is ruled out first, so a new timeline at
    // a reused address is not taken for a silenced one.
    return timeline && std::any_of(silenced.begin(), silenced.end(),
                                   [&](const auto& weak) { return weak.lock().get() == timeline; });
}

void TimelineSounds::preload(const platform::ArtPackage& package) {
    // The returned sounds are ignored; the calls are made to fill the cache.
    for (const auto& [id, symbol] : package.symbols())
        if (symbol && symbol->timeline)
            for (const auto& frame : symbol->timeline->frames)
                if (frame.sound)
                    platform::FrameSounds::soundFor(frame.sound->path);
}

MovieClip::FrameSoundStopper TimelineSounds::play(MovieClip& clip, const platform::FrameSound& frameSound) {
    prune();
    const TimelineData* timeline = clip.timeline().get();
    if (isSilenced(timeline))
        return nullptr;
    auto channel = platform::FrameSounds::start(clip, frameSound);
    if (!channel)
        return nullptr;
    state().playing.push_back({timeline, channel});
    // The stopper holds the channel weakly, so a clip that keeps it does not prolong the channel,
    // and calling it after the sound is gone does nothing.
    return [weak = std::weak_ptr<SoundChannel>(channel)] {
        if (auto sounding = weak.lock())
            sounding->stop();
    };
}

void TimelineSounds::silence(const std::shared_ptr<const TimelineData>& timeline) {
    auto& s = state();
    for (const auto& p : s.playing)
        if (p.timeline == timeline.get())
            if (auto channel = p.channel.lock())
                channel->stop();
    // Silencing the same timeline twice must not add a second entry.
    if (!isSilenced(timeline.get()))
        s.silenced.push_back(timeline);
}

void TimelineSounds::stopSilencedClips(platform::DisplayObject& content) {
    forEachClip(content, [](MovieClip& clip) {
        if (isSilenced(clip.timeline().get()))
            clip.stop();
    });
}

void TimelineSounds::silence(const platform::ArtPackage& package, platform::DisplayObject* content) {
    prune();
    for (const auto& [id, symbol] : package.symbols())
        if (symbol && symbol->timeline)
            silence(symbol->timeline);
    // The timelines have to be listed by now, because the clips to stop are picked by that list.
    if (content)
        stopSilencedClips(*content);
    prune();
}

void TimelineSounds::silence(platform::DisplayObject& content) {
    prune();
    // Clips of one symbol bring the same timeline here repeatedly; the repeats find no new entry
    // to add.
    forEachClip(content, [](MovieClip& clip) {
        if (clip.timeline())
            silence(clip.timeline());
    });
    stopSilencedClips(content);
    prune();
}

std::size_t TimelineSounds::playingCount() {
    prune();
    return state().playing.size();
}

} // namespace framework
