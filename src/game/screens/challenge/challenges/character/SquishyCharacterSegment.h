#pragma once

#include "platform/display/MovieClip.h"
#include "platform/display/Point.h"

#include <memory>

namespace game {

// A stretchable limb segment: its child "squishy" is the body, which begins `jointBuffer` behind the
// origin so that it covers the joint it hangs from, and its child "pin" marks the far joint. Writing
// the width stretches the body and moves the pin so that the joint stays at the body's end.
class SquishyCharacterSegment {
public:
    explicit SquishyCharacterSegment(std::shared_ptr<platform::MovieClip> view);

    // The width of the body.
    double width() const;
    // Stretches to a new length: the pin then lies `value` from the origin.
    void setWidth(double value);
    // The far joint in the units of the view's parent (the view's scale plays no part).
    platform::Point getPin() const;

    double rotation() const { return view->rotation(); }
    void setRotation(double degrees) { view->setRotation(degrees); }
    double x() const { return view->x(); }
    void setX(double value) { view->setX(value); }
    double y() const { return view->y(); }
    void setY(double value) { view->setY(value); }

    double jointBuffer() const { return _jointBuffer; }

    const std::shared_ptr<platform::MovieClip> view;

private:
    std::shared_ptr<platform::DisplayObject> _squishy;
    std::shared_ptr<platform::DisplayObject> _pin;
    double _jointBuffer = 0;
};

} // namespace game
