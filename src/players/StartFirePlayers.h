#pragma once

#include "players/Player.h"

#include <optional>

namespace players {

// The fire-starting game's players, all pressing at the screen's centre: "pass" bows fast (swings
// far either side, turning every few frames) until the fire is lit; "fail" never touches the bow;
// "still" holds it without moving; "slow" drags it too slowly to make heat; "fact" taps the fact icon
// on the ground.
class StartFirePlayer final : public Player {
public:
    enum class Bowing { Fast, None, HeldStill, Slow, FactIcon };
    // A swing this far either side of the press (a share of the stage's width), turning every few
    // frames, moves the string well over the fast-bowing speed on every frame.
    static constexpr double SWING_SHARE = 300.0 / 1280;
    static constexpr int SWING_FRAMES = 6;
    // The slow drag: this many stage pixels a frame, over a span that starts again every period.
    static constexpr double SLOW_STEP = 3;
    static constexpr int SLOW_PERIOD = 120;
    static constexpr double SLOW_START = -180;
    // The fact icon is tapped again if it is still there this long after a tap.
    static constexpr double FACT_RETRY_MS = 500;
    static constexpr const char* FACT_ICON = "scene/ground/factoid";

    explicit StartFirePlayer(Bowing bowing) : _bowing(bowing) {}
    void play(const Turn& turn, Pointer& pointer) override;

private:
    void tapFactIcon(const Turn& turn, Pointer& pointer);

    Bowing _bowing;
    // Frames since the press; none before it.
    std::optional<int> _sincePress;
    std::optional<double> _factTappedAt;
};

} // namespace players
