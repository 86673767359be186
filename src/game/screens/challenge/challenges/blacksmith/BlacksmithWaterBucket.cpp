/*
 * Runs the dip by stepping the bucket's animation once per tick and letting its frame labels
 * trigger the steam and the horseshoe. The horseshoe clip jumps to its last frame at the dipped
 * label and walks back to frame 1 once the dip is over.
 */
#include "game/screens/challenge/challenges/blacksmith/BlacksmithWaterBucket.h"

#include "framework/display/Timeline.h"
#include "platform/display/MovieClip.h"

namespace game {

BlacksmithWaterBucket::BlacksmithWaterBucket(std::shared_ptr<platform::MovieClip> animation_,
                                             std::shared_ptr<platform::MovieClip> hit_,
                                             std::shared_ptr<platform::MovieClip> tapDot_, std::string itemID)
    : BlacksmithTappable(std::move(animation_), std::move(hit_), std::move(tapDot_), std::move(itemID)),
      horseshoe(animation->getChildAs<platform::MovieClip>("horseshoe")),
      steam(animation->getChildAs<platform::MovieClip>("steam")) {}

void BlacksmithWaterBucket::react() {
    _dipping = true;
    timeline->gotoAndStop(DIP_START);
}

void BlacksmithWaterBucket::tick() {
    if (_dipping) {
        // The label is read before the step, so each one acts on the tick that leaves its frame.
        const std::string label = animation->currentFrameLabel();
        if (label == STEAM)
            steam->gotoAndPlay(1);
        else if (label == DIPPED)
            horseshoe->gotoAndStop(horseshoe->totalFrames());
        else if (label == DIP_END)
            _dipping = false;
        animation->nextFrame();
    }
    // On the tick that meets the end label the flag is already clear, so the walk back starts at
    // once.
    if (!_dipping && horseshoe->currentFrame() > 1)
        horseshoe->prevFrame();
    // Parks the steam at frame 1 after its last frame, so one dip gives one puff.
    if (steam->currentFrame() == steam->totalFrames())
        steam->gotoAndStop(1);
}

} // namespace game
