#pragma once

#include "framework/motion/BasicTween.h"
#include "platform/display/Sprite.h"

#include <memory>
#include <optional>

namespace framework {
class BitmapShape;
}

namespace game {

// One sparkle: a glow of rays with a star above, which grow in, spin, and then fade out while growing
// a little more, in two thirds of a second. It runs in fixed steps of 1/60 s whatever the frame rate,
// carrying the part of a frame that makes no whole step over to the next.
class SparkleParticle : public platform::Sprite {
public:
    static constexpr double MAX_ROT_SPEED = 5;
    static constexpr double FRAME_TIME = 1.0 / 60;
    static constexpr double START_SCALE = 0.3;
    static constexpr double GROW_IN_CHANGE = 0.7;
    static constexpr int GROW_IN_FRAMES = 30;
    static constexpr int STAR_GROW_IN_FUSE = 5;
    static constexpr double GROW_OUT_CHANGE = 0.4;
    static constexpr int CLOSING_FRAMES = 10;
    static constexpr int STAR_CLOSING_FUSE = 3;

    SparkleParticle(std::shared_ptr<framework::BitmapShape> sparkle,
                    std::shared_ptr<framework::BitmapShape> rays);

    // Starts the sparkle afresh.
    void reset();
    // Turns the frame's time into whole steps.
    void tick(double deltaTime);

    bool complete = false;
    const std::shared_ptr<framework::BitmapShape>& rays() const { return _rays; }
    const std::shared_ptr<framework::BitmapShape>& sparkle() const { return _sparkle; }
    double raysRotSpeed = 0;
    double sparkleRotSpeed = 0;

private:
    void step();
    void makeClosingTweens();

    std::shared_ptr<framework::BitmapShape> _sparkle;
    std::shared_ptr<framework::BitmapShape> _rays;
    std::optional<framework::BasicTween> raysGrowInTween;
    std::optional<framework::BasicTween> sparkleGrowInTween;
    std::optional<framework::BasicTween> raysFadeTween;
    std::optional<framework::BasicTween> sparkleFadeTween;
    std::optional<framework::BasicTween> raysGrowOutTween;
    std::optional<framework::BasicTween> sparkleGrowOutTween;
    double fixedTime = 0;
};

} // namespace game
