/*
 * Renders a display object into a bitmap and records a rectangle filled with it, so the shape
 * redraws pixels in the source's coordinates. `draw` goes through `drawLayer`, which sizes the
 * area, renders it and appends the bitmap to `_bitmaps`. That list and the recorded drawing run in
 * parallel: the drawing shows the pixels, while the list serves `getData`, `layerCount` and
 * `dispose`. `clone` and `merge` share bitmaps through it instead of copying them.
 */
#include "framework/display/BitmapShape.h"

#include "platform/core/Log.h"
#include "platform/display/Stage.h"
#include "platform/host/MainLoop.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <variant>

namespace framework {

namespace {
// Renderer levels: no antialiasing, fast, full.
constexpr int QUALITY_LOW = 0;
constexpr int QUALITY_MEDIUM = 1;
constexpr int QUALITY_HIGH = 2;

// A side of `length` × `scale` pixels cut to an integer; -1 when it is not a usable size.
int pixelSide(double length, double scale) {
    // Cuts instead of rounding, so 10.9 becomes 10 and 0.9 becomes 0, which is refused. The finite
    // check also keeps NaN and infinity away from the integer cast, where they would be undefined
    // behaviour.
    const double side = std::trunc(length * scale);
    if (!std::isfinite(side) || side < 1 || side > BitmapShape::MAX_SIDE)
        return -1;
    return static_cast<int>(side);
}

std::string lowerCase(std::string text) {
    // Taking `unsigned char` matters because `std::tolower` is undefined for negative values other
    // than EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// Appends `from`'s commands to `to`.
void appendDrawing(platform::Graphics& to, const platform::Graphics& from) {
    using G = platform::Graphics;
    const std::vector<G::Command> commands = from.commands(); // `from` may be `to`
    for (const auto& command : commands)
        std::visit(
            [&to](const auto& c) {
                using T = std::decay_t<decltype(c)>;
                // Replaying the commands through the drawing calls adds them after whatever `to`
                // already holds.
                if constexpr (std::is_same_v<T, G::SolidFill>)
                    to.beginFill(c.color, c.alpha);
                else if constexpr (std::is_same_v<T, G::BitmapFill>)
                    to.beginBitmapFill(c.bitmap, c.matrix, c.repeat, c.smooth);
                else if constexpr (std::is_same_v<T, G::EndFill>)
                    to.endFill();
                else if constexpr (std::is_same_v<T, G::LineStyle>)
                    to.lineStyle(c.thickness, c.color, c.alpha);
                else if constexpr (std::is_same_v<T, G::MoveTo>)
                    to.moveTo(c.x, c.y);
                else if constexpr (std::is_same_v<T, G::LineTo>)
                    to.lineTo(c.x, c.y);
                else if constexpr (std::is_same_v<T, G::CurveTo>)
                    to.curveTo(c.cx, c.cy, c.x, c.y);
                else if constexpr (std::is_same_v<T, G::CubicCurveTo>)
                    to.cubicCurveTo(c.c1x, c.c1y, c.c2x, c.c2y, c.x, c.y);
                else if constexpr (std::is_same_v<T, G::DrawRect>)
                    to.drawRect(c.x, c.y, c.w, c.h);
                else if constexpr (std::is_same_v<T, G::DrawRoundRect>)
                    to.drawRoundRect(c.x, c.y, c.w, c.h, c.ellipseW, c.ellipseH);
                else if constexpr (std::is_same_v<T, G::DrawEllipse>)
                    to.drawEllipse(c.x, c.y, c.w, c.h);
            },
            command);
}
} // namespace

BitmapShape::BitmapShape(const platform::DisplayObject* source, std::optional<platform::Rectangle> rect,
                         double scaleX, double scaleY, double padding, bool smoothing,
                         std::optional<std::string> quality)
    : _smoothing(smoothing), _quality(std::move(quality)) {
    if (!source)
        return;
    // The layer is drawn in the source's own coordinates, so the matrix taken over below supplies
    // the position, rotation and scale once, not twice.
    draw(*source, rect, scaleX, scaleY, padding);
    setName(source->name());
    setMatrix(source->matrix());
}

void BitmapShape::draw(const platform::DisplayObject& source, std::optional<platform::Rectangle> rect,
                       double scaleX, double scaleY, double padding) {
    drawLayer(source, rect, scaleX, scaleY, padding, true);
}

void BitmapShape::drawLayer(const platform::DisplayObject& source, std::optional<platform::Rectangle> rect,
                            double scaleX, double scaleY, double padding, bool clear) {
    platform::Rectangle area = rect ? *rect : source.getBounds(&source);
    // Half the padding goes on each side: with padding 4, an area at 0, 0 of 100 x 50 becomes one
    // at -2, -2 of 104 x 54.
    area.x -= padding / 2;
    area.y -= padding / 2;
    area.width += padding;
    area.height += padding;

    const int width = pixelSide(area.width, scaleX);
    const int height = pixelSide(area.height, scaleY);
    // Clearing comes before the size check, so a refused `draw` leaves an empty shape, not the
    // previous picture.
    if (clear) {
        graphics().clear();
        // Earlier layers leave this shape; clones that show them keep them.
        _bitmaps.clear();
    }
    // Set even when the layer is refused, so `bounds()` tells the area last asked for.
    _bounds = area;
    if (width < 0 || height < 0) {
        platform::Log::write("BitmapShape: nothing to draw of \"" + source.name() + "\" at " +
                             std::to_string(area.width * scaleX) + " x " +
                             std::to_string(area.height * scaleY) + " pixels");
        return;
    }

    auto bitmap = std::make_shared<platform::BitmapData>(width, height, true, 0x00000000);
    // Moves the area's corner to pixel 0, 0. With scale 2 and the area starting at x = -2 the
    // offset is 4, so source x = -2 lands on pixel 0 and x = 0 on pixel 4.
    const platform::Matrix toPixels{scaleX, 0, 0, scaleY, -area.x * scaleX, -area.y * scaleY};
    // The source's tint and opacity are baked into the pixels.
    platform::ColorTransform colour = source.colorTransform();
    // The clamp keeps an opacity outside 0 to 1 from brightening or inverting the baked alpha.
    colour.alphaMultiplier *= std::clamp(source.alpha(), 0.0, 1.0);
    bitmap->draw(source, toPixels, &colour, nullptr, _smoothing, qualityLevel(source));

    // The fill maps the pixels back onto the area, in the source's coordinates.
    const platform::Matrix toArea{1 / scaleX, 0, 0, 1 / scaleY, area.x, area.y};
    auto& g = graphics();
    // The fill does not repeat and is always smoothed; `_smoothing` affects only the rendering
    // into the bitmap above.
    g.beginBitmapFill(bitmap, toArea, false, true);
    g.drawRect(area.x, area.y, area.width, area.height);
    g.endFill();
    _bitmaps.push_back(std::move(bitmap));
}

int BitmapShape::qualityLevel(const platform::DisplayObject& source) const {
    // The shape's own setting wins, then the source's stage, then the running loop's stage for a
    // source that is not on display. With none of these, or with a name other than low or medium,
    // the result is high.
    std::string name;
    if (_quality)
        name = *_quality;
    else if (const auto* stage = source.stage())
        name = stage->quality;
    else if (auto* loop = platform::MainLoop::current())
        name = loop->stage().quality;
    name = lowerCase(name);
    if (name == "low")
        return QUALITY_LOW;
    if (name == "medium")
        return QUALITY_MEDIUM;
    return QUALITY_HIGH;
}

std::shared_ptr<BitmapShape> BitmapShape::clone() const {
    // A null source makes the constructor return before drawing, so the copy starts empty but
    // keeps the settings that its own later draws will use.
    auto copy = std::make_shared<BitmapShape>(nullptr, std::nullopt, 1, 1, 0, _smoothing, _quality);
    copy->_bitmaps = _bitmaps;
    copy->_bounds = _bounds;
    copy->graphics().copyFrom(graphics());
    copy->setName(name());
    copy->setX(x());
    copy->setY(y());
    copy->setRotation(rotation());
    return copy;
}

void BitmapShape::dispose() {
    // Only the pixels and the list go; the recorded fill commands stay in the drawing.
    for (const auto& bitmap : _bitmaps)
        bitmap->dispose();
    _bitmaps.clear();
}

void BitmapShape::merge(const BitmapShape& other) {
    // The other drawing lands on top of this one with its coordinates as recorded; the other
    // shape's own matrix is not applied.
    appendDrawing(graphics(), other.graphics());
    const auto bitmaps = other._bitmaps; // `other` may be this shape
    // The other's layers follow this shape's own, so after merging into a shape with two layers,
    // its layer 0 is found at index 2.
    _bitmaps.insert(_bitmaps.end(), bitmaps.begin(), bitmaps.end());
    _bounds = other._bounds;
}

std::shared_ptr<platform::Shape> BitmapShape::copyToShape() const {
    auto shape = std::make_shared<platform::Shape>();
    // The plain shape gets the fills but no bitmap list, so it cannot dispose of the bitmaps
    // itself.
    shape->graphics().copyFrom(graphics());
    shape->setMatrix(matrix());
    return shape;
}

std::shared_ptr<platform::BitmapData> BitmapShape::getData(std::size_t layer) const {
    // Refused layers add no entry, so the index counts only layers that were really rendered.
    return layer < _bitmaps.size() ? _bitmaps[layer] : nullptr;
}

} // namespace framework
