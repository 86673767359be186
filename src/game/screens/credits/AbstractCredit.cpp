/*
 * Holds the screen, callback, view and timeline that concrete credits build on.
 */
#include "game/screens/credits/AbstractCredit.h"

#include "framework/display/Timeline.h"
#include "platform/display/MovieClip.h"

namespace game {

AbstractCredit::AbstractCredit(framework::AbstractAppScreen* parent, Callback callback)
    : _parent(parent), _callback(std::move(callback)) {}

AbstractCredit::~AbstractCredit() = default;

void AbstractCredit::close() {
    _parent = nullptr;
}

// A null view clears the timeline as well. Listeners on the previous timeline are not carried over
// to the new one.
void AbstractCredit::setView(std::shared_ptr<platform::MovieClip> view) {
    _view = std::move(view);
    _timeline = _view ? std::make_shared<framework::Timeline>(_view) : nullptr;
}

} // namespace game
