/*
 * Turns presses, moves and releases given in stage coordinates into SDL mouse events for the
 * host's window. Each one moves the system pointer first, so the event carries the same place the
 * pointer is shown at.
 */
#include "players/WindowPointer.h"

#include "platform/host/SdlHost.h"

#include <SDL.h>

#include <cmath>

namespace players {

platform::Point WindowPointer::warp(double x, double y) {
    const auto v = _host.viewport();
    // With the viewport at 100, 50 and a scale of 0.5, stage point 640, 360 lands at 420, 230.
    const platform::Point at{v.x + x * v.scale, v.y + y * v.scale};
    SDL_WarpMouseInWindow(_host.window(), int(std::lround(at.x)), int(std::lround(at.y)));
    return at;
}

void WindowPointer::post(unsigned type, double x, double y) {
    const auto at = warp(x, y);
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.windowID = _host.windowId();
        e.motion.x = int(std::lround(at.x));
        e.motion.y = int(std::lround(at.y));
        // A move during a press must report the left button down to read as a drag.
        e.motion.state = held() ? SDL_BUTTON_LMASK : 0;
    } else {
        e.button.windowID = _host.windowId();
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = int(std::lround(at.x));
        e.button.y = int(std::lround(at.y));
    }
    // SDL copies the event into its queue, so a local one is enough.
    SDL_PushEvent(&e);
}

void WindowPointer::down(double x, double y) {
    post(SDL_MOUSEBUTTONDOWN, x, y);
}

void WindowPointer::moved(double x, double y) {
    post(SDL_MOUSEMOTION, x, y);
}

void WindowPointer::up(double x, double y) {
    post(SDL_MOUSEBUTTONUP, x, y);
}

} // namespace players
