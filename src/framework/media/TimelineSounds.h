#pragma once

#include "platform/display/MovieClip.h"
#include "platform/display/TimelineData.h"

#include <cstddef>
#include <memory>
#include <string>

namespace platform {
class DisplayObject;
class Sound;
} // namespace platform

namespace framework {

// Plays the sounds that the frames of loaded art carry, through the mixer: a sound starts when its
// clip enters the frame (on the display list or not), follows the level of the clip and its
// ancestors, and stops when the clip leaves the frame or dies. Unlike a plain frame-sound player it
// also knows which clips belong to unloaded content: `silence` stops everything that plays in a
// subtree and keeps those clips quiet for good, which is what unloading an art package means.
//
// Sound files are decoded once and kept (the most recently used, up to a budget of decoded bytes).
class TimelineSounds {
public:
    static constexpr std::size_t CACHE_BUDGET_BYTES = 64u << 20;

    // Makes this the clips' frame-sound player; later calls do nothing while it stays installed.
    static void install();
    static bool installed();
    static void uninstall();

    // Decodes the sounds of a timeline's frames now, so they start without a pause when played.
    static void preload(const platform::TimelineData& timeline);
    // Stops every clip in the subtree and every frame sound they play, and keeps them silent.
    static void silence(platform::DisplayObject& content);

    // Frame sounds sounding now.
    static std::size_t playingCount();
    static std::size_t cachedSounds();
    static void clearCache();

private:
    static platform::MovieClip::FrameSoundStopper play(platform::MovieClip& clip,
                                                       const platform::FrameSound& frameSound);
    static std::shared_ptr<platform::Sound> soundFor(const std::string& path);
    static bool isSilenced(const platform::MovieClip& clip);
    static void prune();
};

} // namespace framework
