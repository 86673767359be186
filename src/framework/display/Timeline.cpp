/*
 * Drives a clip towards `_target` from the clip's own per-frame event. A play sets the target and
 * attaches `onEnterFrame`, which moves one frame per event and detaches itself once the target is
 * found; a jump detaches it early.
 */
#include "framework/display/Timeline.h"

#include "platform/core/Log.h"

#include <stdexcept>

namespace framework {

Timeline::Timeline(std::shared_ptr<platform::MovieClip> clip) : view(std::move(clip)) {
    if (!view)
        throw std::invalid_argument("Timeline: no clip to play");
    view->gotoAndStop(1);
    // The first of several labels with one name is the one a jump by name reaches.
    for (const auto& label : view->currentLabels())
        _labels.emplace(label.name, label.frame);
}

Timeline::~Timeline() {
    // The clip is shared and may outlive this player, so no handler bound to it may remain there.
    view->removeEventListenersOf(this);
}

int Timeline::getLabelFrameNumber(std::string_view label) const {
    auto it = _labels.find(label);
    return it == _labels.end() ? 0 : it->second;
}

int Timeline::frameOf(std::string_view label) const {
    int frame = getLabelFrameNumber(label);
    if (frame == 0)
        platform::Log::write("Timeline: no label \"" + std::string(label) + "\" in clip \"" + view->name() +
                             "\"");
    return frame;
}

void Timeline::play(int frame) {
    _target = frame == 0 ? totalFrames() : frame;
    paused = false;
    startStepping();
}

void Timeline::play(std::string_view label) {
    if (label.empty())
        play(0);
    else {
        // Set directly because `play(0)` would mean the last frame, whereas a missing label has to
        // stay 0.
        _target = frameOf(label);
        paused = false;
        startStepping();
    }
}

void Timeline::gotoAndStop(int frame) {
    // Stepping ends before the jump; otherwise the next event would pull the clip back towards the
    // old target.
    stopStepping();
    view->gotoAndStop(frame);
}

void Timeline::gotoAndStop(std::string_view label) {
    stopStepping();
    // A label the clip lacks counts as frame 0, which shows frame 1.
    view->gotoAndStop(frameOf(label));
}

void Timeline::stop() {
    view->stop();
}

void Timeline::nextFrame() {
    view->nextFrame();
}

void Timeline::prevFrame() {
    view->prevFrame();
}

void Timeline::startStepping() {
    _stepping = true;
    view->addEventListener(platform::Event::ENTER_FRAME, this, &Timeline::onEnterFrame);
}

void Timeline::stopStepping() {
    _stepping = false;
    view->removeEventListener(platform::Event::ENTER_FRAME, this, &Timeline::onEnterFrame);
}

// From frame 1 with target 3, two events move the clip to 2 and 3, and the third dispatches
// "complete".
void Timeline::onEnterFrame(platform::Event&) {
    if (paused)
        return;
    const int frame = view->currentFrame();
    if (frame < _target)
        view->nextFrame();
    else if (frame > _target)
        view->prevFrame();
    else {
        // Detached before the dispatch, so a listener that calls `play` starts a new run that is
        // not cancelled afterwards.
        stopStepping();
        // Last: a listener may drop this player.
        dispatchEvent(platform::Event::COMPLETE);
    }
}

} // namespace framework
