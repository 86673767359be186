#pragma once

#include "game/screens/challenge/challenges/bowAndArrow/ParallaxLayer.h"
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"
#include "platform/display/Sprite.h"

#include <vector>

namespace platform {
class DisplayObject;
}

namespace game::bowAndArrow {

// The archery scene: layers moved against one camera position, each at its own speed, with the
// camera held within limits. The game places the scene at the screen centre, so the camera is in
// screen units and (0, 0) shows every layer where its art placed it.
class ParallaxScene final : public platform::Sprite {
public:
    // The layer's start is taken relative to the scene, so the scene must already stand where it
    // stays. The view and everything in it stop taking pointer input of their own: presses over them
    // reach the scene.
    void addLayer(const std::shared_ptr<platform::DisplayObjectContainer>& view, double scale,
                  double horizSpeed, double vertSpeed);
    // Must come before the camera is first moved; `cameraPan` needs right > left.
    void setConstraints(double left, double right, double top, double bottom);

    const platform::Point& cameraPos() const { return _cameraPos; }
    // Clamps the point to the limits and moves every layer.
    void setCameraPos(const platform::Point& pos);
    // Centres the camera on an object inside one of the layers; an object in no layer changes
    // nothing.
    void cameraLookAt(const platform::DisplayObject& object);
    // 0 with the camera at the left limit, 1 at the right one.
    double cameraPan() const;

    const std::vector<ParallaxLayer>& layers() const { return _layers; }
    const platform::Rectangle& constraints() const { return _constraints; }

private:
    void constrainCamera();
    void updateLayers();

    platform::Point _cameraPos{0, 0};
    std::vector<ParallaxLayer> _layers;
    platform::Rectangle _constraints;
};

} // namespace game::bowAndArrow
