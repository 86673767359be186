#pragma once

#include <memory>

namespace platform {
class DisplayObject;
class MovieClip;
} // namespace platform
namespace framework {
class BitmapShape;
}

namespace game {

// The lasso spinning in hand: its loop circles on a small ellipse and rocks, while the rope from the
// hand stretches to the loop's knot.
class Lasso final {
public:
    static constexpr double FRAME_TIME = 1.0 / 60;
    static constexpr double LOOP_ROCK = 5;
    static constexpr double LOOP_SWING_X = 50;
    static constexpr double LOOP_SWING_Y = 20;
    static constexpr double TWIRL_SPEED = 0.3;
    // The rope art's length.
    static constexpr double ROPE_LENGTH = 50;

    explicit Lasso(std::shared_ptr<platform::MovieClip> view);
    void tick(double deltaTime);

    const std::shared_ptr<platform::MovieClip> view;
    const std::shared_ptr<platform::MovieClip>& loop() const { return _loop; }
    double twirl() const { return _twirl; }

private:
    std::shared_ptr<platform::MovieClip> _loop;
    std::shared_ptr<platform::DisplayObject> _knot;
    std::shared_ptr<framework::BitmapShape> _rope;
    double _accumulator = 0;
    double _twirl = 0;
};

} // namespace game
