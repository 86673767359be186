#pragma once

#include <memory>

namespace platform {
class MovieClip;
}

namespace game {

// The harbour water: three bobbing strips (front, middle, back), each with a container above it for
// the crates falling into that lane. The game moves and turns the containers; the strips bob here.
class TeaPartyWater {
public:
    // How far the strips bob, px, and how fast, radians per 1/60 s.
    static constexpr double BOB_X = 10;
    static constexpr double BOB_Y = 5;
    static constexpr double BOB_STEP = 0.1;

    // `water` holds the strips "front", "middle", "back" and the emptied "front_container",
    // "middle_container", "back_container".
    explicit TeaPartyWater(const std::shared_ptr<platform::MovieClip>& water);

    void tick(double deltaTime);

    const std::shared_ptr<platform::MovieClip> view;
    const std::shared_ptr<platform::MovieClip> containerFront;
    const std::shared_ptr<platform::MovieClip> containerMiddle;
    const std::shared_ptr<platform::MovieClip> containerBack;
    const std::shared_ptr<platform::MovieClip> waterFront;
    const std::shared_ptr<platform::MovieClip> waterMiddle;
    const std::shared_ptr<platform::MovieClip> waterBack;

private:
    double _frontY;
    double _middleY;
    double _backY;
    double _angle = 0;
};

} // namespace game
