/*
 * Registers a move and a release listener on the stage under one owner and keeps their handles, so
 * that end() can take exactly those two off again.
 */
#include "game/screens/challenge/challenges/utils/StageDrag.h"

#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"

namespace game {

namespace {
// Events of another type and empty handlers are ignored.
platform::EventDispatcher::Handler asMouse(StageDrag::Handler handler) {
    return [handler = std::move(handler)](platform::Event& event) {
        if (auto* mouse = dynamic_cast<platform::MouseEvent*>(&event); mouse && handler)
            handler(*mouse);
    };
}
} // namespace

StageDrag::~StageDrag() {
    end();
}

bool StageDrag::begin(platform::Stage* stage, Handler onMove, Handler onRelease) {
    // The handles are about to be overwritten; without this the earlier listeners could no longer
    // be removed by handle.
    end();
    if (!stage)
        return false;
    auto shared = stage->sharedAs<platform::Stage>();
    if (!shared)
        return false;
    _move = shared->addEventListener(platform::MouseEvent::MOUSE_MOVE, asMouse(std::move(onMove)), this);
    _release = shared->addEventListener(platform::MouseEvent::MOUSE_UP, asMouse(std::move(onRelease)), this);
    _stage = shared;
    return true;
}

// Can be called repeatedly: once the stage is reset or gone, there is nothing to remove.
void StageDrag::end() {
    if (auto stage = _stage.lock()) {
        stage->removeEventListener(platform::MouseEvent::MOUSE_MOVE, _move);
        stage->removeEventListener(platform::MouseEvent::MOUSE_UP, _release);
    }
    _stage.reset();
    _move = _release = 0;
}

} // namespace game
