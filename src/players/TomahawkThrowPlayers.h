#pragma once

#include "players/Player.h"

#include <optional>

namespace players {

// The tomahawk game's players: once the crosshair is up over a target they watch the dot circling
// in it and tap (clear of the crosshair and the fact icon) the first moment it is within the hit
// ring ("pass") or outside it ("fail": every throw misses, for no points). "fact" first taps the
// fact icon while the crosshair is up, then throws as "pass" does.
class TomahawkThrowPlayer final : public Player {
public:
    enum class Aim { OnCentre, OffCentre, FactIcon };
    // Where a throw is tapped, as shares of the stage: on the game, clear of the pause button, the
    // fact icon, the crosshair and the notice strip.
    static constexpr double TAP_X_SHARE = 0.12;
    static constexpr double TAP_Y_SHARE = 0.55;
    static constexpr double FACT_RETRY_MS = 500;
    static constexpr const char* CROSSHAIR = "crosshair";
    static constexpr const char* AIM_DOT = "crosshairAimDot";
    static constexpr const char* FACT_ICON = "factoid";

    explicit TomahawkThrowPlayer(Aim aim) : _aim(aim) {}
    void play(const Turn& turn, Pointer& pointer) override;

private:
    // Taps the fact icon if it shows; whether it did (or waits on a tap made).
    bool tapFactIcon(const Turn& turn, Pointer& pointer);

    Aim _aim;
    std::optional<double> _factTappedAt;
};

} // namespace players
