#include "players/StartFirePlayers.h"

#include "game/screens/challenge/AbstractChallenge.h"
#include "platform/display/Stage.h"

namespace players {

void StartFirePlayer::play(const Turn& turn, Pointer& pointer) {
    if (!turn.playing || !turn.game || _bowing == Bowing::None)
        return;
    if (_bowing == Bowing::FactIcon)
        return _factIcon.tap(turn, pointer, turn.game->findByPath(FACT_ICON).get());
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
    const int frame = (*_sincePress)++;
    if (_bowing == Bowing::Fast) {
        const bool right = (frame / SWING_FRAMES) % 2 == 0;
        const double swing = turn.stage.stageWidth() * SWING_SHARE;
        pointer.move(x + (right ? swing : -swing), y);
    } else if (_bowing == Bowing::Slow) {
        pointer.move(x + SLOW_STEP * (frame % SLOW_PERIOD) + SLOW_START, y);
    }
}

} // namespace players
