/*
 * Steps the body and head clips by hand, one frame per tick, and loops them by jumping both
 * whenever the body reaches an end label. A tap only sets the flinching flag and jumps; the
 * following ticks do the rest.
 */
#include "game/screens/challenge/challenges/blacksmith/BlacksmithSnoozer.h"

#include "framework/display/Timeline.h"
#include "platform/display/MovieClip.h"

namespace game {

BlacksmithSnoozer::BlacksmithSnoozer(std::shared_ptr<platform::MovieClip> animation_,
                                     std::shared_ptr<platform::MovieClip> hit_,
                                     std::shared_ptr<platform::MovieClip> tapDot_, std::string itemID)
    : BlacksmithTappable(std::move(animation_), std::move(hit_), std::move(tapDot_), std::move(itemID)),
      headline(std::make_shared<framework::Timeline>(animation->getChildAs<platform::MovieClip>("head"))) {}

void BlacksmithSnoozer::jumpBoth(const char* label) {
    timeline->gotoAndStop(label);
    headline->gotoAndStop(label);
}

void BlacksmithSnoozer::react() {
    _flinching = true;
    jumpBoth(FLINCH_START);
}

void BlacksmithSnoozer::tick() {
    // Only the body's label is read; the head follows it.
    const std::string label = animation->currentFrameLabel();
    // The flag decides which end label counts. The step below still runs after a jump, so the
    // start frame is left within the same tick.
    if (_flinching && label == FLINCH_END) {
        _flinching = false;
        jumpBoth(SNOOZE_START);
    } else if (!_flinching && label == SNOOZE_END) {
        jumpBoth(SNOOZE_START);
    }
    animation->nextFrame();
    headline->view->nextFrame();
}

} // namespace game
