#pragma once

#include "platform/display/Sprite.h"
#include "platform/display/TimelineData.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// A sprite with a timeline. Frames are numbered from 1. A playing clip advances one frame each
// frame of the main loop (whether or not it is on the display list) and loops; clips start stopped.
// Changing frames keeps every child that the timeline keeps placed (with whatever code added to it)
// and builds or removes only what differs; code that writes a placed child's transform takes it over
// from the timeline. A frame's sound starts on entering the frame (by play or by a jump) and stops
// when the clip leaves the frame or is destroyed.
class MovieClip : public Sprite {
public:
    using FrameSoundStopper = std::function<void()>;
    using FrameSoundPlayer = std::function<FrameSoundStopper(MovieClip& clip, const FrameSound& sound)>;

    MovieClip();
    explicit MovieClip(std::shared_ptr<const TimelineData> timeline);
    ~MovieClip() override;

    int currentFrame() const { return _currentFrame; }
    int totalFrames() const { return _timeline ? _timeline->totalFrames() : 1; }
    const std::vector<FrameLabel>& currentLabels() const;
    // The last label at or before the playhead ("" when none).
    std::string currentLabel() const;
    // A label exactly on the current frame ("" when none).
    std::string currentFrameLabel() const;
    bool hasLabel(std::string_view label) const;
    // The frame of a label, or 0.
    int frameOfLabel(std::string_view label) const;
    bool isPlaying() const { return _playing; }
    double frameRate() const { return _timeline ? _timeline->frameRate : 60; }

    void play();
    void stop();
    void gotoAndStop(int frame);
    void gotoAndPlay(int frame);
    // An unknown label throws std::invalid_argument.
    void gotoAndStop(std::string_view label);
    void gotoAndPlay(std::string_view label);
    // Do not wrap: on the last (first) frame they only stop.
    void nextFrame();
    void prevFrame();

    const std::shared_ptr<const TimelineData>& timeline() const { return _timeline; }

    // Advances every playing clip by one frame. Called by the main loop.
    static void advancePlayingClips();
    static void setFrameSoundPlayer(FrameSoundPlayer player);

private:
    void showFrame(int frame);
    int resolveLabel(std::string_view label) const;
    void registerPlaying();
    void stopFrameSound();

    std::shared_ptr<const TimelineData> _timeline;
    int _currentFrame = 1;
    bool _playing = false;
    bool _registered = false;
    bool _built = false;
    // Children the timeline placed, by instance key.
    std::map<int, std::weak_ptr<DisplayObject>> _placed;
    std::map<const DisplayObject*, int> _depthOf;
    FrameSoundStopper _soundStopper;
};

} // namespace platform
