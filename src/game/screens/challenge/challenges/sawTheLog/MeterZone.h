#pragma once

#include "platform/display/DisplayObject.h"

#include <string>
#include <utility>

namespace game {

// One band of the saw meter: its zone id and its extent along the meter, measured once from the
// band's clip (registered at its horizontal centre) and never updated afterwards.
class MeterZone {
public:
    MeterZone(std::string id, const platform::DisplayObject& band)
        : id(std::move(id)), left(band.x() - band.width() / 2), right(band.x() + band.width() / 2) {}

    // Both edges belong to the band.
    bool holds(double x) const { return left <= x && x <= right; }

    std::string id;
    double left;
    double right;
};

} // namespace game
