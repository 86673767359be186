#include "players/CattleWranglePlayers.h"

#include "game/screens/challenge/AbstractChallenge.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"

#include <cmath>

namespace players {

void CattleWrangleThrower::play(const Turn& turn, Pointer& pointer) {
    if (!turn.playing || !turn.game)
        return;
    auto& game = *turn.game;
    // The loop lies where the lasso rests, a third of the screen above the bottom.
    const auto screen =
        game.globalToLocal({double(turn.stage.stageWidth()), double(turn.stage.stageHeight())});
    const platform::Point rest{screen.x / 2, screen.y - screen.y / 3};
    if (_holding) {
        const auto up = game.localToGlobal({rest.x, rest.y - FLICK});
        pointer.release(up.x, up.y);
        _holding = false;
        return;
    }
    const auto cow = findNamed(game, COW);
    const auto lasso = findNamed(game, LASSO);
    if (!cow || !lasso || _aim == Aim::Never)
        return;
    const double cowX = game.globalToLocal(cow->localToGlobal({0, 0})).x;
    const double lassoY = lasso->y();
    const auto lastLassoY = _lastLassoY;
    _lastLassoY = lassoY;
    _cowXs.push_back(cowX);
    if (_cowXs.size() > WINDOW + 1)
        _cowXs.pop_front();
    if (!lasso->visible() || _cowXs.size() <= WINDOW || !lastLassoY ||
        std::abs(lassoY - *lastLassoY) > SETTLED / 10 || std::abs(lassoY - rest.y) > SETTLED)
        return;
    if (_aim == Aim::MarkedCow) {
        const auto marker =
            findNamed(*std::dynamic_pointer_cast<platform::DisplayObjectContainer>(cow), MARKER);
        if (!marker || !marker->visible())
            return;
    }
    // The cow's pace over the last frames; a new cow coming on tells nothing until it has walked.
    const double step = (cowX - _cowXs.front()) / WINDOW;
    if (std::abs(step) > MAX_STEP || step == 0)
        return;
    const double ahead = cowX + step * LEAD_FRAMES;
    const double before = ahead - step;
    // The first frame at which the cow will have crossed the middle as the loop falls.
    if ((before - rest.x) * (ahead - rest.x) > 0 && std::abs(ahead - rest.x) > std::abs(step))
        return;
    const auto at = game.localToGlobal(rest);
    const auto up = game.localToGlobal({rest.x, rest.y - FLICK});
    pointer.press(at.x, at.y);
    pointer.move(up.x, up.y);
    _holding = true;
}

} // namespace players
