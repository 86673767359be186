#pragma once

#include "players/Player.h"

#include <array>
#include <optional>

namespace platform {
class DisplayObject;
}

namespace players {

// The log-sawing game's players. They watch the needle as a person does: one tap per pass (a pass
// ends when the needle crosses the meter's centre), made while the needle stands over the band they
// aim for, anywhere over the clearing. "pass" aims for the sweet spot on the side the needle is on
// and stops once seven logs have rolled away; "endless" does the same and never stops; "fact" does
// the same until a log that showed the fact badge has been cut through; "red" taps only the red
// band; "fail" never taps.
class SawTheLogPlayer final : public Player {
public:
    enum class Aim { SweetSpots, Endless, Fact, Red, None };
    static constexpr int PASS_LOGS = 7;
    // Over the clearing, clear of the pause button, the scoreboard and the meter, as shares of the stage.
    static constexpr double TAP_X_SHARE = 0.5;
    static constexpr double TAP_Y_SHARE = 0.4;
    static constexpr const char* NEEDLE = "meter/meter/needle";
    static constexpr const char* SUPER_LEFT = "meter/meter/superZoneLeft";
    static constexpr const char* SUPER_RIGHT = "meter/meter/superZoneRight";
    static constexpr const char* RED = "meter/meter/redZone";
    static constexpr const char* LOGS[] = {"scene/game/log_0", "scene/game/log_1"};

    explicit SawTheLogPlayer(Aim aim) : _aim(aim) {}
    void play(const Turn& turn, Pointer& pointer) override;

    int logsSeen() const { return _logsSeen; }

private:
    void watchLogs(const Turn& turn);
    bool done() const;

    Aim _aim;
    // The side of the centre the needle was on at the last look; none before the first.
    std::optional<int> _side;
    bool _armed = true;
    int _logsSeen = 0;
    std::array<double, 2> _logX{};
    bool _logsKnown = false;
    bool _badgeSeen = false;
    bool _badgeCut = false;
};

} // namespace players
