#pragma once

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Rectangle.h"
#include "platform/display/Shape.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace framework {

// A display object rendered once into a bitmap, at a resolution the caller picks, and shown as a
// shape of the object's own size and place filled with that bitmap, so the display draws pixels
// instead of vectors. Callers pass the application scale so that one bitmap pixel meets one device
// pixel. Clones share the bitmaps (no pixels are copied), so disposing any of them blanks them all.
//
// Each layer covers the source's bounds (or a given rectangle), grown by the padding, in the
// source's own coordinates; its bitmap has (width × scaleX) by (height × scaleY) pixels, each side
// cut to an integer, and bakes in the source's colour transform and opacity.
class BitmapShape : public platform::Shape {
public:
    // The largest bitmap side a layer may have (a bigger one is refused with a log line).
    static constexpr int MAX_SIDE = platform::BitmapData::MAX_SIDE;

    // With a source: draws it, then takes its name and whole transform. Without: an empty shape.
    explicit BitmapShape(const platform::DisplayObject* source = nullptr,
                         std::optional<platform::Rectangle> rect = std::nullopt, double scaleX = 1,
                         double scaleY = 1, double padding = 0, bool smoothing = false,
                         std::optional<std::string> quality = std::nullopt);

    // Replaces the drawing with one layer of `source`.
    void draw(const platform::DisplayObject& source, std::optional<platform::Rectangle> rect = std::nullopt,
              double scaleX = 1, double scaleY = 1, double padding = 0);
    // Renders `source` into a new bitmap and adds it as a layer (replacing the drawing when `clear`).
    void drawLayer(const platform::DisplayObject& source,
                   std::optional<platform::Rectangle> rect = std::nullopt, double scaleX = 1,
                   double scaleY = 1, double padding = 0, bool clear = false);

    // A shape sharing these bitmaps, with a copy of the drawing and this one's name, position and
    // rotation; its scale stays 1.
    std::shared_ptr<BitmapShape> clone() const;
    // Releases every bitmap; every shape that shares them goes blank.
    void dispose();
    // Appends the other's drawing and (shared) bitmaps and takes its bounds.
    void merge(const BitmapShape& other);
    // A plain shape with a copy of the drawing and the same transform.
    std::shared_ptr<platform::Shape> copyToShape() const;
    // The bitmap of a layer, or null.
    std::shared_ptr<platform::BitmapData> getData(std::size_t layer = 0) const;

    // The latest layer's area, in the source's coordinates.
    const platform::Rectangle& bounds() const { return _bounds; }
    std::size_t layerCount() const { return _bitmaps.size(); }
    bool smoothing() const { return _smoothing; }
    const std::optional<std::string>& quality() const { return _quality; }

private:
    // The renderer's antialiasing level for a quality name (the display's own when none).
    int qualityLevel(const platform::DisplayObject& source) const;

    std::vector<std::shared_ptr<platform::BitmapData>> _bitmaps;
    platform::Rectangle _bounds;
    bool _smoothing;
    std::optional<std::string> _quality;
};

} // namespace framework
