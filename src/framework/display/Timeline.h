#pragma once

#include "platform/display/MovieClip.h"
#include "platform/events/EventDispatcher.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace framework {

// Plays a clip frame by frame towards a target frame or label, one step on every frame of the main
// loop, whether or not the clip is on the display list; it needs no owner to drive it.
//
// Each step moves the clip one frame towards the target; the step that finds the clip already there
// stops stepping and dispatches "complete", so "complete" comes on the frame after the clip reached
// its target. A jump ends a play without "complete". A target the clip can never reach (a label it
// lacks counts as frame 0, a frame beyond its last) keeps stepping without effect and never
// completes. The player listens to the per-frame event only while it steps.
class Timeline : public platform::EventDispatcher {
public:
    // Jumps the clip to frame 1, stops it and learns its labels. A null clip throws.
    explicit Timeline(std::shared_ptr<platform::MovieClip> view);
    ~Timeline() override;

    // Sets the target (0, none or an empty label: the last frame), clears `paused` and starts
    // stepping; while stepping it only changes the target.
    void play(int frame = 0);
    void play(std::string_view label);
    // Stops stepping (no "complete") and jumps there; `paused` stays as it is.
    void gotoAndStop(int frame);
    void gotoAndStop(std::string_view label);
    // Stops only the clip's own playback: a play under way still steps to its target.
    void stop();
    // Move the clip one frame at once; stepping goes on from there.
    void nextFrame();
    void prevFrame();

    int totalFrames() const { return view->totalFrames(); }
    int currentFrame() const { return view->currentFrame(); }
    // The label placed exactly on the current frame ("" when none).
    std::string currentFrameLabel() const { return view->currentFrameLabel(); }
    bool isStepping() const { return _stepping; }

    // Adds or replaces a label.
    void addLabel(const std::string& name, int frame) { _labels[name] = frame; }
    // The frame of a label, or 0.
    int getLabelFrameNumber(std::string_view label) const;

    const std::shared_ptr<platform::MovieClip> view;
    // While set, the steps do nothing; a play resumes where it was when it is cleared.
    bool paused = false;

private:
    int frameOf(std::string_view label) const;
    void startStepping();
    void stopStepping();
    void onEnterFrame(platform::Event& event);

    int _target = 0;
    std::map<std::string, int, std::less<>> _labels;
    bool _stepping = false;
};

} // namespace framework
