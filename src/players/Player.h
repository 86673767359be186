#pragma once

#include "platform/display/Point.h"

namespace platform {
class Stage;
}
namespace game {
class AbstractChallenge;
}

namespace players {

// The finger of a scripted player, in stage pixels: the headless host's input queue or the window's
// own mouse events. What it is given reaches the game at the start of the next frame, as a person's
// input would.
class Pointer {
public:
    virtual ~Pointer() = default;

    void press(double x, double y);
    void move(double x, double y);
    void release(double x, double y);
    // A press and its release in the same frame.
    void tap(double x, double y);
    // Lets go where the pointer is, if it is held.
    void letGo();

    int presses() const { return _presses; }
    bool held() const { return _held; }
    platform::Point at() const { return _at; }

protected:
    virtual void down(double x, double y) = 0;
    virtual void moved(double x, double y) = 0;
    virtual void up(double x, double y) = 0;

private:
    int _presses = 0;
    bool _held = false;
    platform::Point _at{0, 0};
};

// What a player sees before a frame runs: the stage, the game the host runs (null when none),
// whether that game is in play (no overlay, pause or countdown over it) and the frame's time.
struct Turn {
    platform::Stage& stage;
    game::AbstractChallenge* game = nullptr;
    bool playing = false;
    double nowMs = 0;
};

// A scripted player: once a frame, before it runs, it looks at the screen and moves the pointer as a
// person would. It reads only what a person sees (where objects stand, which frame a clip shows) and
// changes the game only through the pointer.
class Player {
public:
    virtual ~Player() = default;
    virtual void play(const Turn& turn, Pointer& pointer) = 0;
};

} // namespace players
