#pragma once

#include "game/screens/challenge/challenges/blacksmith/BlacksmithTappable.h"

namespace game {

// The sleeping smith: he snoozes in a loop from "snooze_start" to "snooze_end"; a tap makes him
// flinch from "flinch_start" to "flinch_end", then he snoozes again. His head follows the same labels
// on its own clip; the game's ticks step both.
class BlacksmithSnoozer final : public BlacksmithTappable {
public:
    static constexpr const char* SNOOZE_START = "snooze_start";
    static constexpr const char* SNOOZE_END = "snooze_end";
    static constexpr const char* FLINCH_START = "flinch_start";
    static constexpr const char* FLINCH_END = "flinch_end";

    BlacksmithSnoozer(std::shared_ptr<platform::MovieClip> animation,
                      std::shared_ptr<platform::MovieClip> hit, std::shared_ptr<platform::MovieClip> tapDot,
                      std::string itemID);

    void tick();
    bool flinching() const { return _flinching; }

    const std::shared_ptr<framework::Timeline> headline;

protected:
    void react() override;

private:
    void jumpBoth(const char* label);

    bool _flinching = false;
};

} // namespace game
