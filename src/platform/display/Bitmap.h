/*
 * Holds a shared reference to pixel data and answers the bounds and hit-test hooks from that
 * data's rectangle, so an absent or disposed BitmapData counts as empty.
 */
#pragma once

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"

namespace platform {

// Shows a BitmapData (which may be shared); takes no pointer input of its own.
class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr, bool smoothing = false)
        : _data(std::move(data)), _smoothing(smoothing) {}

    const std::shared_ptr<BitmapData>& bitmapData() const { return _data; }
    // Swapping the data raises this object's revision; edits to the pixels raise only the
    // BitmapData's own.
    void setBitmapData(std::shared_ptr<BitmapData> data) {
        _data = std::move(data);
        touch();
    }
    bool smoothing() const { return _smoothing; }
    void setSmoothing(bool s) {
        _smoothing = s;
        touch();
    }

    void addContentBounds(const Matrix& m, BoundsAccumulator& acc, bool) const override {
        if (_data && !_data->disposed()) {
            Rectangle r = m.transformRect(_data->rect());
            acc.add(r.x, r.y);
            acc.add(r.right(), r.bottom());
        }
    }
    // The whole rectangle counts as a hit, transparent pixels included, even when an exact shape
    // is asked for.
    bool contentContains(const Point& local, bool) const override {
        return _data && !_data->disposed() && _data->rect().containsPoint(local);
    }

private:
    std::shared_ptr<BitmapData> _data;
    bool _smoothing;
};

} // namespace platform
