/*
 * Moves a stopped clip one frame per `tick` towards `_target`, in either direction. Playing and
 * stopping only set that target, while a jump moves the clip as well; labels are turned into frame
 * numbers through `_labels`.
 */
#include "framework/display/Tickline.h"

#include "platform/core/Log.h"

#include <stdexcept>

namespace framework {

Tickline::Tickline(std::shared_ptr<platform::MovieClip> clip) : view(std::move(clip)) {
    if (!view)
        throw std::invalid_argument("Tickline: no clip to play");
    view->stop();
    // The first of several labels with one name is the one a jump by name reaches.
    for (const auto& label : view->currentLabels())
        _labels.emplace(label.name, label.frame);
}

int Tickline::getLabelFrameNumber(std::string_view label) const {
    auto it = _labels.find(label);
    return it == _labels.end() ? 0 : it->second;
}

int Tickline::frameOf(std::string_view label) const {
    int frame = getLabelFrameNumber(label);
    if (frame == 0)
        platform::Log::write("Tickline: no label \"" + std::string(label) + "\" in clip \"" + view->name() +
                             "\"");
    return frame;
}

void Tickline::play(int frame) {
    _target = frame == 0 ? totalFrames() : frame;
}

void Tickline::play(std::string_view label) {
    // Does not pass a looked-up label on to the `int` overload, where 0 means the last frame; here
    // a missing label must stay 0.
    _target = label.empty() ? totalFrames() : frameOf(label);
}

void Tickline::gotoAndStop(int frame) {
    view->gotoAndStop(frame);
    // Read back from the clip, so the player is at rest wherever the jump landed.
    _target = view->currentFrame();
}

void Tickline::gotoAndStop(std::string_view label) {
    // A label the clip lacks counts as frame 0, which shows frame 1.
    gotoAndStop(frameOf(label));
}

void Tickline::stop() {
    _target = view->currentFrame();
}

void Tickline::nextFrame() {
    view->nextFrame();
}

void Tickline::prevFrame() {
    view->prevFrame();
}

// From frame 5 with target 3, the first tick shows 4, the second shows 3 and completes, and a
// third returns at once.
void Tickline::tick() {
    if (view->currentFrame() == _target)
        return;
    if (view->currentFrame() < _target)
        view->nextFrame();
    else
        view->prevFrame();

    std::string label = view->currentLabel();
    if (label != currentFrameLabel) {
        currentFrameLabel = std::move(label);
        auto alive = aliveToken();
        dispatchEvent(platform::Event::CHANGE);
        // A "change" listener may have dropped this player.
        if (!*alive)
            return;
    }
    // Compared again after "change", since a listener may have set another target.
    if (view->currentFrame() == _target)
        dispatchEvent(platform::Event::COMPLETE);
}

} // namespace framework
