/*
 * Each call updates the recorded state before it forwards to the subclass hook, so a hook that
 * reads held() or at() sees the new values.
 */
#include "players/Player.h"

namespace players {

void Pointer::press(double x, double y) {
    ++_presses;
    _held = true;
    _at = {x, y};
    down(x, y);
}

void Pointer::move(double x, double y) {
    _at = {x, y};
    moved(x, y);
}

void Pointer::release(double x, double y) {
    _held = false;
    _at = {x, y};
    up(x, y);
}

void Pointer::tap(double x, double y) {
    press(x, y);
    release(x, y);
}

void Pointer::letGo() {
    if (_held)
        release(_at.x, _at.y);
}

} // namespace players
