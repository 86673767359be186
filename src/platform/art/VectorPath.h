#pragma once

#include "platform/display/Graphics.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The compact path text of art packages: absolute commands "M x y" (move), "L x y" (line),
// "Q cx cy x y" (quadratic curve), "C c1x c1y c2x c2y x y" (cubic curve) and "Z" (back to the last
// move), numbers separated by spaces or commas; a command letter may be followed by several sets
// of numbers, as in "L 0 0 10 0 10 10".
class VectorPath {
public:
    static constexpr std::size_t MAX_COMMANDS = 100000;
    static constexpr double MAX_COORDINATE = 1e6;

    // Appends the path's drawing commands to `graphics`; false with `error` set when the text is not a
    // valid path (nothing is appended then).
    static bool append(std::string_view text, Graphics& graphics, std::string& error);
};

} // namespace platform
