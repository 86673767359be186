#pragma once

#include "framework/display/Timeline.h"

#include "platform/core/Value.h"
#include "platform/display/MovieClip.h"
#include "platform/events/EventDispatcher.h"

#include <memory>

namespace framework {

// One part of a screen that builds itself in: a clip whose frames, first to last, are its build-in
// animation, played by a `Timeline` (so it steps on the per-frame event, not on the owner's ticks).
//
// "complete" comes once per `open()`, on the first "complete" of the timeline after it: one frame
// after the clip shows its last frame, or wherever a later play of the timeline ends first.
class AbstractBuildable : public platform::EventDispatcher {
public:
    // Shows frame 1 of the clip. A null clip throws.
    explicit AbstractBuildable(std::shared_ptr<platform::MovieClip> view);
    ~AbstractBuildable() override;

    // A hook for parts that fill themselves from data.
    virtual void build(const platform::Value& data) {}
    // Plays to the last frame and waits for the timeline's next "complete".
    virtual void open();
    // Plays back to frame 1 (animate) or jumps there, which also ends a play in progress.
    virtual void close(bool animate = false);

    const std::shared_ptr<platform::MovieClip> view;
    const std::shared_ptr<Timeline> timeline;

private:
    void onTimelineComplete(platform::Event& event);
};

} // namespace framework
