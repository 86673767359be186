#pragma once

#include "players/Player.h"

namespace players {

// The war drum's players: a tap (anywhere over the fire) when a dot that was not judged yet stands
// in its hit ring and the player wants that dot: every dot ("pass"), only the dot that carries the
// fact ("fact"), or none ("fail": no points).
class WarDrumPlayer final : public Player {
public:
    enum class Aim { EveryDot, FactDot, NoDot };
    // Over the fire, clear of the pause button, the scoreboard and the notice strip, as shares of the
    // stage.
    static constexpr double TAP_X_SHARE = 0.5;
    static constexpr double TAP_Y_SHARE = 0.3125;
    static constexpr const char* LANES[] = {"beatUI/highBeats", "beatUI/lowBeats"};

    explicit WarDrumPlayer(Aim aim) : _aim(aim) {}
    void play(const Turn& turn, Pointer& pointer) override;

private:
    bool dotInRing(const Turn& turn) const;

    Aim _aim;
};

} // namespace players
