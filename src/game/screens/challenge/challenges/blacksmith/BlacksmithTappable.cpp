/*
 * Turns a pointer down on the hit area into the subclass's reaction followed by a tap event. The
 * demonstration enters through tap instead, which shares the reaction but not the event, so it is
 * never judged as the player's input.
 */
#include "game/screens/challenge/challenges/blacksmith/BlacksmithTappable.h"

#include "framework/display/Timeline.h"
#include "game/screens/challenge/challenges/blacksmith/BlacksmithTapEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/events/MouseEvent.h"

namespace game {

BlacksmithTappable::BlacksmithTappable(std::shared_ptr<platform::MovieClip> animation_,
                                       std::shared_ptr<platform::MovieClip> hit_,
                                       std::shared_ptr<platform::MovieClip> tapDot_, std::string itemID)
    : id(std::move(itemID)), animation(std::move(animation_)), hit(std::move(hit_)),
      tapDot(std::move(tapDot_)), dotline(std::make_shared<framework::Timeline>(tapDot)),
      timeline(std::make_shared<framework::Timeline>(animation)) {
    hit->setAlpha(0);
    // _enabled starts out false, so this call passes the guard in setEnabled and adds the first
    // listener.
    setEnabled(true);
}

BlacksmithTappable::~BlacksmithTappable() {
    // The hit clip is shared and may live on, so it must not keep a handler bound to this object.
    hit->removeEventListenersOf(this);
}

void BlacksmithTappable::tap() {
    dotline->gotoAndStop(1);
    dotline->play();
    react();
}

void BlacksmithTappable::setEnabled(bool enabled) {
    // A repeated call changes nothing, which keeps adding and removing the listener in pairs.
    if (enabled == _enabled)
        return;
    _enabled = enabled;
    if (enabled)
        hit->addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &BlacksmithTappable::onPointerDown);
    else
        hit->removeEventListener(platform::MouseEvent::MOUSE_DOWN, this, &BlacksmithTappable::onPointerDown);
}

platform::Point BlacksmithTappable::position() const {
    return tapDot->localToGlobal({0, 0});
}

void BlacksmithTappable::onPointerDown(platform::MouseEvent&) {
    react();
    // Last: the game's judgement may end the run.
    dispatchEvent(BlacksmithTapEvent(id));
}

} // namespace game
