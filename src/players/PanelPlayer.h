#pragma once

#include "players/Player.h"

#include <optional>

namespace platform {
class DisplayObject;
}

namespace players {

// The player of the panels around a run ("continue"): taps CONTINUE or PLAY on the goals panel and
// the instructions so a scripted run gets into the game, and closes the fact card a run ends on so it
// goes on to the scoreboard. It waits for a panel to settle before its first tap and taps again only
// if the panel is still up a while later, as a patient person would.
class PanelPlayer final : public Player {
public:
    static constexpr const char* NAME = "continue";
    // A panel slides and pops in: the first tap comes this long after it is first seen.
    static constexpr double SETTLE_MS = 800;
    // A panel still up this long after a tap is tapped again.
    static constexpr double RETRY_MS = 1500;

    void play(const Turn& turn, Pointer& pointer) override;

private:
    // The button to tap now, or null when no panel of a run is up.
    static const platform::DisplayObject* buttonToTap(platform::Stage& stage);

    const platform::DisplayObject* _seen = nullptr;
    std::optional<double> _tapAt;
};

} // namespace players
