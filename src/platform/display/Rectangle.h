/*
 * Box arithmetic on a corner plus a size, and an accumulator that turns points into such a box.
 * The far edges are computed from the fields on each call, so changing x moves the right edge too.
 * A negative size is not normalised; isEmpty treats it like zero.
 */
#pragma once

#include "platform/display/Point.h"

#include <algorithm>

namespace platform {

struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    bool operator==(const Rectangle&) const = default;

    // Half-open: with x 0 and width 10, px 0 is inside and px 10 is not, so boxes side by side
    // never both claim a point on their shared edge.
    bool contains(double px, double py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
    bool containsPoint(const Point& p) const { return contains(p.x, p.y); }

    // Rectangles intersect only when they share a positive area.
    bool intersects(const Rectangle& o) const {
        return std::min(right(), o.right()) > std::max(x, o.x) &&
               std::min(bottom(), o.bottom()) > std::max(y, o.y);
    }
    Rectangle intersection(const Rectangle& o) const {
        if (!intersects(o))
            return {};
        double l = std::max(x, o.x), t = std::max(y, o.y);
        return {l, t, std::min(right(), o.right()) - l, std::min(bottom(), o.bottom()) - t};
    }
    // An empty operand is ignored along with its position; otherwise a default rectangle would
    // stretch the result to the origin.
    Rectangle united(const Rectangle& o) const {
        if (isEmpty())
            return o;
        if (o.isEmpty())
            return *this;
        double l = std::min(x, o.x), t = std::min(y, o.y);
        return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
    }
};

// Grows a box point by point; unlike `Rectangle::united` it keeps zero-width content (a vertical line).
struct BoundsAccumulator {
    // False until the first point, which sets both extremes, so the initial zeros never count as
    // content.
    bool any = false;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;

    void add(double px, double py) {
        if (!any) {
            minX = maxX = px;
            minY = maxY = py;
            any = true;
            return;
        }
        minX = std::min(minX, px);
        maxX = std::max(maxX, px);
        minY = std::min(minY, py);
        maxY = std::max(maxY, py);
    }
    void add(const Point& p) { add(p.x, p.y); }
    Rectangle rect() const { return any ? Rectangle{minX, minY, maxX - minX, maxY - minY} : Rectangle{}; }
};

} // namespace platform
