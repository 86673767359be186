#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"

namespace platform {

// Vector content without children; takes no pointer input of its own.
class Shape : public DisplayObject {
public:
    Graphics& graphics() {
        touch();
        return _graphics;
    }
    const Graphics& graphics() const { return _graphics; }

    void addContentBounds(const Matrix& m, BoundsAccumulator& acc, bool withStrokes) const override {
        _graphics.addBounds(m, acc, withStrokes);
    }
    bool contentContains(const Point& local, bool exactShape) const override;

private:
    Graphics _graphics;
};

} // namespace platform
