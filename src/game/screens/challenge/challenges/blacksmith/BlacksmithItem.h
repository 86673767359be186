#pragma once

#include "game/screens/challenge/challenges/blacksmith/BlacksmithTappable.h"

namespace game {

// A plain forge item (the fire, the anvil): a tap plays its animation once through from frame 1 on
// displayed frames, also while the game is paused; it is `active` until the animation arrives.
class BlacksmithItem final : public BlacksmithTappable {
public:
    BlacksmithItem(std::shared_ptr<platform::MovieClip> animation, std::shared_ptr<platform::MovieClip> hit,
                   std::shared_ptr<platform::MovieClip> tapDot, std::string itemID);
    ~BlacksmithItem() override;

    bool active = false;

protected:
    void react() override;

private:
    void onAnimationComplete(platform::Event& event);
};

} // namespace game
