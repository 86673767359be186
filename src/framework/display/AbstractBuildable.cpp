/*
 * Drives a clip through its timeline and passes the timeline's completion on as its own event,
 * listening only between an `open` and the next completion.
 */
#include "framework/display/AbstractBuildable.h"

namespace framework {

AbstractBuildable::AbstractBuildable(std::shared_ptr<platform::MovieClip> clip)
    : view(clip), timeline(std::make_shared<Timeline>(std::move(clip))) {}

AbstractBuildable::~AbstractBuildable() {
    timeline->removeEventListenersOf(this);
}

void AbstractBuildable::open() {
    timeline->addEventListener(platform::Event::COMPLETE, this, &AbstractBuildable::onTimelineComplete);
    timeline->play();
}

void AbstractBuildable::close(bool animate) {
    if (animate)
        timeline->play(1);
    else
        timeline->gotoAndStop(1);
}

void AbstractBuildable::onTimelineComplete(platform::Event&) {
    // Unsubscribing before dispatching lets a handler call `open()` again without losing the
    // listener that call adds.
    timeline->removeEventListener(platform::Event::COMPLETE, this, &AbstractBuildable::onTimelineComplete);
    dispatchEvent(platform::Event::COMPLETE);
}

} // namespace framework
