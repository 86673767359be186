#pragma once

#include "players/Player.h"

namespace players {

// The marching game's players: a tap on a lane's hit zone when a marker that was not judged yet sits
// on it and the player wants that marker: every marker ("pass"), only the one that carries the fact
// ("fact"), or none ("fail": no points).
class YankeeDoodlePlayer final : public Player {
public:
    enum class Aim { EveryMarker, FactMarker, NoMarker };
    static constexpr const char* LANES[] = {"beatUI/redNotes", "beatUI/yellowNotes", "beatUI/blueNotes"};
    static constexpr const char* ZONES[] = {"beatUI/redHitZone", "beatUI/yellowHitZone",
                                            "beatUI/blueHitZone"};

    explicit YankeeDoodlePlayer(Aim aim) : _aim(aim) {}
    void play(const Turn& turn, Pointer& pointer) override;

private:
    // The lane whose zone holds a marker the player wants, or -1.
    int laneToTap(const Turn& turn) const;

    Aim _aim;
};

} // namespace players
