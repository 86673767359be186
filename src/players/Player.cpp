#include "players/Player.h"

#include "platform/display/DisplayObjectContainer.h"

namespace players {

void Pointer::press(double x, double y) {
    ++_presses;
    _held = true;
    _at = {x, y};
    down(x, y);
}

void Pointer::move(double x, double y) {
    _at = {x, y};
    moved(x, y);
}

void Pointer::release(double x, double y) {
    _held = false;
    _at = {x, y};
    up(x, y);
}

void Pointer::tap(double x, double y) {
    press(x, y);
    release(x, y);
}

void Pointer::letGo() {
    if (_held)
        release(_at.x, _at.y);
}

std::shared_ptr<platform::DisplayObject> findNamed(const platform::DisplayObjectContainer& root,
                                                   std::string_view name) {
    for (const auto& child : root.children()) {
        if (child->name() == name)
            return child;
        if (const auto* container = dynamic_cast<const platform::DisplayObjectContainer*>(child.get()))
            if (auto found = findNamed(*container, name))
                return found;
    }
    return nullptr;
}

} // namespace players
