#pragma once

#include "platform/display/DisplayObject.h"

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

struct TextFormat {
    enum class Align { Left, Center, Right, Justify };
    std::string font = "_sans";
    double size = 12;
    std::uint32_t color = 0x000000;
    bool bold = false;
    bool italic = false;
    Align align = Align::Left;
    double leading = 0;
    double letterSpacing = 0;
};

enum class TextFieldAutoSize { None, Left, Center, Right };

// Measurements of a text field's text, from the text layout engine.
struct TextMetrics {
    double textWidth = 0;
    double textHeight = 0;
};

// A box of text. Its width and height are the box's (writing them resizes the box, not the scale);
// with auto-size the box follows the text: Left keeps the left edge, Center the middle, Right the
// right edge. Measurement comes from the renderer's text engine when one is installed, else from a
// rough estimate.
class TextField : public DisplayObject {
public:
    // The box is this many pixels wider and taller than the text (2 on each side).
    static constexpr double GUTTER = 2;

    TextField();

    bool isInteractive() const override { return true; }

    const std::string& text() const { return _text; }
    void setText(std::string text);
    void appendText(const std::string& text) { setText(_text + text); }

    const TextFormat& defaultTextFormat() const { return _format; }
    void setDefaultTextFormat(const TextFormat& format);
    // The whole text takes this format (ranges are not kept).
    void setTextFormat(const TextFormat& format) { setDefaultTextFormat(format); }

    TextFieldAutoSize autoSize() const { return _autoSize; }
    void setAutoSize(TextFieldAutoSize a);
    bool multiline() const { return _multiline; }
    void setMultiline(bool v);
    bool wordWrap() const { return _wordWrap; }
    void setWordWrap(bool v);
    bool selectable() const { return _selectable; }
    void setSelectable(bool v) { _selectable = v; }
    // An opaque box drawn behind the text.
    bool background() const { return _background; }
    void setBackground(bool v) {
        _background = v;
        touch();
    }
    std::uint32_t backgroundColor() const { return _backgroundColor; }
    void setBackgroundColor(std::uint32_t rgb) {
        _backgroundColor = rgb & 0xffffff;
        touch();
    }

    // The box in local coordinates (before this object's transform).
    double boxX() const { return _boxX; }
    double boxWidth() const { return _boxWidth; }
    double boxHeight() const { return _boxHeight; }
    void setBoxSize(double w, double h);
    // A text field's width and height are its box's: writing them resizes the box.
    void setWidth(double w) override { setBoxSize(scaleX() != 0 ? w / scaleX() : w, _boxHeight); }
    void setHeight(double h) override { setBoxSize(_boxWidth, scaleY() != 0 ? h / scaleY() : h); }

    double textWidth() const;
    double textHeight() const;
    // The box of one character in local coordinates; empty when out of range.
    Rectangle getCharBoundaries(std::size_t index) const;

    void addContentBounds(const Matrix& m, BoundsAccumulator& acc, bool) const override;
    bool contentContains(const Point& local, bool) const override;

    // The text engine: measures a field, and gives the box of one character.
    struct Measurer {
        std::function<TextMetrics(const TextField&)> measure;
        std::function<Rectangle(const TextField&, std::size_t)> charBoundaries;
    };
    static void setMeasurer(Measurer m);

private:
    void relayout();
    TextMetrics metrics() const;

    std::string _text;
    TextFormat _format;
    TextFieldAutoSize _autoSize = TextFieldAutoSize::None;
    bool _multiline = false;
    bool _wordWrap = false;
    bool _selectable = true;
    bool _background = false;
    std::uint32_t _backgroundColor = 0xffffff;
    double _boxX = 0;
    double _boxWidth = 100;
    double _boxHeight = 100;
};

} // namespace platform
