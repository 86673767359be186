#pragma once

#include "platform/display/Sprite.h"

#include <memory>

namespace platform {
class DisplayObjectContainer;
}
namespace framework {
class BitmapShape;
}

namespace game::bowAndArrow {

// One arrow of the archery game, drawn from the master arrow's "head" and "shaft". Its origin is its
// tip; it points towards negative y before it is turned.
class Arrow final : public platform::Sprite {
public:
    static constexpr const char* HEAD = "head";
    static constexpr const char* SHAFT = "shaft";

    // A master without one of the parts leaves that part empty.
    explicit Arrow(const platform::DisplayObjectContainer& master);

    std::shared_ptr<framework::BitmapShape> head;
    std::shared_ptr<framework::BitmapShape> shaft;
};

} // namespace game::bowAndArrow
