#pragma once

#include "game/screens/challenge/challenges/blacksmith/BlacksmithTappable.h"

namespace game {

// The water bucket: a tap dips a horseshoe, stepped by the game's ticks from "dip_start" to
// "dip_end". At "steam" the steam plays by itself; at "dipped" the horseshoe turns dark (its last
// frame) and cools back to frame 1 one frame a tick once the dip is over.
class BlacksmithWaterBucket final : public BlacksmithTappable {
public:
    static constexpr const char* DIP_START = "dip_start";
    static constexpr const char* STEAM = "steam";
    static constexpr const char* DIPPED = "dipped";
    static constexpr const char* DIP_END = "dip_end";

    BlacksmithWaterBucket(std::shared_ptr<platform::MovieClip> animation,
                          std::shared_ptr<platform::MovieClip> hit,
                          std::shared_ptr<platform::MovieClip> tapDot, std::string itemID);

    void tick();
    bool dipping() const { return _dipping; }

    const std::shared_ptr<platform::MovieClip> horseshoe;
    const std::shared_ptr<platform::MovieClip> steam;

protected:
    void react() override;

private:
    bool _dipping = false;
};

} // namespace game
