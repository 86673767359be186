/*
 * Plays one reaction per tap on the item's timeline and uses that timeline's COMPLETE event to
 * clear active and rewind to frame 1.
 */
#include "game/screens/challenge/challenges/blacksmith/BlacksmithItem.h"

#include "framework/display/Timeline.h"

namespace game {

BlacksmithItem::BlacksmithItem(std::shared_ptr<platform::MovieClip> animation_,
                               std::shared_ptr<platform::MovieClip> hit_,
                               std::shared_ptr<platform::MovieClip> tapDot_, std::string itemID)
    : BlacksmithTappable(std::move(animation_), std::move(hit_), std::move(tapDot_), std::move(itemID)) {
    timeline->addEventListener(platform::Event::COMPLETE, this, &BlacksmithItem::onAnimationComplete);
}

BlacksmithItem::~BlacksmithItem() {
    // The timeline is shared and may outlive the item, so its listener must go first.
    timeline->removeEventListenersOf(this);
}

void BlacksmithItem::react() {
    active = true;
    // Rewinding lets a tap during a running animation start it over.
    timeline->gotoAndStop(1);
    timeline->play();
}

void BlacksmithItem::onAnimationComplete(platform::Event&) {
    active = false;
    timeline->gotoAndStop(1);
}

} // namespace game
