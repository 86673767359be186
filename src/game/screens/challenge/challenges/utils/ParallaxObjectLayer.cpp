/*
 * Spreads a container's children along a strip, scrolls them left and puts those that have left
 * the screen back beyond the right edge. initialize() and tick() both hand single objects to
 * placeObject(), which draws a random position and, where overlap is forbidden, moves right until
 * the object is clear. Positions and bounds are in the view's own coordinates, so the design width
 * is divided by the view's scale before use. Density and child count set the spacing through
 * step(), worked out afresh for each placement.
 */
#include "game/screens/challenge/challenges/utils/ParallaxObjectLayer.h"

#include "framework/app/App.h"
#include "framework/app/AppSettings.h"
#include "framework/util/Randomizer.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/display/Sprite.h"

#include <cmath>
#include <string>
#include <vector>

namespace game {

namespace {

double lerp(double t, double min, double max) {
    return min + t * (max - min);
}

} // namespace

ParallaxObjectLayer::ParallaxObjectLayer(std::shared_ptr<platform::DisplayObjectContainer> view, double speed,
                                         double density, double varianceX, double minY, double maxY,
                                         bool allowOverlap)
    : _view(view ? std::move(view) : std::make_shared<platform::Sprite>()), _speed(speed),
      _density(DEFAULT_DENSITY), _varianceX(varianceX), _minY(minY), _maxY(maxY),
      _allowOverlap(allowOverlap) {
    // Missing art makes an empty layer, which does nothing.
    if (_view->numChildren() == 0)
        platform::Log::write("[ParallaxObjectLayer] layer \"" + _view->name() + "\" has no objects");
    // _density already holds the default here, so a refused value still leaves a usable spacing.
    if (usableDensity(density))
        _density = density;
    else
        platform::Log::write("[ParallaxObjectLayer] density " + std::to_string(density) + " of \"" +
                             _view->name() + "\" is not above 0; the layer uses " +
                             std::to_string(DEFAULT_DENSITY));
}

// step() divides by the density: 0 would make the spacing infinite, NaN would spread into the
// positions, and infinity would shrink the spacing to 0.
bool ParallaxObjectLayer::usableDensity(double value) {
    return std::isfinite(value) && value > 0;
}

void ParallaxObjectLayer::setDensity(double value) {
    if (!usableDensity(value)) {
        platform::Log::write("[ParallaxObjectLayer] density " + std::to_string(value) + " of \"" +
                             _view->name() + "\" is not above 0; it stays " + std::to_string(_density));
        return;
    }
    _density = value;
}

// With 4 children, scale 1 and density 0.5 this gives 1136 / 1 / 4 / 0.5 = 568. An empty view
// would divide by zero, but without children nothing is placed.
double ParallaxObjectLayer::step() const {
    return DESIGN_WIDTH / _view->scaleX() / static_cast<double>(_view->numChildren()) / _density;
}

platform::Rectangle ParallaxObjectLayer::boundsOf(const platform::DisplayObject& object) const {
    return object.getBounds(_view.get());
}

// Compares bounding boxes, not shapes, and counts hidden children too.
bool ParallaxObjectLayer::touchesAnother(const platform::DisplayObject& object) const {
    const platform::Rectangle box = boundsOf(object);
    for (const auto& other : _view->children())
        if (other.get() != &object && box.intersects(boundsOf(*other)))
            return true;
    return false;
}

// Puts the object's left edge, not its origin, at minX plus the shifts below. A `rect` passed in
// must be the bounds at the object's present x, because the offset is taken from both.
void ParallaxObjectLayer::placeObject(platform::DisplayObject& object, double minX,
                                      std::optional<platform::Rectangle> rect, double snapToX,
                                      double snapThreshold) {
    object.setVisible(true);
    const platform::Rectangle bounds = rect ? *rect : boundsOf(object);
    const double offset = object.x() - bounds.left();
    // With stride 568 and density 0.5 the shift below is 568 + 0.5 * (0 - 568) = 284; density 1
    // shifts by 0.
    const double stride = step();
    // A sparser layer starts each placement further to the right.
    minX += lerp(_density, stride, 0);
    // Each retry moves one step right, past the finitely many others; the bound guards a step that
    // rounding has made too small to get anywhere.
    const bool canRetry = !_allowOverlap && std::isfinite(stride) && stride > 0;
    for (int tries = 1;; ++tries) {
        double x = minX + offset + platform::Random::next() * _varianceX;
        const double y = _minY + platform::Random::next() * (_maxY - _minY);
        // A NaN snapToX turns snapping off, and a NaN threshold fails the comparison. What snaps
        // is the object's origin, not its left edge.
        if (!std::isnan(snapToX) && std::abs(x - snapToX) <= snapThreshold)
            x = snapToX;
        object.setX(x);
        object.setY(y);
        if (!canRetry || !touchesAnother(object))
            return;
        if (tries >= MAX_PLACEMENT_TRIES) {
            platform::Log::write("[ParallaxObjectLayer] no clear place for \"" + object.name() + "\" after " +
                                 std::to_string(tries) + " tries; it overlaps");
            return;
        }
        minX += stride;
    }
}

void ParallaxObjectLayer::initialize(double snapToX, double snapThreshold) {
    if (_view->numChildren() == 0)
        return;
    // The shuffle works on a copy, so the children keep their drawing order in the view.
    std::vector<std::shared_ptr<platform::DisplayObject>> objects = _view->children();
    if (!_allowOverlap)
        for (const auto& object : objects)
            object->setX(PARK_X);
    framework::Randomizer::shuffleArrayInPlace(objects);
    // If the first object is 100 wide, the row starts at -50.
    double minX = -0.5 * objects.front()->width();
    const double increment = step();
    for (const auto& object : objects) {
        placeObject(*object, minX, std::nullopt, snapToX, snapThreshold);
        minX += increment;
    }
}

void ParallaxObjectLayer::tick(double deltaTime, double snapToX, double snapThreshold) {
    if (!std::isfinite(deltaTime))
        return;
    const std::vector<std::shared_ptr<platform::DisplayObject>> objects = _view->children();
    for (const auto& object : objects) {
        object->setX(object->x() - _speed * deltaTime);
        if (!_respawn)
            continue;
        // Measured after the move, so the box matches the x that placeObject() reads.
        const platform::Rectangle bounds = boundsOf(*object);
        if (bounds.right() <= 0)
            placeObject(*object, DESIGN_WIDTH / _view->scaleX(), bounds, snapToX, snapThreshold);
    }
}

// True for an empty layer; a right edge at exactly 0 still counts as on the screen.
bool ParallaxObjectLayer::isOffscreen() const {
    for (const auto& object : _view->children())
        if (boundsOf(*object).right() >= 0)
            return false;
    return true;
}

// Only right edges are tested, so objects already gone on the left pass, and so does an empty
// layer. Without known screen dimensions the maximum width is used.
bool ParallaxObjectLayer::isOnscreen() const {
    const auto& screen = framework::App::settings().screenDimensions;
    const double width = screen ? screen->width : framework::AppSettings::MAX_WIDTH;
    for (const auto& object : _view->children())
        if (boundsOf(*object).right() >= width)
            return false;
    return true;
}

} // namespace game
