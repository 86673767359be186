#pragma once

#include "platform/display/MovieClip.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundTransform.h"

#include <cstddef>
#include <memory>
#include <string>

namespace platform {

class DisplayObject;

// Plays the sounds that clips' frames carry. A sound file is decoded once and kept (the most
// recently used ones, up to a budget of decoded bytes). A frame sound's level is the sound settings
// of its clip and of every ancestor, re-read once a frame, so changing a clip's level changes a
// sound that is already playing; the global volume applies on top.
class FrameSounds {
public:
    static constexpr std::size_t CACHE_BUDGET_BYTES = 64u << 20;

    // Makes this the clips' frame sound player.
    static void install();
    static void uninstall();

    // The level and pan of everything `object` plays: levels multiply down the tree, pans add
    // (clamped to -1..1).
    static SoundTransform combinedTransform(const DisplayObject& object);

    // The decoded sound of a file, from the cache (decoded now when it is not there yet).
    static std::shared_ptr<Sound> soundFor(const std::string& path);
    // Starts a clip's frame sound at its clip's level, which it then follows; null when nothing plays.
    // Players that keep their own account of what sounds build on this.
    static std::shared_ptr<SoundChannel> start(MovieClip& clip, const FrameSound& frameSound);

    static void clearCache();
    static std::size_t cachedSounds();

private:
    static MovieClip::FrameSoundStopper play(MovieClip& clip, const FrameSound& frameSound);
};

} // namespace platform
