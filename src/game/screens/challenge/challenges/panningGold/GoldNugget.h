#pragma once

#include "framework/motion/BasicTween.h"
#include "platform/display/Sprite.h"

#include <memory>
#include <optional>

namespace platform {
class MovieClip;
}
namespace framework {
class BitmapShape;
}

namespace game {

// One nugget in the pan: its worth, the wash count the pan must pass before it shows, and its looks:
// it grows into view once revealed and swells and fades when collected ("complete" at the end of that,
// for a collected nugget only). The fact nugget is one too, worth nothing.
class GoldNugget final : public platform::Sprite {
public:
    static constexpr double FRAME_TIME = 1.0 / 60;
    static constexpr int MEGA_SIZE = 0;
    static constexpr double MEGA_OUNCES = 10;
    static constexpr int PAN_COUNT_RANGE = 100;
    static constexpr double TAP_RADIUS = 40;
    static constexpr double GROW_EASE = 0.2;
    static constexpr double HIDDEN_SCALE = 0.001;
    static constexpr int COLLECT_FRAMES = 15;
    static constexpr double COLLECT_SWELL = 0.5;

    // The worth of a nugget of `size`: 0 is the mega nugget; any size outside 0 to 4 is worth nothing.
    static double ouncesOf(int size);

    GoldNugget(const std::shared_ptr<platform::MovieClip>& art, int size);

    // Ready for a new load: a new threshold, hidden and tappable again. An animation under way ends
    // and the view is whole again, so a nugget re-placed mid-collect is never left invisible.
    void reset();
    void tick(double deltaTime);
    void collect();

    bool isMega() const { return ounces == MEGA_OUNCES; }
    bool collecting() const { return _scaleTween.has_value(); }

    const int size;
    const double ounces;
    int panCount = 0;
    bool pickable = false;
    bool collected = false;
    const std::shared_ptr<framework::BitmapShape> view;

private:
    std::optional<framework::BasicTween> _scaleTween;
    std::optional<framework::BasicTween> _alphaTween;
    double _tweenTime = 0;
};

} // namespace game
