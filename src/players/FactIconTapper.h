#pragma once

#include "players/Player.h"

#include <optional>

namespace platform {
class DisplayObject;
}

namespace players {

// Taps a fact icon where a press reaches it while it shows, and again if it is still there a while
// after a tap, as a person would.
class FactIconTapper {
public:
    static constexpr double RETRY_MS = 500;

    void tap(const Turn& turn, Pointer& pointer, const platform::DisplayObject* icon);

private:
    std::optional<double> _tappedAt;
};

} // namespace players
