/*
 * Works the fire bow by holding one press at the stage's centre and moving it frame by frame, or
 * taps the fact icon instead. The count of frames since the press sets the pointer's place, so
 * losing the press restarts the motion from its beginning.
 */
#include "players/StartFirePlayers.h"

#include "game/screens/challenge/AbstractChallenge.h"
#include "platform/display/Stage.h"
#include "platform/testing/HeadlessDriver.h"

namespace players {

void StartFirePlayer::tapFactIcon(const Turn& turn, Pointer& pointer) {
    // After a tap at 1000 ms the next can come at 1500 ms.
    if (_factTappedAt && turn.nowMs - *_factTappedAt < FACT_RETRY_MS)
        return;
    const auto icon = turn.game->findByPath(FACT_ICON);
    platform::Point p;
    if (!icon || !icon->visible() || !platform::HeadlessDriver::reachablePoint(turn.stage, *icon, p))
        return;
    pointer.tap(p.x, p.y);
    _factTappedAt = turn.nowMs;
}

void StartFirePlayer::play(const Turn& turn, Pointer& pointer) {
    if (!turn.playing || !turn.game || _bowing == Bowing::None)
        return;
    if (_bowing == Bowing::FactIcon)
        return tapFactIcon(turn, pointer);
    const double x = turn.stage.stageWidth() / 2.0;
    const double y = turn.stage.stageHeight() / 2.0;
    // Let go (play stopped a while): a new press starts the bowing again.
    if (!pointer.held())
        _sincePress.reset();
    if (!_sincePress) {
        pointer.press(x, y);
        _sincePress = 0;
        return;
    }
    // Counts 0 to 5 swing right, 6 to 11 left, then right again.
    const int frame = (*_sincePress)++;
    if (_bowing == Bowing::Fast) {
        const bool right = (frame / SWING_FRAMES) % 2 == 0;
        const double swing = turn.stage.stageWidth() * SWING_SHARE;
        pointer.move(x + (right ? swing : -swing), y);
    } else if (_bowing == Bowing::Slow) {
        // The offset creeps from -180 to 177 over 120 frames, then jumps back to -180.
        pointer.move(x + SLOW_STEP * (frame % SLOW_PERIOD) + SLOW_START, y);
    }
}

} // namespace players
