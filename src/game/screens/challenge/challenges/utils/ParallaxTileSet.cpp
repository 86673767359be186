#include "game/screens/challenge/challenges/utils/ParallaxTileSet.h"

#include "framework/app/App.h"
#include "framework/app/AppSettings.h"
#include "platform/core/Log.h"
#include "platform/display/DisplayObjectContainer.h"

#include <cmath>

namespace game {

ParallaxTileSet::ParallaxTileSet(std::shared_ptr<framework::BitmapShape> masterTile, double speed)
    : _speed(speed) {
    if (!masterTile) {
        platform::Log::write("[ParallaxTileSet] no tile; the strip is empty");
        return;
    }
    _tiles.push_back(masterTile);
    const double w = masterTile->width();
    auto* parent = masterTile->parent();
    if (!(w > 0) || !std::isfinite(w) || !parent) {
        // Without a width no number of copies covers the screen; without a parent they cannot be shown.
        platform::Log::write("[ParallaxTileSet] tile \"" + masterTile->name() +
                             "\" has no width or no parent; the strip is the tile alone");
        _wraps = w > 0 && std::isfinite(w);
        return;
    }
    std::size_t count = static_cast<std::size_t>(std::ceil(screenWidth() / w));
    if (_speed > 0)
        ++count;
    for (std::size_t i = 1; i < count; ++i) {
        const auto& previous = _tiles.back();
        auto tile = masterTile->clone();
        tile->setScaleX(masterTile->scaleX());
        tile->setScaleY(masterTile->scaleY());
        tile->setY(masterTile->y());
        tile->setX(previous->x() + previous->width());
        parent->addChild(tile);
        _tiles.push_back(std::move(tile));
    }
}

double ParallaxTileSet::screenWidth() {
    const auto& screen = framework::App::settings().screenDimensions;
    return screen ? screen->width : framework::AppSettings::MAX_WIDTH;
}

void ParallaxTileSet::layOut() {
    for (std::size_t i = 1; i < _tiles.size(); ++i)
        _tiles[i]->setX(_tiles[i - 1]->x() + _tiles[i - 1]->width());
}

double ParallaxTileSet::rightEnd() const {
    return _tiles.back()->x() + _tiles.back()->width();
}

void ParallaxTileSet::tick(double deltaTime) {
    if (_tiles.empty() || !std::isfinite(deltaTime))
        return;
    auto& first = _tiles.front();
    first->setX(first->x() - _speed * first->scaleX() * deltaTime);
    layOut();
    if (!_wraps)
        return;

    auto rightOf = [](const framework::BitmapShape& tile) { return tile.getBounds(tile.parent()).right(); };
    // A strip that passed whole lengths of itself in one tick comes back by those lengths at once: a
    // full round of wraps leaves the tiles in the same order.
    const double length = rightEnd() - _tiles.front()->x();
    const double behind = -rightOf(*_tiles.front());
    if (length > 0 && behind >= length) {
        const double rounds = std::floor(behind / length);
        _tiles.front()->setX(_tiles.front()->x() + rounds * length);
        layOut();
    }
    // At most one round is left; the bound only guards against rounding.
    for (std::size_t wraps = 0; wraps < 2 * _tiles.size() && rightOf(*_tiles.front()) <= 0; ++wraps) {
        auto tile = _tiles.front();
        tile->setX(rightEnd());
        _tiles.erase(_tiles.begin());
        _tiles.push_back(std::move(tile));
    }
}

} // namespace game
