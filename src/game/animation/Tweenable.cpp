/*
 * Binds a tween to one numeric property of a display object. The constructor turns the property's
 * name into a member-function pointer once, so `apply`, called for each rendered frame, needs no
 * text comparison.
 */
#include "game/animation/Tweenable.h"

#include "platform/core/Log.h"
#include "platform/display/DisplayObject.h"

#include <array>
#include <string_view>
#include <utility>

namespace game {

namespace {
using platform::DisplayObject;

struct NamedSetter {
    std::string_view name;
    void (DisplayObject::*set)(double);
};

// The names must match the callers' texts exactly, case included. The array's size is written out,
// so a new property needs both a row and a larger count.
constexpr std::array<NamedSetter, 8> SETTERS{{{"x", &DisplayObject::setX},
                                              {"y", &DisplayObject::setY},
                                              {"alpha", &DisplayObject::setAlpha},
                                              {"scaleX", &DisplayObject::setScaleX},
                                              {"scaleY", &DisplayObject::setScaleY},
                                              {"rotation", &DisplayObject::setRotation},
                                              {"width", &DisplayObject::setWidth},
                                              {"height", &DisplayObject::setHeight}}};
} // namespace

Tweenable::Tweenable(std::optional<framework::BasicTween> tween,
                     std::shared_ptr<platform::DisplayObject> view, std::string property)
    : tween(std::move(tween)), view(std::move(view)), _property(std::move(property)) {
    // Compares with `_property` because the parameter has already been moved from. With no match
    // `_setter` stays null, which is what `apply` tests.
    for (const auto& entry : SETTERS)
        if (entry.name == _property)
            _setter = entry.set;
    if (!_setter)
        platform::Log::write("[Tweenable] unknown property '" + _property + "'");
}

void Tweenable::apply(double value) const {
    if (view && _setter)
        ((*view).*_setter)(value);
}

} // namespace game
