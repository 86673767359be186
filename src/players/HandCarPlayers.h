#pragma once

#include "players/Player.h"

#include <array>

namespace players {

// The hand-car race's players. They watch the two needle bars as a person does and tap once per
// pass of the moving bar, anywhere over the sky: "pass" taps in the sweet spot at the top; "yellow"
// in the yellow band; "red" in the red band; "caught" taps the sweet spot until the train shows,
// then stops; "fact" taps the fact sign when it shows and otherwise plays as "pass"; "fail" never
// taps.
class HandCarPlayer final : public Player {
public:
    enum class Aim { SweetSpot, Yellow, Red, Caught, Fact, None };
    static constexpr double TAP_X_SHARE = 0.5;
    static constexpr double TAP_Y_SHARE = 0.45;
    static constexpr double SWEET_LINE = -460;
    static constexpr double YELLOW_TOP = -445;
    static constexpr double YELLOW_BOTTOM = -355;
    static constexpr double RED_TOP = -300;
    static constexpr double RED_BOTTOM = -60;

    explicit HandCarPlayer(Aim aim) : _aim(aim) {}
    void play(const Turn& turn, Pointer& pointer) override;

private:
    bool aimed(double y) const;

    Aim _aim;
    std::array<bool, 2> _armed{true, true};
    std::array<double, 2> _lastY{0, 0};
    bool _stopped = false;
};

} // namespace players
