#pragma once

#include "platform/display/Sprite.h"

#include <memory>

namespace platform {
class MouseEvent;
class MovieClip;
} // namespace platform
namespace framework {
class TouchyButton;
}

namespace game {

// The water meter beside the river. Its water stands high over a full pan and sinks as the pan is
// washed, sloshing sideways while it moves; its button sends "change", the dip.
class PanningGoldMeter final : public platform::Sprite {
public:
    static constexpr double WATER_Y_RANGE = 460;
    static constexpr double WATER_X_RANGE = 330;
    static constexpr double WATER_FULL_Y = -613;
    static constexpr double WATER_EASE = 0.2;
    // A move of the water this fast (px a tick) or more slides it all the way sideways.
    static constexpr double SLOSH_SPEED = 5;

    explicit PanningGoldMeter(std::shared_ptr<platform::MovieClip> view);
    ~PanningGoldMeter() override;

    void tick();
    // 0 (washed out) to 1 (full); one step of the water per setting.
    void setWaterLevel(double level);
    void dispose();

    const std::shared_ptr<platform::MovieClip> view;
    const std::shared_ptr<framework::TouchyButton> button;
    const std::shared_ptr<platform::MovieClip> water;

private:
    void onPress(platform::MouseEvent& event);

    double _lastWaterY = 0;
};

} // namespace game
