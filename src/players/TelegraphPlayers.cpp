/*
 * Keys each symbol by holding the pointer from the moment its origin reaches the hit line until
 * its right edge does. A call either tends the symbol held or looks for the next one to press, not
 * both. Symbols are held by weak pointers, so the player doesn't keep alive one that the game has
 * dropped.
 */
#include "players/TelegraphPlayers.h"

#include "game/screens/challenge/AbstractChallenge.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"

namespace players {

namespace {

// The symbols on the strip: the first container of the strip's first child (the scrolling holder).
std::shared_ptr<platform::DisplayObjectContainer> symbolsOf(const platform::MovieClip& strip) {
    if (strip.numChildren() == 0)
        return nullptr;
    auto holder = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(strip.getChildAt(0));
    if (!holder || holder->numChildren() == 0)
        return nullptr;
    return std::dynamic_pointer_cast<platform::DisplayObjectContainer>(holder->getChildAt(0));
}

// The symbol's own x is relative to its parent, so it goes through the stage into the strip's
// coordinates, where the line is at 0.
double originX(const platform::DisplayObject& symbol, const platform::MovieClip& strip) {
    const auto onStage = symbol.parent()->localToGlobal({symbol.x(), symbol.y()});
    return strip.globalToLocal(onStage).x;
}

} // namespace

void TelegraphPlayer::play(const Turn& turn, Pointer& pointer) {
    if (_keying == Keying::Never || !turn.game)
        return;
    const auto strip = turn.game->findAs<platform::MovieClip>("codeUI");
    const auto symbols = strip && strip->parent() ? symbolsOf(*strip) : nullptr;
    if (auto held = _held.lock()) {
        // This comes before the check that play is on, so a press still ends after play stops or
        // the strip goes.
        if (!symbols || held->getBounds(strip.get()).right() <= PRESS_AT) {
            pointer.letGo();
            _held.reset();
        }
        return;
    }
    if (!turn.playing || !symbols || pointer.held())
        return;
    // The first symbol not keyed yet that has not passed the line.
    for (const auto& symbol : symbols->children()) {
        const double x = originX(*symbol, *strip);
        if (x < -PRESS_AT)
            continue;
        // A symbol just released can still have its origin within 2 units of the line; without
        // this it would be pressed twice.
        if (symbol == _last.lock())
            continue;
        if (x <= PRESS_AT) {
            pointer.press(turn.stage.stageWidth() * PRESS_X_SHARE, turn.stage.stageHeight() * PRESS_Y_SHARE);
            _held = symbol;
            _last = symbol;
        }
        // The first symbol left decides the frame: if it is still short of the line, nothing
        // behind it is tried.
        return;
    }
}

} // namespace players
