#pragma once

#include "players/Player.h"

namespace platform {
class MovieClip;
}

namespace players {

// The mail ride's players, pressing on the course clear of the pause button. They watch the
// obstacles come (their places in the course's own units, ahead of the rider) and press as the next
// one comes within a jump's reach, holding the hover just long enough to come down past a second
// obstacle close behind it. "pass" jumps every obstacle; "fact" does so too and taps the fact marker
// when it floats on screen with no obstacle near; "fail" never presses and falls at every obstacle.
class PonyExpressPlayer final : public Player {
public:
    enum class Aim { EveryObstacle, FactToo, Never };

    static constexpr double PRESS_X_SHARE = 0.5;
    static constexpr double PRESS_Y_SHARE = 0.65;
    // The placeholder rider's jump, in course units and frames: the course moves STEP a frame; a
    // press with the next obstacle from EARLIEST to LATEST ahead clears it. Let go in the take-off,
    // the rider comes down past an obstacle up to NO_HOVER_REACH ahead at the press; each frame held
    // past TAKE_OFF (up to MAX_HOLD) carries it a STEP further. An obstacle beyond the reach is
    // jumped anew after the landing.
    static constexpr double STEP = 1200.0 / 60;
    static constexpr double EARLIEST = 100, LATEST = 130;
    static constexpr double NO_HOVER_REACH = 340, HOVER_REACH = 620;
    // The rider lands past an obstacle d ahead when held (d - LAND_OFFSET) / STEP frames and more.
    static constexpr double LAND_OFFSET = 161;
    static constexpr int TAKE_OFF = 11, MAX_HOLD = 24;
    // The fact marker is tapped only with no obstacle this near ahead.
    static constexpr double TAP_CLEAR = 700;

    explicit PonyExpressPlayer(Aim aim) : _aim(aim) {}
    void play(const Turn& turn, Pointer& pointer) override;

private:
    // How many frames to hold a press made now, or -1 for no press.
    int holdFor(const platform::MovieClip& obstacles, double riderX) const;
    // The marker's centre in stage pixels, when it floats whole on screen.
    bool markerOnScreen(const Turn& turn, double& x, double& y) const;

    Aim _aim;
    int _held = 0;
};

} // namespace players
