#pragma once

#include "players/Player.h"

#include <optional>

namespace players {

// The ship-steering game's players. Each holds one press on the sea and drags it sideways so the
// ship heads for its mark, read off the pieces coming down: "pass" keeps clear of every island, rock
// and crate and lands with its five crew; "fail" rams the nearest island until the ship sinks; "fact"
// gathers the crates (the fact crate among them) while it keeps clear of the islands.
class MayflowerPlayer final : public Player {
public:
    enum class Course { KeepClear, RamIslands, GatherCrates };
    // Pieces this far above the ship's collider (scene pixels) are steered round.
    static constexpr double LOOK_AHEAD = 420;
    // Room kept either side of the collider, and the step of the search for a free course.
    static constexpr double MARGIN = 26;
    static constexpr double SCAN_STEP = 10;
    // The ship turns at full helm while it is at least this far off its mark.
    static constexpr double FULL_HELM_DISTANCE = 60;
    // The press is held halfway down the stage.
    static constexpr double PRESS_Y_SHARE = 0.5;

    explicit MayflowerPlayer(Course course) : _course(course) {}
    void play(const Turn& turn, Pointer& pointer) override;

private:
    Course _course;
    // Where the press went down, in stage pixels; none while no press is held.
    std::optional<double> _pressX;
};

} // namespace players
