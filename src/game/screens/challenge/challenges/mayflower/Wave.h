#pragma once

#include "framework/motion/BasicTween.h"
#include "platform/display/Sprite.h"

#include <memory>
#include <optional>

namespace platform {
class MovieClip;
}

namespace game {

// A decorative wave on the water: it fades in and out, over and over, while the sea carries it down.
class Wave final : public platform::Sprite {
public:
    // In ticks.
    static constexpr int FADE_IN_LENGTH = 400;
    static constexpr int FADE_OUT_LENGTH = 400;

    explicit Wave(std::shared_ptr<platform::MovieClip> mc);

    void build();
    // Invisible, both fades back at their start.
    void reset();
    // One step of the fades, whatever dt is.
    void tick(double dt);

    const std::shared_ptr<platform::MovieClip>& clip() const { return _mc; }

private:
    std::shared_ptr<platform::MovieClip> _mc;
    std::optional<framework::BasicTween> _fadeIn;
    std::optional<framework::BasicTween> _fadeOut;
};

} // namespace game
