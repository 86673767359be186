#include "players/TomahawkThrowPlayers.h"

#include "game/screens/challenge/AbstractChallenge.h"
#include "game/screens/challenge/challenges/TomahawkThrowChallenge.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"

#include <cmath>

namespace players {

bool TomahawkThrowPlayer::tapFactIcon(const Turn& turn, Pointer& pointer) {
    const auto icon = findNamed(*turn.game, FACT_ICON);
    if (!icon || !icon->visible())
        return false;
    // The game tests a press against the icon's own shape: it is tapped on its origin.
    if (!_factTappedAt || turn.nowMs - *_factTappedAt >= FACT_RETRY_MS) {
        const auto at = icon->localToGlobal({0, 0});
        pointer.tap(at.x, at.y);
        _factTappedAt = turn.nowMs;
    }
    return true;
}

void TomahawkThrowPlayer::play(const Turn& turn, Pointer& pointer) {
    if (!turn.playing || !turn.game)
        return;
    const auto crosshair = turn.game->getChildAs<platform::DisplayObjectContainer>(CROSSHAIR);
    // The crosshair shows in full only while a throw is awaited.
    if (!crosshair || !crosshair->visible() || crosshair->alpha() != 1)
        return;
    if (_aim == Aim::FactIcon && tapFactIcon(turn, pointer))
        return;
    const auto dot = crosshair->getChildByName(AIM_DOT);
    if (!dot)
        return;
    const bool onCentre =
        std::hypot(dot->x(), dot->y()) <= game::TomahawkThrowChallenge::AIM_DOT_HIT_THRESHOLD;
    if (onCentre != (_aim != Aim::OffCentre))
        return;
    pointer.tap(turn.stage.stageWidth() * TAP_X_SHARE, turn.stage.stageHeight() * TAP_Y_SHARE);
}

} // namespace players
