/*
 * Keeps a text field's box in step with its text and answers measuring and hit queries from that
 * box. Setters that affect layout store their value and then call relayout, which refits the box
 * when auto-size is on. Sizes come from one measurer shared by all fields, or from a per-character
 * estimate when none is set.
 */
#include "platform/display/TextField.h"

#include <algorithm>

namespace platform {

namespace {
TextField::Measurer& measurer() {
    static TextField::Measurer m;
    return m;
}

// A rough estimate for when no text engine is installed (tests of the core alone).
constexpr double ESTIMATE_CHAR_WIDTH = 0.55;
constexpr double ESTIMATE_LINE_HEIGHT = 1.15;

// The longest line sets the width and the line count the height: "ab\nabc" at size 10 gives 3 * 10
// * 0.55 = 16.5 by 2 * 10 * 1.15 = 23.
TextMetrics estimate(const TextField& tf) {
    const auto& f = tf.defaultTextFormat();
    std::size_t lines = 1, longest = 0, current = 0;
    for (char ch : tf.text()) {
        if (ch == '\n' || ch == '\r') {
            ++lines;
            current = 0;
            continue;
        }
        // Count code points, not bytes.
        if ((static_cast<unsigned char>(ch) & 0xc0) != 0x80)
            longest = std::max(longest, ++current);
    }
    if (tf.text().empty())
        return {0, f.size * ESTIMATE_LINE_HEIGHT};
    return {double(longest) * f.size * ESTIMATE_CHAR_WIDTH, double(lines) * f.size * ESTIMATE_LINE_HEIGHT};
}
} // namespace

TextField::TextField() = default;

void TextField::setMeasurer(Measurer m) {
    measurer() = std::move(m);
}

// Nothing is cached, so each call measures the text again.
TextMetrics TextField::metrics() const {
    return measurer().measure ? measurer().measure(*this) : estimate(*this);
}

double TextField::textWidth() const {
    return metrics().textWidth;
}
double TextField::textHeight() const {
    return metrics().textHeight;
}

Rectangle TextField::getCharBoundaries(std::size_t index) const {
    if (index >= _text.size())
        return {};
    if (measurer().charBoundaries)
        return measurer().charBoundaries(*this, index);
    double w = _format.size * ESTIMATE_CHAR_WIDTH;
    return {_boxX + GUTTER + w * double(index), GUTTER, w, _format.size * ESTIMATE_LINE_HEIGHT};
}

void TextField::relayout() {
    if (_autoSize != TextFieldAutoSize::None) {
        TextMetrics m = metrics();
        double newHeight = m.textHeight + 2 * GUTTER;
        // With word wrap the width stays as set and only the height follows the text.
        if (!_wordWrap) {
            double newWidth = m.textWidth + 2 * GUTTER;
            // The shift needs the old width, so it comes before the assignment below. From x 0 and
            // width 100 to width 40, Center moves x to 30 and Right to 60.
            if (_autoSize == TextFieldAutoSize::Center)
                _boxX += (_boxWidth - newWidth) / 2;
            else if (_autoSize == TextFieldAutoSize::Right)
                _boxX += _boxWidth - newWidth;
            _boxWidth = newWidth;
        }
        _boxHeight = newHeight;
    }
    touch();
}

void TextField::setText(std::string text) {
    _text = std::move(text);
    relayout();
}

void TextField::setDefaultTextFormat(const TextFormat& format) {
    _format = format;
    relayout();
}

void TextField::setAutoSize(TextFieldAutoSize a) {
    _autoSize = a;
    relayout();
}

void TextField::setMultiline(bool v) {
    _multiline = v;
    relayout();
}

void TextField::setWordWrap(bool v) {
    _wordWrap = v;
    relayout();
}

// Negative sizes become 0. With auto-size on, relayout then replaces the height, and the width too
// unless word wrap is on.
void TextField::setBoxSize(double w, double h) {
    _boxWidth = std::max(0.0, w);
    _boxHeight = std::max(0.0, h);
    relayout();
}

void TextField::addContentBounds(const Matrix& m, BoundsAccumulator& acc, bool) const {
    Rectangle r = m.transformRect({_boxX, 0, _boxWidth, _boxHeight});
    acc.add(r.x, r.y);
    acc.add(r.right(), r.bottom());
}

bool TextField::contentContains(const Point& local, bool) const {
    return Rectangle{_boxX, 0, _boxWidth, _boxHeight}.containsPoint(local);
}

} // namespace platform
