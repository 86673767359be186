#pragma once

#include "players/Player.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace players {

// The archery game's players: each shoots its list of shots in order, one per arrow, then stops.
// A shot waits until an arrow is on the bow (the archer stands at rest, not in his release) and the
// camera has come home (the archer stands still on screen), presses on the archer, pulls back a
// little past a full draw at the shot's turn, and lets go; a shot without a turn is a press and a
// release on the spot, and the arrow drops at the archer's feet. A press the game did not take (the
// camera may still be settling where it no longer shows) is made again a moment later. "pass" hits the log,
// the hide and the pumpkin twice and sends the rest over everything; "fail" never pulls; "fact" strikes the
// fact board, then the log and the hide, the board again, and never pulls after.
class BowAndArrowPlayer final : public Player {
public:
    // A shot: the archer's turn (degrees) at a full draw, or none for no pull at all.
    using Shot = std::optional<double>;
    // Turns that strike each target near its middle height with a full draw, on the placeholder art.
    static constexpr double AIM_LOG = 36.5;
    static constexpr double AIM_HIDE = 30;
    static constexpr double AIM_PUMPKIN = 24.5;
    static constexpr double AIM_FACTOID = 20;
    // A turn that sends the arrow over everything, to the end of the world.
    static constexpr double AIM_OVER = 5;
    // The pull, as a share of a full draw: a little longer, so the draw is full.
    static constexpr double OVERDRAW = 1.2;
    // Frames to wait before pressing again when a press was not taken.
    static constexpr int RETRY_FRAMES = 15;
    static constexpr const char* ARCHER = "archerHitArea";
    static constexpr const char* UPPER = "upper";
    static constexpr const char* RELEASE = "release";

    explicit BowAndArrowPlayer(std::vector<Shot> shots) : _shots(std::move(shots)) {}
    void play(const Turn& turn, Pointer& pointer) override;

    // The shots the game has taken.
    std::size_t shotsTaken() const { return _next; }

private:
    // The stage pointer's travel, towards the left and up, for a full draw at `turn` degrees.
    static platform::Point pullFor(const Turn& turn, double turnDegrees);

    std::vector<Shot> _shots;
    std::size_t _next = 0;
    // Frames into the shot under way (press, pull, hold, release), none between shots.
    std::optional<int> _step;
    platform::Point _from{0, 0};
    std::optional<platform::Point> _archerWas;
    int _retryIn = 0;
};

} // namespace players
