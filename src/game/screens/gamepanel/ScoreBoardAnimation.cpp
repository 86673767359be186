/*
 * Holds a queued step back for a number of ticks, then fires it.
 */
#include "game/screens/gamepanel/ScoreBoardAnimation.h"

#include "framework/display/Timeline.h"

namespace game {

ScoreBoardAnimation::ScoreBoardAnimation(int fuse, std::shared_ptr<framework::Timeline> timeline,
                                         Callback callback, std::any callbackParam)
    : fuse(fuse), timeline(std::move(timeline)), callback(std::move(callback)),
      callbackParam(std::move(callbackParam)) {}

void ScoreBoardAnimation::tick() {
    if (complete)
        return;
    // A fuse of 2 counts down on two ticks and fires on the third.
    if (fuse > 0) {
        --fuse;
        return;
    }
    // Set before firing, so a nested tick does nothing.
    complete = true;
    if (timeline)
        timeline->play();
    if (callback)
        callback(callbackParam);
}

} // namespace game
