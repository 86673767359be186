/*
 * Taps an icon at most once per RETRY_MS of turn time; a call that finds no reachable point leaves
 * the time of the last tap unchanged.
 */
#include "players/FactIconTapper.h"

#include "platform/display/DisplayObject.h"
#include "platform/testing/HeadlessDriver.h"

namespace players {

void FactIconTapper::tap(const Turn& turn, Pointer& pointer, const platform::DisplayObject* icon) {
    if (_tappedAt && turn.nowMs - *_tappedAt < RETRY_MS)
        return;
    platform::Point p;
    if (!icon || !icon->visible() || !platform::HeadlessDriver::reachablePoint(turn.stage, *icon, p))
        return;
    pointer.tap(p.x, p.y);
    _tappedAt = turn.nowMs;
}

} // namespace players
