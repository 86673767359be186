#pragma once

#include "game/screens/challenge/challenges/GrindTheCornChallenge.h"
#include "players/FactIconTapper.h"
#include "players/Player.h"

#include <optional>

namespace platform {
class DisplayObject;
class MovieClip;
} // namespace platform

namespace players {

// The cornmeal game's players. "pass" swipes over the kernels still on the cob until it is bare,
// then takes the stone once the bowl has come round and rubs it from end to end until the bowl is
// done, for as many bowls as every goal asks, then waits for the clock (each bowl gives back more
// time than it takes, so a player who never stopped would never end); "fail" does nothing; "fact" taps the
// fact icon by the teepees. A test may hold the stone still at an offset instead of rubbing (`holdAt`).
class GrindTheCornPlayer final : public Player {
public:
    enum class Grinding { Bowls, None, FactIcon };
    // The stone is rubbed this far either side of where it was taken (game pixels), turning every
    // few frames: past its range, so every turn is a grind.
    static constexpr double RUB_REACH = 70;
    static constexpr int RUB_FRAMES = 3;
    static constexpr int BOWLS = game::GrindTheCornChallenge::GOAL_3_BOWLS;
    // Stage pixels the finger moves aside when it already stands on the kernel it wants.
    static constexpr double WIGGLE = 1;
    static constexpr const char* SCENE = "scene";
    static constexpr const char* COB = "scene/cob";
    static constexpr const char* STONE = "scene/game/pestle";
    static constexpr const char* STONE_LAYER = "scene/game";
    static constexpr const char* FACT_ICON = "scene/teepees_front/factoid";

    explicit GrindTheCornPlayer(Grinding grinding) : _grinding(grinding) {}
    void play(const Turn& turn, Pointer& pointer) override;

    // From now on, with the stone held, keeps it `offset` game pixels from where it was taken
    // (none: rubs again).
    void holdAt(std::optional<double> offset) { _holdAt = offset; }

private:
    void shear(const Turn& turn, Pointer& pointer);
    void grind(const Turn& turn, Pointer& pointer);
    // The stage pixels of `gamePixels` along the stone's layer.
    double stageReach(const Turn& turn, double gamePixels) const;

    Grinding _grinding;
    std::optional<double> _holdAt;
    std::optional<double> _heldAt;
    // Frames the scene has stood on the bowl, and frames since the stone was taken.
    int _onBowl = 0;
    int _sinceGrab = 0;
    // Bowls the stone was let go after.
    int _bowls = 0;
    platform::Point _grab{0, 0};
    FactIconTapper _factIcon;
};

} // namespace players
