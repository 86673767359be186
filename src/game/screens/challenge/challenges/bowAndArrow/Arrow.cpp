/*
 * Builds an arrow from bitmap copies of two named parts of a master drawing, with the head added
 * first and so beneath the shaft.
 */
#include "game/screens/challenge/challenges/bowAndArrow/Arrow.h"

#include "framework/display/BitmapShape.h"
#include "platform/display/DisplayObjectContainer.h"

namespace game::bowAndArrow {

using framework::BitmapShape;

namespace {
std::shared_ptr<BitmapShape> copyOf(const platform::DisplayObjectContainer& master, const char* name) {
    auto part = master.getChildByName(name);
    auto copy = std::make_shared<BitmapShape>(part.get());
    if (!part)
        copy->setName(name);
    return copy;
}
} // namespace

Arrow::Arrow(const platform::DisplayObjectContainer& master)
    : head(copyOf(master, HEAD)), shaft(copyOf(master, SHAFT)) {
    addChild(head);
    addChild(shaft);
}

} // namespace game::bowAndArrow
