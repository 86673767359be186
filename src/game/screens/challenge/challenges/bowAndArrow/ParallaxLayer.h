#pragma once

#include <memory>

namespace platform {
class DisplayObjectContainer;
}

namespace game::bowAndArrow {

// One layer of the archery scene: its content and where it sits with the camera at (0, 0). With the
// camera at (x, y) the view sits at (initialPosX − x × horizSpeed, initialPosY − y × vertSpeed).
struct ParallaxLayer {
    std::shared_ptr<platform::DisplayObjectContainer> view;
    double initialPosX = 0;
    double initialPosY = 0;
    double horizSpeed = 1;
    double vertSpeed = 1;
};

} // namespace game::bowAndArrow
