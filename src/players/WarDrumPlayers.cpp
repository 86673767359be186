/*
 * Taps when a wanted dot stands in its hit ring in either lane. No state is kept between frames:
 * each call decides afresh from what the lanes show, and one tap serves both lanes.
 */
#include "players/WarDrumPlayers.h"

#include "game/screens/challenge/challenges/WarDrumChallenge.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"

namespace players {

using game::WarDrumChallenge;

// A missing lane is passed over, so the other can still bring a tap.
bool WarDrumPlayer::dotInRing(const Turn& turn) const {
    for (const char* path : LANES) {
        const auto lane = turn.game->findAs<platform::MovieClip>(path);
        if (!lane)
            continue;
        for (const auto& child : lane->children()) {
            const auto dot = std::dynamic_pointer_cast<platform::MovieClip>(child);
            if (!dot || !dot->visible())
                continue;
            const auto state = dot->getChildAs<platform::MovieClip>("state");
            // The dot must be on the very frame that carries the zone label, and its state must
            // still be the normal one.
            if (!state || state->currentLabel() != WarDrumChallenge::NOTE_STATE_NORMAL ||
                dot->currentFrame() != dot->frameOfLabel(WarDrumChallenge::ZONE_LABEL))
                continue;
            const auto factoid = state->getChildByName("factoid");
            if (_aim == Aim::EveryDot || (factoid && factoid->visible()))
                return true;
        }
    }
    return false;
}

void WarDrumPlayer::play(const Turn& turn, Pointer& pointer) {
    if (_aim == Aim::NoDot || !turn.playing || !turn.game || !dotInRing(turn))
        return;
    pointer.tap(turn.stage.stageWidth() * TAP_X_SHARE, turn.stage.stageHeight() * TAP_Y_SHARE);
}

} // namespace players
