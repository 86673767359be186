/*
 * Scrolls a stack of layers against one camera point to give depth. Each added layer records its
 * start position, and each camera move clamps the point to the limits and then places all the
 * layers anew from those records. Whether the camera is set directly or aimed at an object, it
 * takes that same path, so the limits have to be in place first.
 */
#include "game/screens/challenge/challenges/bowAndArrow/ParallaxScene.h"

#include "platform/display/DisplayObjectContainer.h"

namespace game::bowAndArrow {

using platform::DisplayObject;
using platform::DisplayObjectContainer;
using platform::Point;

namespace {
// Inert, not blocking: a hit on the subtree goes on to what lies beneath, or to the nearest ancestor
// that takes input.
void makeInert(DisplayObject& object) {
    object.setMouseEnabled(false);
    if (auto* container = dynamic_cast<DisplayObjectContainer*>(&object))
        for (const auto& child : container->children())
            makeInert(*child);
}
} // namespace

void ParallaxScene::addLayer(const std::shared_ptr<DisplayObjectContainer>& view, double scale,
                             double horizSpeed, double vertSpeed) {
    if (!view)
        return;
    // Turns the view's own position into one relative to the scene: a view at x 100 with scale 2,
    // in a scene at x 300, starts at 100 × 2 − 300 = −100. It has to be read before the setters
    // below overwrite the position.
    ParallaxLayer layer{view, view->x() * scale - x(), view->y() * scale - y(), horizSpeed, vertSpeed};
    view->setScaleX(scale);
    view->setScaleY(scale);
    view->setX(layer.initialPosX);
    view->setY(layer.initialPosY);
    makeInert(*view);
    addChild(view);
    _layers.push_back(std::move(layer));
}

void ParallaxScene::setConstraints(double left, double right, double top, double bottom) {
    // Stored as left, top, width and height. The current camera is not clamped until it next
    // moves.
    _constraints = platform::Rectangle{left, top, right - left, bottom - top};
}

void ParallaxScene::setCameraPos(const Point& pos) {
    _cameraPos = pos;
    constrainCamera();
    updateLayers();
}

void ParallaxScene::cameraLookAt(const DisplayObject& object) {
    for (const auto& layer : _layers) {
        const auto& view = layer.view;
        if (view.get() != &object && !view->contains(&object))
            continue;
        // Measured in the view's own units, so the result does not depend on where the camera has
        // already moved the layer.
        const platform::Rectangle bounds = object.getBounds(view.get());
        const double cx = bounds.left() + bounds.width / 2;
        const double cy = bounds.top() + bounds.height / 2;
        _cameraPos = {layer.initialPosX + cx * view->scaleX(), layer.initialPosY + cy * view->scaleY()};
        constrainCamera();
        updateLayers();
        return;
    }
}

double ParallaxScene::cameraPan() const {
    // With limits −200 and 200, a camera at x 100 gives 300 / 400 = 0.75.
    return (_cameraPos.x - _constraints.left()) / (_constraints.right() - _constraints.left());
}

void ParallaxScene::constrainCamera() {
    // Left before right and top before bottom: with crossed limits the right and bottom ones win.
    if (_cameraPos.x < _constraints.left())
        _cameraPos.x = _constraints.left();
    if (_cameraPos.x > _constraints.right())
        _cameraPos.x = _constraints.right();
    if (_cameraPos.y < _constraints.top())
        _cameraPos.y = _constraints.top();
    if (_cameraPos.y > _constraints.bottom())
        _cameraPos.y = _constraints.bottom();
}

void ParallaxScene::updateLayers() {
    for (const auto& layer : _layers) {
        // Computed from the start position and not from the current one, so repeated moves add up
        // no rounding error.
        layer.view->setX(layer.initialPosX - _cameraPos.x * layer.horizSpeed);
        layer.view->setY(layer.initialPosY - _cameraPos.y * layer.vertSpeed);
    }
}

} // namespace game::bowAndArrow
