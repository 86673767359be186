/*
 * Draws a bar with rounded ends, its origin at one end, and works out where the other end lies
 * once the bar is rotated.
 */
#include "game/screens/challenge/challenges/kite/Segment.h"

#include <cmath>
#include <numbers>

namespace game {

Segment::Segment(double segWidth, double segHeight, std::uint32_t color)
    : _segWidth(segWidth), _segHeight(segHeight) {
    auto& g = graphics();
    g.lineStyle(0);
    g.beginFill(color);
    // Width 100 and height 20 span x from -10 to 110, which puts the centres of the rounded ends
    // at 0 and 100.
    g.drawRoundRect(-_segHeight / 2, -_segHeight / 2, _segWidth + _segHeight, _segHeight, _segHeight,
                    _segHeight);
    g.endFill();
    g.lineStyle(0);
    g.drawCircle(0, 0, 2);
    g.drawCircle(_segWidth, 0, 2);
}

platform::Point Segment::getPin() const {
    const double r = rotation() * std::numbers::pi / 180;
    return {x() + _segWidth * std::cos(r), y() + _segWidth * std::sin(r)};
}

} // namespace game
