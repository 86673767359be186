/*
 * Taps when the needle stands over the wanted band, at most once in each pass. Every look updates
 * the logs before the needle is read, so their progress is kept even while play is stopped. The
 * needle's side is stored before the tap is decided, which lets a new pass re-arm the player
 * whether or not the last one brought a tap.
 */
#include "players/SawTheLogPlayers.h"

#include "game/screens/challenge/AbstractChallenge.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"

namespace players {

namespace {

// The band's x is its middle and both edges count: x 40 with width 20 covers 30 to 50.
bool over(const platform::DisplayObject& band, double x) {
    return band.x() - band.width() / 2 <= x && x <= band.x() + band.width() / 2;
}

} // namespace

void SawTheLogPlayer::watchLogs(const Turn& turn) {
    bool badge = false;
    for (std::size_t i = 0; i < std::size(LOGS); ++i) {
        const auto log = turn.game->findAs<platform::MovieClip>(LOGS[i]);
        if (!log)
            return;
        // A log that leaves its place under the saw has been cut through and rolls away.
        if (_logsKnown && _logX[i] == 0 && log->x() > 0)
            ++_logsSeen;
        _logX[i] = log->x();
        const auto factoid = log->getChildByName("factoid");
        badge = badge || (factoid && factoid->visible());
    }
    _logsKnown = true;
    if (badge)
        _badgeSeen = true;
    else if (_badgeSeen)
        _badgeCut = true;
}

// Endless and Red fall to the default, so no progress stops them.
bool SawTheLogPlayer::done() const {
    switch (_aim) {
    case Aim::SweetSpots:
        return _logsSeen >= PASS_LOGS;
    case Aim::Fact:
        return _badgeCut;
    case Aim::None:
        return true;
    default:
        return false;
    }
}

void SawTheLogPlayer::play(const Turn& turn, Pointer& pointer) {
    if (!turn.game)
        return;
    watchLogs(turn);
    const auto needle = turn.game->findByPath(NEEDLE);
    if (!needle || !turn.playing)
        return;
    const double x = needle->x();
    // A needle exactly on the centre counts as right.
    const int side = x >= 0 ? 1 : -1;
    // Crossing the centre starts a new pass: one tap counts in each.
    if (_side && side != *_side)
        _armed = true;
    _side = side;
    if (!_armed || done())
        return;
    const auto band = turn.game->findByPath(_aim == Aim::Red ? RED : side > 0 ? SUPER_RIGHT : SUPER_LEFT);
    if (!band || !over(*band, x))
        return;
    pointer.tap(turn.stage.stageWidth() * TAP_X_SHARE, turn.stage.stageHeight() * TAP_Y_SHARE);
    _armed = false;
}

} // namespace players
