#pragma once

#include "platform/display/TextField.h"

#include <memory>
#include <string>

namespace game {

// Keeps a text field's whole text inside the box the art gave it. A text the box holds keeps the
// art's type; a longer one gets smaller type, down to `MIN_SIZE`, and one still too long at that size
// wraps onto at most `MAX_LINES` lines, the box growing about its middle to hold them.
class TextFit {
public:
    // In design pixels: the smallest type a child still reads easily.
    static constexpr double MIN_SIZE = 16;
    static constexpr int MAX_LINES = 2;

    // Remembers the field's type, box and place as the art has them.
    explicit TextFit(std::shared_ptr<platform::TextField> field);

    // Writes the text and fits it; false when even two lines of the smallest type cannot hold it.
    bool setText(const std::string& text);

    // The laid-out text stays inside the field's box, where the text engine draws it: set in by the
    // gutter from the box's top left, it reaches neither the right nor the bottom edge.
    static bool fits(const platform::TextField& field);

    const std::shared_ptr<platform::TextField>& field() const { return _field; }

private:
    void restore();

    std::shared_ptr<platform::TextField> _field;
    platform::TextFormat _format;
    double _boxWidth;
    double _boxHeight;
    double _y;
    bool _wordWrap;
    bool _multiline;
};

} // namespace game
