/*
 * Tests a local point against the vector content of shapes and sprites through one shared helper,
 * by exact outline or by bounding box.
 */
#include "platform/display/Shape.h"

#include "platform/display/Sprite.h"

namespace platform {

namespace {
bool graphicsContains(const Graphics& g, const Point& local, bool exactShape) {
    if (g.empty())
        return false;
    if (exactShape)
        return g.containsPoint(local);
    // Compared inclusively, since Rectangle::contains excludes the far edges and could never match
    // a zero-width box.
    Rectangle b = g.bounds(true);
    return local.x >= b.x && local.y >= b.y && local.x <= b.right() && local.y <= b.bottom();
}
} // namespace

bool Shape::contentContains(const Point& local, bool exactShape) const {
    return graphicsContains(_graphics, local, exactShape);
}

bool Sprite::contentContains(const Point& local, bool exactShape) const {
    return graphicsContains(graphics(), local, exactShape);
}

} // namespace platform
