#pragma once

#include <memory>

namespace platform {
class MovieClip;
}

namespace game {

// The furnace inside the fire's animation: its coals and arch flicker (a new alpha every second
// tick), its interior breathes, and its horseshoe and glow step towards frame 1 (fully aglow) while
// `glowing`, back towards their last frames otherwise. Every step is one per tick.
class BlacksmithFurnace final {
public:
    static constexpr double FLICKER_MIN = 0.8;
    static constexpr double FLICKER_MAX = 1;
    static constexpr int FLICKER_TICKS = 1;
    static constexpr double BREATH_DEPTH = 0.01;
    static constexpr double BREATH_STEP = 0.25;

    explicit BlacksmithFurnace(std::shared_ptr<platform::MovieClip> view);

    void tick();

    bool glowing = false;
    const std::shared_ptr<platform::MovieClip> view;
    const std::shared_ptr<platform::MovieClip> horseshoe;
    const std::shared_ptr<platform::MovieClip> glow;
    const std::shared_ptr<platform::MovieClip> interior;

private:
    static void stepTowards(platform::MovieClip& clip, bool first);

    std::shared_ptr<platform::MovieClip> _coalsFlicker;
    std::shared_ptr<platform::MovieClip> _archFlicker;
    int _skipFrame = FLICKER_TICKS;
    double _angle = 0;
};

} // namespace game
