#pragma once

#include "game/screens/challenge/challenges/ui/UIKitTestSupport.h"

#include "platform/display/Shape.h"

namespace fx_test {

constexpr double STEP = 1.0 / 60;

// A filled box of the given size with its top left corner at the origin.
inline std::shared_ptr<platform::Shape> box(double w, double h, std::uint32_t colour = 0x886644) {
    auto s = std::make_shared<platform::Shape>();
    s->graphics().beginFill(colour);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    return s;
}

// A particle clip with one child per look, each placed somewhere inside the clip.
inline std::shared_ptr<platform::MovieClip> particleClip(int looks) {
    auto clip = std::make_shared<platform::MovieClip>();
    for (int i = 0; i < looks; ++i) {
        auto look = box(10 + 10 * i, 8);
        look->setX(30 * i);
        look->setY(5);
        clip->addChild(look);
    }
    return clip;
}

} // namespace fx_test
