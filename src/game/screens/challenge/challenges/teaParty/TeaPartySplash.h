#pragma once

#include <memory>

namespace platform {
class MovieClip;
}
namespace framework {
class Tickline;
}

namespace game {

// The one splash of the harbour: played from its first frame to its last in fixed 1/60 s steps, so it
// runs at 60 frames per second whatever the tick rate. A new splash restarts the same clip wherever
// the game has put it.
class TeaPartySplash {
public:
    static constexpr double FRAME_TIME = 1.0 / 60;
    static constexpr double SCALE = 0.6;

    explicit TeaPartySplash(std::shared_ptr<platform::MovieClip> clip);
    ~TeaPartySplash();

    void play();
    void tick(double deltaTime);

    const std::shared_ptr<platform::MovieClip> view;

private:
    std::unique_ptr<framework::Tickline> _timeline;
    double _fixedTime = 0;
};

} // namespace game
