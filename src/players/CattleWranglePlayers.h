#pragma once

#include "players/Player.h"

#include <cstddef>
#include <deque>
#include <optional>

namespace players {

// The cattle roping game's players. "pass" waits for the lasso to settle in hand, watches the cow
// walk, and when the cow will be near the middle as a full throw falls, presses on the loop, drags it
// 100 px straight up in one move and lets go on the next frame. "fail" never throws: every cow walks
// off. "fact" throws the same way, but only at a cow that shows the fact's marker.
class CattleWrangleThrower final : public Player {
public:
    enum class Aim { EveryCow, Never, MarkedCow };
    // Frames from the release until a full throw falls past the cows' backs.
    static constexpr double LEAD_FRAMES = 46;
    // A cow walks at most this far in a frame.
    static constexpr double MAX_STEP = 20;
    // Frames over which the cow's pace is measured.
    static constexpr std::size_t WINDOW = 10;
    static constexpr double FLICK = 100;
    // The lasso in hand counts as settled this close to its place of rest.
    static constexpr double SETTLED = 2;
    static constexpr const char* LASSO = "lasso";
    static constexpr const char* COW = "cattle";
    static constexpr const char* MARKER = "factoid";

    explicit CattleWrangleThrower(Aim aim) : _aim(aim) {}
    void play(const Turn& turn, Pointer& pointer) override;

private:
    Aim _aim;
    std::deque<double> _cowXs;
    std::optional<double> _lastLassoY;
    bool _holding = false;
};

} // namespace players
