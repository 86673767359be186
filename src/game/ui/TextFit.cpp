#include "game/ui/TextFit.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
// Laid-out text may overrun its box by rounding alone.
constexpr double TOLERANCE = 0.5;
// The text engine sets the text this far in from the box's top left and cuts it at the box's edges.
constexpr double INSET = platform::TextField::GUTTER;
constexpr double SIZE_STEP = 1;
} // namespace

TextFit::TextFit(std::shared_ptr<platform::TextField> field)
    : _field(field ? std::move(field) : std::make_shared<platform::TextField>()),
      _format(_field->defaultTextFormat()), _boxWidth(_field->boxWidth()), _boxHeight(_field->boxHeight()),
      _y(_field->y()), _wordWrap(_field->wordWrap()), _multiline(_field->multiline()) {}

bool TextFit::fits(const platform::TextField& field) {
    return field.textWidth() + INSET <= field.boxWidth() + TOLERANCE &&
           field.textHeight() + INSET <= field.boxHeight() + TOLERANCE;
}

void TextFit::restore() {
    _field->setWordWrap(_wordWrap);
    _field->setMultiline(_multiline);
    _field->setDefaultTextFormat(_format);
    _field->setBoxSize(_boxWidth, _boxHeight);
    _field->setY(_y);
}

bool TextFit::setText(const std::string& text) {
    restore();
    _field->setText(text);
    if (fits(*_field))
        return true;
    auto format = _format;
    while (format.size - SIZE_STEP >= MIN_SIZE && !fits(*_field)) {
        format.size -= SIZE_STEP;
        _field->setDefaultTextFormat(format);
    }
    if (fits(*_field))
        return true;

    // Two lines of the smallest type; the box grows about its middle.
    format.size = std::min(_format.size, MIN_SIZE);
    _field->setDefaultTextFormat(format);
    const double lineHeight = _field->textHeight();
    _field->setWordWrap(true);
    _field->setMultiline(true);
    _field->setBoxSize(_boxWidth,
                       std::max(_boxHeight, MAX_LINES * lineHeight + 2 * platform::TextField::GUTTER));
    const double grownBy = _field->boxHeight() - _boxHeight;
    _field->setY(_y - std::trunc(grownBy / 2));
    return fits(*_field);
}

} // namespace game
