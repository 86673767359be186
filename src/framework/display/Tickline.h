#pragma once

#include "platform/display/MovieClip.h"
#include "platform/events/EventDispatcher.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace framework {

// Plays a clip frame by frame towards a target frame or label, one step per `tick()` of its owner,
// so a paused owner freezes the animation.
//
// A tick that moves the clip dispatches "change" when the clip's current section label (the label on
// the frame or the nearest one before it) differs from `currentFrameLabel`, after storing it, and
// "complete" in the same tick in which the clip reaches the target. A clip already at its target
// neither moves nor completes. A label the clip lacks counts as frame 0 (the clip steps back to
// frame 1 and stays there, never completing), and so does the target of a player that was never
// told to play.
class Tickline : public platform::EventDispatcher {
public:
    // Stops the clip where it stands (without rewinding it) and learns its labels. A null clip
    // throws.
    explicit Tickline(std::shared_ptr<platform::MovieClip> view);

    // Only sets the target (0, none or an empty label: the last frame); the next tick moves.
    void play(int frame = 0);
    void play(std::string_view label);
    // Jumps there and makes it the target; no event, and `currentFrameLabel` stays.
    void gotoAndStop(int frame);
    void gotoAndStop(std::string_view label);
    // Makes the current frame the target.
    void stop();
    // One step towards the target.
    void tick();
    void nextFrame();
    void prevFrame();

    bool isPlaying() const { return view->currentFrame() != _target; }
    int totalFrames() const { return view->totalFrames(); }
    int currentFrame() const { return view->currentFrame(); }
    int target() const { return _target; }

    void addLabel(const std::string& name, int frame) { _labels[name] = frame; }
    // The frame of a label, or 0.
    int getLabelFrameNumber(std::string_view label) const;

    const std::shared_ptr<platform::MovieClip> view;
    // The clip's section label as of the latest tick that moved it ("" at first).
    std::string currentFrameLabel;

private:
    int frameOf(std::string_view label) const;

    int _target = 0;
    std::map<std::string, int, std::less<>> _labels;
};

} // namespace framework
