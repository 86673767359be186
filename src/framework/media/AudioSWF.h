#pragma once

#include "platform/media/SoundTransform.h"

#include <memory>

namespace platform {
class MovieClip;
}

namespace framework {

// A sound placed on the timeline of an art package (ambience and music loops): the package's root
// clip is silent on frame 1, starts its sound on entering frame 2, and frame 3 is any other frame.
// Playing moves the clip between those frames; the level is the clip's sound settings, so it scales
// everything the clip plays.
class AudioSWF final {
public:
    // Moves the clip to frame 1 and stops it there; takes the clip's sound settings.
    explicit AudioSWF(std::shared_ptr<platform::MovieClip> clip);

    // Frame 3, then frame 2: the sound starts from its beginning, also when it was playing.
    void play();
    // Frame 1.
    void stop();
    // Frame 1, then the whole art package the clip came from is unloaded; unusable afterwards.
    void dispose();

    // The level callers set; the clip receives volume × trim.
    double volume() const;
    void setVolume(double value);
    // Rescales the level so that `volume` reads the same before and after.
    void setTrim(double trim);
    double pan() const { return _transform.pan; }
    void setPan(double pan);
    const platform::SoundTransform& transform() const { return _transform; }
    void setTransform(const platform::SoundTransform& transform);

    // The clip stands on frame 2.
    bool isPlaying() const;
    const std::shared_ptr<platform::MovieClip>& clip() const { return _clip; }

private:
    static constexpr int SILENT_FRAME = 1;
    static constexpr int SOUND_FRAME = 2;
    static constexpr int OTHER_FRAME = 3;

    void apply();

    std::shared_ptr<platform::MovieClip> _clip;
    platform::SoundTransform _transform;
    double _trim = 1;
};

} // namespace framework
