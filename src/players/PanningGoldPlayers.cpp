/*
 * Plays the pan as a loop of stroking, tapping and dipping, with one choice made each frame. A
 * nugget ready to tap comes before the state of the water, and stroking is what remains when
 * neither asks for anything. Taps and dips need the pan free, so a held pointer is let go on one
 * frame and the tap follows on a later one. The up-and-left stroke stands apart and skips all of
 * this.
 */
#include "players/PanningGoldPlayers.h"

#include "game/screens/challenge/AbstractChallenge.h"
#include "game/screens/challenge/challenges/PanningGoldChallenge.h"
#include "game/screens/challenge/challenges/panningGold/GoldNugget.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"

namespace players {

using game::GoldNugget;

void PanningGoldPlayer::play(const Turn& turn, Pointer& pointer) {
    if (!turn.playing || !turn.game || _panning == Panning::None)
        return;
    ++_frame;
    if (_panning == Panning::LeftUp)
        return strokeLeftUp(turn, pointer);
    if (_panning == Panning::Gold && _mega && _ounces >= game::PanningGoldChallenge::GOAL_50_OUNCES)
        return pointer.letGo();
    if (tapGlinting(turn, pointer))
        return;
    if (washedOut(turn)) {
        if (pointer.held())
            return pointer.letGo();
        return dip(turn, pointer);
    }
    stroke(turn, pointer);
}

bool PanningGoldPlayer::tapGlinting(const Turn& turn, Pointer& pointer) {
    const auto layer =
        std::dynamic_pointer_cast<platform::DisplayObjectContainer>(findNamed(*turn.game, NUGGETS));
    if (!layer)
        return false;
    for (const auto& child : layer->children()) {
        const auto nugget = std::dynamic_pointer_cast<GoldNugget>(child);
        if (!nugget || !nugget->pickable || nugget->collected || nugget->scaleX() < TAPPABLE_SCALE)
            continue;
        const bool fact = nugget->size == game::PanningGoldChallenge::FACT_SIZE;
        // The fact nugget and the gold ones exclude each other: gold panning passes over the fact,
        // and fact panning takes nothing else, and that only once.
        if (fact != (_panning == Panning::FactNugget) || (fact && _factTapped))
            continue;
        // The pan held keeps the nuggets from a tap: it is let go first.
        if (pointer.held()) {
            pointer.letGo();
            return true;
        }
        const auto at = nugget->localToGlobal({0, 0});
        pointer.tap(at.x, at.y);
        _factTapped = _factTapped || fact;
        // The tally grows when the tap is sent, not when the game confirms it, and drops any
        // fraction of an ounce.
        _ounces += static_cast<int>(nugget->ounces);
        _mega = _mega || nugget->isMega();
        return true;
    }
    return false;
}

// Larger y is lower, so -150 counts as washed out and -170 does not. With no meter or water found
// the answer is no, and stroking goes on.
bool PanningGoldPlayer::washedOut(const Turn& turn) const {
    const auto meter =
        std::dynamic_pointer_cast<platform::DisplayObjectContainer>(findNamed(*turn.game, METER_WATER));
    const auto water = meter ? meter->getChildByName("water") : nullptr;
    return water && water->y() > WASHED_WATER_Y;
}

void PanningGoldPlayer::dip(const Turn& turn, Pointer& pointer) {
    const auto meter =
        std::dynamic_pointer_cast<platform::DisplayObjectContainer>(findNamed(*turn.game, METER_WATER));
    const auto button = meter ? meter->getChildByName(DIP_BUTTON) : nullptr;
    if (!button)
        return;
    const auto box = button->getBounds(&turn.stage);
    pointer.tap(box.x + box.width / 2, box.y + box.height / 2);
}

void PanningGoldPlayer::stroke(const Turn& turn, Pointer& pointer) {
    if (!pointer.held()) {
        _grab = {turn.stage.stageWidth() / 2 - STROKE, turn.stage.stageHeight() / 2 - STROKE};
        pointer.press(_grab.x, _grab.y);
        // Restarting the count makes each new hold begin with an outward stroke: frames 1 to 4 are
        // out, 5 to 9 back, 10 to 14 out again.
        _frame = 0;
        return;
    }
    // Out down and to the right, held there while the pan catches up, then straight back.
    const bool out = (_frame / STROKE_FRAMES) % 2 == 0;
    // The press lies one stroke up and left of the middle, so two strokes end as far beyond it.
    const double reach = out ? 2 * STROKE : 0;
    pointer.move(_grab.x + reach, _grab.y + reach);
}

void PanningGoldPlayer::strokeLeftUp(const Turn& turn, Pointer& pointer) {
    // One long stroke from the bottom right to the top left, then the pan is held there.
    const double w = turn.stage.stageWidth(), h = turn.stage.stageHeight();
    if (!pointer.held()) {
        // Only the first playing frame may press; a pointer let go later is not pressed again.
        if (_frame > 1)
            return;
        _grab = {w - 1, h - 1};
        return pointer.press(_grab.x, _grab.y);
    }
    // Scaling y by h / w keeps to the stage's diagonal. On an 800 by 600 stage, frame 3 has a step
    // of 300 and moves to (499, 374); both coordinates stop at 1.
    const double step = STROKE * (_frame - 1);
    pointer.move(std::max(1.0, _grab.x - step), std::max(1.0, _grab.y - step * h / w));
}

} // namespace players
