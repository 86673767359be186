#pragma once

#include "players/Player.h"

#include <memory>
#include <optional>

namespace platform {
class DisplayObject;
}

namespace players {

// The spike game's players: they hold the power button and watch the crosshair target's ring, which
// shows while the dot is locked. "pass" lets go on the first lock of each turn (power 4), "second" on
// the second (power 3); "fail" lets go as soon as the meter is full and the dot shows outside the
// lock, so every shot misses. "fact" first taps the marker on the left train, then plays as "pass".
class GoldenSpikePlayer final : public Player {
public:
    enum class Release { FirstLock, SecondLock, OutsideLock, FactFirst };
    static constexpr const char* BUTTON = "button";
    static constexpr const char* TARGET = "target";
    static constexpr const char* FACT_MARKER = "factoid";
    static constexpr double FACT_RETRY_MS = 500;

    explicit GoldenSpikePlayer(Release release) : _release(release) {}
    void play(const Turn& turn, Pointer& pointer) override;

private:
    Release _release;
    int _locks = 0;
    bool _ringWas = false;
    bool _pressedLastTurn = false;
    std::optional<double> _factTappedAt;
};

} // namespace players
