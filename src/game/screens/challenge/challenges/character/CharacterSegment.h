#pragma once

#include "platform/display/MovieClip.h"
#include "platform/display/Point.h"

#include <memory>

namespace game {

// A rigid limb segment over a clip whose child "pin" marks the far joint on the segment's x axis.
class CharacterSegment {
public:
    explicit CharacterSegment(std::shared_ptr<platform::MovieClip> view);

    // The far joint in the units of the view's parent. The view's horizontal scale lengthens the
    // segment, so a scaled (breathing) segment reports its true end.
    platform::Point getPin() const;

    double width() const { return view->width(); }
    void setWidth(double value) { view->setWidth(value); }
    double rotation() const { return view->rotation(); }
    void setRotation(double degrees) { view->setRotation(degrees); }
    double x() const { return view->x(); }
    void setX(double value) { view->setX(value); }
    double y() const { return view->y(); }
    void setY(double value) { view->setY(value); }

    const std::shared_ptr<platform::MovieClip> view;

private:
    std::shared_ptr<platform::DisplayObject> _pin;
};

} // namespace game
