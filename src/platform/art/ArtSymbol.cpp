/*
 * Turns a shared symbol definition into a new display object, picking the class by the symbol's
 * kind. A clip shares the timeline pointer with its siblings, while vector content goes into each
 * instance's own graphics through copyFrom.
 */
#include "platform/art/ArtSymbol.h"

#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"

namespace platform {

std::shared_ptr<DisplayObject> ArtSymbol::create() const {
    switch (_kind) {
    case Kind::Clip: {
        auto clip = std::make_shared<MovieClip>(timeline);
        if (!graphics.empty())
            clip->graphics().copyFrom(graphics);
        return clip;
    }
    // A bitmap's picture is already a fill in graphics, so it is built like a shape.
    case Kind::Shape:
    case Kind::Bitmap: {
        auto shape = std::make_shared<Shape>();
        shape->graphics().copyFrom(graphics);
        return shape;
    }
    case Kind::Text: {
        auto field = std::make_shared<TextField>();
        field->setDefaultTextFormat(text.format);
        field->setWordWrap(text.wordWrap);
        field->setMultiline(text.multiline);
        field->setSelectable(text.selectable);
        field->setBoxSize(text.width, text.height);
        field->setAutoSize(text.autoSize);
        field->setText(text.text);
        return field;
    }
    }
    return nullptr;
}

} // namespace platform
