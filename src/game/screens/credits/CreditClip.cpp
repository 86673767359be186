/*
 * Runs a clip through its timeline and reports the end through the callback, unless close() has
 * cut it short.
 */
#include "game/screens/credits/CreditClip.h"

#include "framework/display/Timeline.h"
#include "platform/events/Event.h"

namespace game {

CreditClip::CreditClip(framework::AbstractAppScreen* parent, Callback callback,
                       std::shared_ptr<platform::MovieClip> clip)
    : AbstractCredit(parent, std::move(callback)) {
    setView(std::move(clip));
}

CreditClip::~CreditClip() {
    if (_timeline)
        _timeline->removeEventListenersOf(this);
}

void CreditClip::open() {
    if (!_timeline)
        return;
    _timeline->addEventListener(platform::Event::COMPLETE, this, &CreditClip::onTimelineComplete);
    _timeline->gotoAndStop(1);
    _timeline->play();
}

void CreditClip::close() {
    if (_timeline) {
        _timeline->removeEventListenersOf(this);
        // Halts the clip on the frame it has reached.
        _timeline->gotoAndStop(_timeline->currentFrame());
    }
    _timeline.reset();
    _callback = nullptr;
    AbstractCredit::close();
}

void CreditClip::onTimelineComplete(platform::Event&) {
    _timeline->removeEventListenersOf(this);
    // The copy keeps the function alive if the callback closes this credit, which clears _callback
    // during the call.
    if (auto callback = _callback)
        callback();
}

} // namespace game
