/*
 * Turns the heights of two needles into taps, with negative y meaning up. Each playing frame first
 * serves the fact sign or the stop at the train, where the aim calls for it, then checks the bars
 * left before right and sends at most one tap. A bar's armed flag and last height carry over
 * between frames, so one pass of its needle earns one tap.
 */
#include "players/HandCarPlayers.h"

#include "game/screens/challenge/AbstractChallenge.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"

namespace players {

// The comparisons are strict and the bands leave gaps: -450 lies between the sweet line at -460
// and the yellow top at -445, so it suits no aim.
bool HandCarPlayer::aimed(double y) const {
    switch (_aim) {
    case Aim::Yellow:
        return YELLOW_TOP < y && y < YELLOW_BOTTOM;
    case Aim::Red:
        return RED_TOP < y && y < RED_BOTTOM;
    case Aim::None:
        return false;
    default:
        return y < SWEET_LINE;
    }
}

void HandCarPlayer::play(const Turn& turn, Pointer& pointer) {
    if (!turn.game || !turn.playing || _aim == Aim::None)
        return;
    if (_aim == Aim::Fact) {
        const auto sign = findNamed(*turn.game, "factoid");
        if (sign && sign->parent() && sign->visible()) {
            const auto box = sign->getBounds(nullptr);
            if (box.x + box.width / 2 > 0 && box.x + box.width / 2 < turn.stage.stageWidth()) {
                pointer.tap(box.x + box.width / 2, box.y + box.height / 2);
                return;
            }
        }
    }
    if (_aim == Aim::Caught) {
        const auto train = findNamed(*turn.game, "train");
        if (train && train->visible())
            _stopped = true;
        if (_stopped)
            return;
    }
    const char* bars[] = {"meter_left", "meter_right"};
    for (std::size_t i = 0; i < 2; ++i) {
        const auto bar = findNamed(*turn.game, bars[i]);
        const auto* holder = dynamic_cast<const platform::DisplayObjectContainer*>(bar.get());
        const auto needle = holder ? holder->getChildByName("needle") : nullptr;
        if (!needle)
            continue;
        const double y = needle->y();
        // Back at the bottom ends the bar's pass; the next one may take a tap again.
        if (y >= 0)
            _armed[i] = true;
        // Yellow and red count only on the way up: a needle falling from -460 to -400 draws no
        // yellow tap.
        const bool rising = y < _lastY[i];
        _lastY[i] = y;
        if (_armed[i] && y < 0 &&
            (rising || _aim == Aim::SweetSpot || _aim == Aim::Caught || _aim == Aim::Fact) && aimed(y)) {
            pointer.tap(turn.stage.stageWidth() * TAP_X_SHARE, turn.stage.stageHeight() * TAP_Y_SHARE);
            _armed[i] = false;
            return;
        }
    }
}

} // namespace players
