#pragma once

#include "players/Player.h"

#include "platform/display/Point.h"

namespace game {
class GoldNugget;
}

namespace players {

// The gold panning game's players. "pass" holds the pan and strokes it down and right until the
// meter shows it washed out, lets go to tap each nugget as it glints, and dips for the next load;
// once it has tapped 50 oz and a mega nugget it lets go and waits for the clock (every ounce gives a
// second back, so one who never stopped would go on very long). "fail" does nothing; "fact" pans the
// same way but taps only the fact nugget; "leftup" holds the pan and strokes it only up and left.
class PanningGoldPlayer final : public Player {
public:
    enum class Panning { Gold, None, FactNugget, LeftUp };
    // Stage pixels of one stroke, each way, and the frames it is held out.
    static constexpr double STROKE = 150;
    static constexpr int STROKE_FRAMES = 5;
    // A nugget is tapped once it has grown this far into view.
    static constexpr double TAPPABLE_SCALE = 0.6;
    // The meter's water stands this low (its y) once the pan is washed out.
    static constexpr double WASHED_WATER_Y = -160;
    static constexpr const char* NUGGETS = "nuggets";
    static constexpr const char* METER_WATER = "water_meter";
    static constexpr const char* DIP_BUTTON = "button";

    explicit PanningGoldPlayer(Panning panning) : _panning(panning) {}
    void play(const Turn& turn, Pointer& pointer) override;

private:
    bool tapGlinting(const Turn& turn, Pointer& pointer);
    bool washedOut(const Turn& turn) const;
    void dip(const Turn& turn, Pointer& pointer);
    void stroke(const Turn& turn, Pointer& pointer);
    void strokeLeftUp(const Turn& turn, Pointer& pointer);

    // The tally a person keeps of the ounces tapped; "pass" stops once it holds every goal.
    int _ounces = 0;
    bool _mega = false;
    Panning _panning;
    int _frame = 0;
    bool _factTapped = false;
    platform::Point _grab{0, 0};
};

} // namespace players
