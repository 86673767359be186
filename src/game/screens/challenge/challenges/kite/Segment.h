#pragma once

#include "platform/display/Point.h"
#include "platform/display/Sprite.h"

#include <cstdint>

namespace game {

// A bar from its origin to its pin that the key's swing turns to follow the kite; never shown.
class Segment final : public platform::Sprite {
public:
    static constexpr std::uint32_t DEFAULT_COLOR = 0xFFFFFF;

    Segment(double segWidth, double segHeight, std::uint32_t color = DEFAULT_COLOR);

    // The far end, in the parent's coordinates, at the segment's rotation.
    platform::Point getPin() const;
    double segWidth() const { return _segWidth; }

private:
    double _segWidth;
    double _segHeight;
};

} // namespace game
