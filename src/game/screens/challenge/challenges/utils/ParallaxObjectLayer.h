#pragma once

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Rectangle.h"

#include <limits>
#include <memory>
#include <optional>

namespace game {

// A scrolling layer of separate objects (clouds, accents, collectables, obstacles): the children of
// one container, laid out at random spacing and heights and moved left. An object that has left the
// screen on the left is placed again beyond the right edge of the design width. The layer moves the
// objects and shows them when it places them; it never adds or removes any.
class ParallaxObjectLayer {
public:
    // The design width, in design units.
    static constexpr double DESIGN_WIDTH = 1136;
    // Where objects wait, out of the way of the overlap test, until they are laid out.
    static constexpr double PARK_X = -99999;
    static constexpr double DEFAULT_DENSITY = 1;
    // Placements tried for one object before it is left where the last try put it.
    static constexpr int MAX_PLACEMENT_TRIES = 10000;
    static constexpr double NONE = std::numeric_limits<double>::quiet_NaN();

    // The view is already scaled, at x = 0 and added. `speed` is in units of the view per second,
    // leftwards; `density` 1 spreads the objects over one design width, a smaller one over
    // 1 ÷ density widths; each placement adds 0 up to `varianceX`; y lies between `minY` and `maxY`.
    ParallaxObjectLayer(std::shared_ptr<platform::DisplayObjectContainer> view, double speed, double density,
                        double varianceX, double minY, double maxY, bool allowOverlap);

    // Lays every object out from the left edge, the first half off it. Called once.
    void initialize(double snapToX = NONE, double snapThreshold = NONE);
    // Moves the objects and places again those that have left on the left.
    void tick(double deltaTime, double snapToX = NONE, double snapThreshold = NONE);

    void setRespawn(bool value) { _respawn = value; }
    bool respawn() const { return _respawn; }
    // Whether every object's right edge is left of 0 (in the view's units).
    bool isOffscreen() const;
    // Whether every object's right edge is left of the logical screen width (in the view's units).
    bool isOnscreen() const;
    const std::shared_ptr<platform::DisplayObjectContainer>& view() const { return _view; }
    double density() const { return _density; }
    // Takes effect at the next placement; a density of 0 or less is refused.
    void setDensity(double value);

private:
    static bool usableDensity(double value);
    // The distance between neighbours for density 1, in the view's units.
    double step() const;
    void placeObject(platform::DisplayObject& object, double minX, std::optional<platform::Rectangle> rect,
                     double snapToX, double snapThreshold);
    bool touchesAnother(const platform::DisplayObject& object) const;
    platform::Rectangle boundsOf(const platform::DisplayObject& object) const;

    std::shared_ptr<platform::DisplayObjectContainer> _view;
    double _speed;
    double _density;
    double _varianceX;
    double _minY, _maxY;
    bool _allowOverlap;
    bool _respawn = true;
};

} // namespace game
