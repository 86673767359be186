#pragma once

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"

namespace platform {

// A container with its own vector content, drawn below its children, and an optional hit area.
class Sprite : public DisplayObjectContainer {
public:
    Graphics& graphics() {
        touch();
        return _graphics;
    }
    const Graphics& graphics() const { return _graphics; }

    // An object whose drawn content stands in for this sprite's when pointer targets are found.
    const std::shared_ptr<DisplayObject>& hitArea() const { return _hitArea; }
    void setHitArea(std::shared_ptr<DisplayObject> area) { _hitArea = std::move(area); }

    void addContentBounds(const Matrix& m, BoundsAccumulator& acc, bool withStrokes) const override {
        _graphics.addBounds(m, acc, withStrokes);
    }
    bool contentContains(const Point& local, bool exactShape) const override;

private:
    Graphics _graphics;
    std::shared_ptr<DisplayObject> _hitArea;
};

} // namespace platform
