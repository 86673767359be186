#pragma once

#include "players/Player.h"

#include <memory>

namespace platform {
class DisplayObject;
class MovieClip;
} // namespace platform

namespace players {

// The telegraph's players. "pass" (and "fact", whose fact rides on the third message's "R") press
// anywhere as a symbol reaches the hit line (a dot's middle, a dash's start) and let go as its right
// edge does; "fail" never presses, so every symbol is missed on its own.
class TelegraphPlayer final : public Player {
public:
    enum class Keying { EverySymbol, Never };
    // The press comes when the symbol's origin is this near the line or past it, in strip units; the
    // release when its right edge is.
    static constexpr double PRESS_AT = 2;
    // Over the key, clear of the pause button and the scoreboard, as shares of the stage.
    static constexpr double PRESS_X_SHARE = 0.5;
    static constexpr double PRESS_Y_SHARE = 0.45;

    explicit TelegraphPlayer(Keying keying) : _keying(keying) {}
    void play(const Turn& turn, Pointer& pointer) override;

private:
    Keying _keying;
    // The symbol held down, until its end reaches the line.
    std::weak_ptr<platform::DisplayObject> _held;
    std::weak_ptr<platform::DisplayObject> _last;
};

} // namespace players
