#pragma once

#include "platform/events/EventDispatcher.h"

#include <functional>
#include <memory>

namespace platform {
class MouseEvent;
class Stage;
} // namespace platform

namespace game {

// A drag that follows the pointer over the whole stage: moves and the release are heard on the stage,
// so the pointer may leave the game's art. Holds the stage weakly and removes its listeners when the
// drag ends, when a new one begins, and when the holder goes; a game's pause and disposal end it too.
class StageDrag {
public:
    using Handler = std::function<void(platform::MouseEvent&)>;

    StageDrag() = default;
    StageDrag(const StageDrag&) = delete;
    StageDrag& operator=(const StageDrag&) = delete;
    ~StageDrag();

    // Starts following the pointer; a drag under way ends first. Without a stage nothing starts.
    bool begin(platform::Stage* stage, Handler onMove, Handler onRelease);
    // Stops listening; the release handler is not called.
    void end();
    bool active() const { return !_stage.expired(); }

private:
    std::weak_ptr<platform::Stage> _stage;
    platform::ListenerHandle _move = 0;
    platform::ListenerHandle _release = 0;
};

} // namespace game
