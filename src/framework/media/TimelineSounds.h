#pragma once

#include "platform/display/MovieClip.h"
#include "platform/display/TimelineData.h"

#include <cstddef>
#include <memory>

namespace platform {
class ArtPackage;
class DisplayObject;
} // namespace platform

namespace framework {

// Plays the sounds that the frames of loaded art carry, through the mixer: a sound starts when its
// clip enters the frame (on the display list or not), follows the level of the clip and its
// ancestors, and stops when the clip leaves the frame or dies. Unlike the plain frame-sound player
// it also knows which clips belong to unloaded art: once a package is silenced, every clip of its
// symbols stops sounding for good, wherever code has put it, which is what unloading an art package
// means. Decoded sounds are shared with the plain player's cache.
class TimelineSounds {
public:
    // Makes this the clips' frame-sound player. The art loaders call it before they decode a
    // package, so frame sounds play without the game having to set anything up.
    static void install();
    static void uninstall();

    // Decodes every frame sound of the package now, so each starts without a pause when played.
    static void preload(const platform::ArtPackage& package);
    // Stops every frame sound of the package's clips and keeps them silent; the clips of the
    // package inside `content` (its root, as a rule) stop playing too.
    static void silence(const platform::ArtPackage& package, platform::DisplayObject* content);
    // For art whose package is not known: the clips in the subtree stop, and every clip of their
    // symbols is silenced as above.
    static void silence(platform::DisplayObject& content);

    // Frame sounds sounding now.
    static std::size_t playingCount();

private:
    static platform::MovieClip::FrameSoundStopper play(platform::MovieClip& clip,
                                                       const platform::FrameSound& frameSound);
    static void silence(const std::shared_ptr<const platform::TimelineData>& timeline);
    static bool isSilenced(const platform::TimelineData* timeline);
    // Stops the clips in the subtree whose timelines are silenced.
    static void stopSilencedClips(platform::DisplayObject& content);
    static void prune();
};

} // namespace framework
