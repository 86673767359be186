/*
 * Looks for a wanted marker on its hit frame and taps the middle of that lane's zone. The lane
 * number found among the markers also picks the zone, so LANES and ZONES must keep the same order,
 * with an entry for each lane. Nothing is remembered between frames.
 */
#include "players/YankeeDoodlePlayers.h"

#include "game/screens/challenge/AbstractChallenge.h"
#include "game/screens/challenge/challenges/YankeeDoodleChallenge.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"

namespace players {

using game::YankeeDoodleChallenge;

// Lanes are tried in order and the first match wins; a marker due in a later lane at the same
// moment has to wait for another call.
int YankeeDoodlePlayer::laneToTap(const Turn& turn) const {
    for (int lane = 0; lane < YankeeDoodleChallenge::LANE_COUNT; ++lane) {
        const auto pool = turn.game->findAs<platform::MovieClip>(LANES[lane]);
        if (!pool)
            continue;
        for (const auto& child : pool->children()) {
            const auto marker = std::dynamic_pointer_cast<platform::MovieClip>(child);
            if (!marker || !marker->visible() ||
                marker->currentFrame() != marker->frameOfLabel(YankeeDoodleChallenge::ZONE_LABEL))
                continue;
            const auto state = marker->getChildAs<platform::MovieClip>("state");
            if (!state || state->currentLabel() != YankeeDoodleChallenge::NOTE_STATE_NORMAL)
                continue;
            const auto factoid = state->getChildByName("factoid");
            if (_aim == Aim::EveryMarker || (factoid && factoid->visible()))
                return lane;
        }
    }
    return -1;
}

void YankeeDoodlePlayer::play(const Turn& turn, Pointer& pointer) {
    if (_aim == Aim::NoMarker || !turn.playing || !turn.game)
        return;
    const int lane = laneToTap(turn);
    if (lane < 0)
        return;
    const auto zone = turn.game->findByPath(ZONES[lane]);
    if (!zone)
        return;
    // Bounds are taken in the stage's coordinates, which the pointer works in: x 200 and width 80
    // give a tap at 240.
    const auto bounds = zone->getBounds(&turn.stage);
    pointer.tap(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
}

} // namespace players
