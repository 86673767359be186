#pragma once

#include "players/Player.h"

#include <vector>

namespace platform {
class MovieClip;
}

namespace players {

// The bell ride's players, pressing on the course clear of the pause button. They watch the
// obstacles and bells come (their places in the course's own units, ahead of the rider) and press
// as late as is safe before the next obstacle, letting go after just enough hover to come down past
// every obstacle within one jump's reach, so the rider runs again in time for the next. "pass" also
// jumps for every bell it can ring where no obstacle would come down in the landing; "fact" does so
// only for a bell that shows the fact's mark; "obstacles" jumps the obstacles alone; "fail" never
// presses and crashes at the first obstacle with no bells.
class HaskwynPlayer final : public Player {
public:
    enum class Aim { EveryBell, FactBell, NoBell, Never };

    // As shares of the stage: the middle of the course, below the bells.
    static constexpr double PRESS_X_SHARE = 0.5;
    static constexpr double PRESS_Y_SHARE = 0.65;
    // The placeholder rider's jump, in course units and frames: pressed from EARLIEST ahead of an
    // obstacle, a jump clears it; the rider comes down past an obstacle REACH + HOVER_STEP a frame of
    // hover ahead at the press and runs again after LANDED + 1 a frame of hover; the course moves
    // STEP a frame, and a bell is rung from a press BELL_PRESS ahead.
    static constexpr double STEP = 1100.0 / 60;
    static constexpr double EARLIEST = 90, LATEST = 110, BELL_PRESS = 260;
    static constexpr double REACH = 20 * STEP - 74, SAFE_AHEAD = 85;
    static constexpr int LANDED = 22, MAX_HOVER = 15, TAKE_OFF = 11;

    explicit HaskwynPlayer(Aim aim) : _aim(aim) {}
    void play(const Turn& turn, Pointer& pointer) override;

private:
    // How many frames to hold a press made now, or -1 for no press.
    int holdFor(const platform::MovieClip& obstacles, const platform::MovieClip& bells, double riderX) const;

    Aim _aim;
    int _held = 0;
};

} // namespace players
