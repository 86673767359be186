#pragma once

#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/display/TextField.h"
#include "platform/display/TimelineData.h"

#include <memory>
#include <string>

namespace platform {

class DisplayObject;

// One symbol of an art package, ready to instantiate: a clip (a shared timeline plus optional vector
// content of its own), a shape, a bitmap (a rectangle filled with the picture at its logical size) or
// a text field. Definitions are immutable once built and are shared by every instance; a clip's
// timeline holds its children's definitions, so instances stay usable after their package is gone.
class ArtSymbol {
public:
    enum class Kind { Clip, Shape, Bitmap, Text };

    struct TextDefinition {
        std::string text;
        TextFormat format;
        double width = 100;
        double height = 20;
        bool wordWrap = false;
        bool multiline = false;
        bool selectable = false;
        TextFieldAutoSize autoSize = TextFieldAutoSize::None;
    };

    ArtSymbol(std::string id, Kind kind) : _id(std::move(id)), _kind(kind) {}

    const std::string& id() const { return _id; }
    Kind kind() const { return _kind; }

    // A new instance, stopped on frame 1 when it is a clip.
    std::shared_ptr<DisplayObject> create() const;

    // Filled by the reader while it builds the package.
    std::shared_ptr<TimelineData> timeline;   // clips
    Graphics graphics;                        // shapes, bitmaps, and a clip's own content
    std::shared_ptr<BitmapData> bitmap;       // bitmaps
    double bitmapWidth = 0, bitmapHeight = 0; // a bitmap's logical size
    bool smooth = false;
    TextDefinition text;     // text fields
    std::size_t objects = 1; // the most display objects one instance holds at once

private:
    std::string _id;
    Kind _kind;
};

} // namespace platform
