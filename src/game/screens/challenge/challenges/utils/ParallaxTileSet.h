#pragma once

#include "framework/display/BitmapShape.h"

#include <memory>
#include <vector>

namespace game {

// An endless strip of copies of one rasterised tile that scrolls left. A copy that has left the
// screen on the left goes to the right end of the strip; a moving strip holds one tile more than it
// needs to cover the screen, so there is always a tile beyond the right edge.
class ParallaxTileSet {
public:
    // `masterTile` is already rasterised, scaled, placed and added to its parent; the copies join it
    // there. `speed` is in design units per second, leftwards.
    ParallaxTileSet(std::shared_ptr<framework::BitmapShape> masterTile, double speed);

    // Moves the strip; deltaTime in seconds (times the game's speed factor, if it has one).
    void tick(double deltaTime);

    const std::vector<std::shared_ptr<framework::BitmapShape>>& tiles() const { return _tiles; }
    double speed() const { return _speed; }

private:
    static double screenWidth();
    void layOut();
    // x of the right end of the strip.
    double rightEnd() const;

    double _speed;
    std::vector<std::shared_ptr<framework::BitmapShape>> _tiles;
    // False when the tile has no width: then the strip never wraps.
    bool _wraps = true;
};

} // namespace game
