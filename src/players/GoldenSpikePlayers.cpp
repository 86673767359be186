/*
 * Reads the button's label and the target's dot and ring on each call, and from them decides
 * whether to press, keep holding or let go. The fields carry what one call must tell the next:
 * whether the press was just made, whether the ring showed, and how many locks were counted.
 */
#include "players/GoldenSpikePlayers.h"

#include "game/screens/challenge/AbstractChallenge.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MovieClip.h"

namespace players {

void GoldenSpikePlayer::play(const Turn& turn, Pointer& pointer) {
    if (!turn.playing || !turn.game)
        return;
    if (_release == Release::FactFirst) {
        const auto marker = findNamed(*turn.game, FACT_MARKER);
        if (marker && marker->visible() && marker->stage()) {
            if (!_factTappedAt || turn.nowMs - *_factTappedAt >= FACT_RETRY_MS) {
                const auto at = marker->localToGlobal({0, 0});
                pointer.tap(at.x, at.y);
                _factTappedAt = turn.nowMs;
            }
            // While the marker shows, the button is left alone, even between two taps.
            return;
        }
    }
    const auto button = std::dynamic_pointer_cast<platform::MovieClip>(findNamed(*turn.game, BUTTON));
    const auto target =
        std::dynamic_pointer_cast<platform::DisplayObjectContainer>(findNamed(*turn.game, TARGET));
    if (!button || !target)
        return;
    const auto dot = target->getChildAs<platform::DisplayObjectContainer>("dot");
    const auto ring = dot ? dot->getChildByName("ring") : nullptr;
    if (!ring)
        return;
    const bool ringShows = ring->visible() && dot->visible() && dot->alpha() > 0;
    const bool buttonDown = button->currentFrameLabel() == "down";
    if (!pointer.held()) {
        _pressedLastTurn = false;
        if (buttonDown)
            return;
        // The button shows up: press it on its middle.
        const auto at = button->localToGlobal({0, 0});
        pointer.press(at.x, at.y);
        _pressedLastTurn = true;
        _locks = 0;
        // A ring already showing at the press is not counted as a lock; it has to go out and come
        // back first.
        _ringWas = ringShows;
        return;
    }
    if (!buttonDown) {
        // The press was not taken (the workers still swinging): let go and press again later.
        if (_pressedLastTurn) {
            _pressedLastTurn = false;
            pointer.letGo();
        }
        return;
    }
    _pressedLastTurn = false;
    const bool rising = ringShows && !_ringWas;
    _ringWas = ringShows;
    // Full alpha is required here, so a dot still at 0.5 does not trigger the release.
    const bool dotMoving = dot->visible() && dot->alpha() == 1;
    if (_release == Release::OutsideLock) {
        if (dotMoving && !ringShows)
            pointer.letGo();
        return;
    }
    // Only the change from hidden to shown counts, so a ring that shows for several frames is one
    // lock.
    if (rising && ++_locks == (_release == Release::SecondLock ? 2 : 1))
        pointer.letGo();
}

} // namespace players
