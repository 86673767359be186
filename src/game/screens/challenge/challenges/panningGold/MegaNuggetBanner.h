#pragma once

#include "platform/events/EventDispatcher.h"

#include <memory>

namespace platform {
class Event;
class MovieClip;
} // namespace platform
namespace framework {
class Tickline;
}

namespace game {

// The banner shown for a mega nugget: it plays its clip once at 60 steps a second, its sparkle and
// rays spinning, then hides.
class MegaNuggetBanner final : public platform::EventDispatcher {
public:
    static constexpr double MAX_ROT_SPEED = 5;
    static constexpr double FRAME_TIME = 1.0 / 60;
    static constexpr double Y_SHARE = 0.25;

    explicit MegaNuggetBanner(std::shared_ptr<platform::MovieClip> view);
    ~MegaNuggetBanner() override;

    void show();
    void tick(double deltaTime);
    void dispose();

    const std::shared_ptr<platform::MovieClip> view;
    const std::shared_ptr<framework::Tickline> timeline;
    double raysRotSpeed = 0;
    double sparkleRotSpeed = 0;

private:
    void onComplete(platform::Event& event);

    std::shared_ptr<platform::MovieClip> _sparkle;
    std::shared_ptr<platform::MovieClip> _rays;
    double _fixedTime = 0;
    bool _listening = false;
};

} // namespace game
