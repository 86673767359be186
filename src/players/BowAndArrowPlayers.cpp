#include "players/BowAndArrowPlayers.h"

#include "game/screens/challenge/AbstractChallenge.h"
#include "game/screens/challenge/challenges/BowAndArrowChallenge.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"

#include <cmath>
#include <numbers>

namespace players {

using game::BowAndArrowChallenge;

namespace {

// The frames of a shot: the press on the archer, the pull, a frame held drawn, the release, then a
// look at whether the game took it.
constexpr int PULL = 1;
constexpr int RELEASE_AT = 3;
constexpr int LOOK = 4;

} // namespace

platform::Point BowAndArrowPlayer::pullFor(const Turn& turn, double turnDegrees) {
    const double reach = OVERDRAW * BowAndArrowChallenge::FULL_DRAW_PULL * turn.stage.stageWidth();
    const double angle = (turnDegrees - BowAndArrowChallenge::AIM_TURN_OFFSET) * std::numbers::pi / 180;
    return {reach * std::cos(angle), reach * std::sin(angle)};
}

void BowAndArrowPlayer::play(const Turn& turn, Pointer& pointer) {
    if (!turn.playing || !turn.game || _next >= _shots.size())
        return;
    const auto archer = findNamed(*turn.game, ARCHER);
    const auto upper = std::dynamic_pointer_cast<platform::MovieClip>(findNamed(*turn.game, UPPER));
    if (!archer || !upper)
        return;
    const auto box = archer->getBounds(nullptr);
    const platform::Point at{box.x + box.width / 2, box.y + box.height / 2};
    const bool still = _archerWas && _archerWas->x == at.x && _archerWas->y == at.y;
    _archerWas = at;
    const bool atRest = upper->currentFrame() < upper->frameOfLabel(RELEASE);

    const Shot& shot = _shots[_next];
    if (!_step) {
        if (_retryIn > 0)
            --_retryIn;
        if (!still || !atRest || _retryIn > 0)
            return;
        _from = at;
        pointer.press(_from.x, _from.y);
        if (!shot)
            pointer.release(_from.x, _from.y);
        _step = shot ? 0 : RELEASE_AT;
        return;
    }
    const int step = ++*_step;
    const platform::Point pull = shot ? pullFor(turn, *shot) : platform::Point{0, 0};
    if (step == PULL) {
        pointer.move(_from.x - pull.x, _from.y - pull.y);
    } else if (step == RELEASE_AT) {
        pointer.release(_from.x - pull.x, _from.y - pull.y);
    } else if (step >= LOOK) {
        // The archer in his release: the arrow is away. Still at rest: the press came too early.
        _step.reset();
        if (!atRest)
            ++_next;
        else
            _retryIn = RETRY_FRAMES;
    }
}

} // namespace players
