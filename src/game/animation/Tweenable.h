#pragma once

#include "framework/motion/BasicTween.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {
class DisplayObject;
}

namespace game {

// One entry of a tween list: a tween driving one numeric property of one display object, named as
// the object names it ("x", "y", "alpha", "scaleX", "scaleY", "rotation", "width", "height").
class Tweenable {
public:
    static constexpr const char* X = "x";
    static constexpr const char* Y = "y";
    static constexpr const char* ALPHA = "alpha";

    // An unknown property is logged; the entry's tween still runs but drives nothing.
    Tweenable(std::optional<framework::BasicTween> tween, std::shared_ptr<platform::DisplayObject> view,
              std::string property);

    // Writes the property on the view (nothing without a view or a known property).
    void apply(double value) const;
    const std::string& property() const { return _property; }

    std::optional<framework::BasicTween> tween;
    std::shared_ptr<platform::DisplayObject> view;

private:
    using Setter = void (platform::DisplayObject::*)(double);

    std::string _property;
    Setter _setter = nullptr;
};

} // namespace game
