#pragma once

#include "players/PanelPlayer.h"
#include "players/Player.h"

#include <memory>

namespace framework {
class AbstractApp;
}

namespace players {

// A scripted run of one challenge, from its goals panel to its scoreboard: the panel player gets the
// run into play and on from its fact card, and the game's player plays while the game is in play; a
// pointer held when play stops (a pause, the end) is let go.
class Playthrough {
public:
    Playthrough(std::unique_ptr<Player> player, Pointer& pointer);

    // Plays before a frame of `app` runs.
    void frame(const framework::AbstractApp& app, platform::Stage& stage, double nowMs);
    int presses() const { return _pointer.presses(); }

    // What a player sees of `app` now: the challenge host's game, in play while the run is playing,
    // the game is shown, neither it nor the host is paused (as behind the countdown) and no overlay is
    // up.
    static Turn turnOf(const framework::AbstractApp& app, platform::Stage& stage, double nowMs);

private:
    PanelPlayer _panels;
    std::unique_ptr<Player> _player;
    Pointer& _pointer;
};

} // namespace players
