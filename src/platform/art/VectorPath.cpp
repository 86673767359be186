/*
 * Turns path text into drawing calls in two passes: the first reads the whole text into a list of
 * steps, checking letters, numbers and limits, and the second replays that list on the graphics
 * object. No drawing call is made before the text has been read to its end, so a parse error
 * leaves the graphics untouched.
 */
#include "platform/art/VectorPath.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace platform {

namespace {
bool isSeparator(char c) {
    return c == ' ' || c == ',' || c == '\t' || c == '\n' || c == '\r';
}

int operandCount(char command) {
    switch (command) {
    case 'M':
    case 'L':
        return 2;
    case 'Q':
        return 4;
    case 'C':
        return 6;
    case 'Z':
        return 0;
    default:
        // -1 marks an unknown letter, apart from the valid 0 of "Z". Lower-case letters end up
        // here too, so relative commands are refused.
        return -1;
    }
}
} // namespace

bool VectorPath::append(std::string_view text, Graphics& graphics, std::string& error) {
    struct Step {
        char command;
        double v[6];
    };
    std::vector<Step> steps;
    std::size_t i = 0;
    char command = 0;
    auto skip = [&] {
        while (i < text.size() && isSeparator(text[i]))
            ++i;
    };
    skip();
    while (i < text.size()) {
        char c = text[i];
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            command = c;
            if (operandCount(command) < 0) {
                error = std::string("unknown path command '") + c + "'";
                return false;
            }
            ++i;
            skip();
            if (command == 'Z') {
                steps.push_back({'Z', {}});
                // "Z" takes no numbers, so there is nothing to repeat: numbers that follow it
                // without a new letter are an error.
                command = 0;
                continue;
            }
        } else if (command == 0) {
            error = "a path must start with a command letter";
            return false;
        }
        Step step{command, {}};
        for (int k = 0; k < operandCount(command); ++k) {
            skip();
            double value = 0;
            // from_chars skips no leading blanks, hence the skip() before it. It stops at the
            // first character that cannot belong to the number, so "10-5" reads as 10 and then -5.
            auto [end, ec] = std::from_chars(text.data() + i, text.data() + text.size(), value);
            if (ec != std::errc() || end == text.data() + i) {
                error = "a path command lacks a number at offset " + std::to_string(i);
                return false;
            }
            // from_chars also accepts "inf" and "nan", which must not reach the graphics.
            if (!std::isfinite(value) || std::fabs(value) > MAX_COORDINATE) {
                error = "a path coordinate is out of range";
                return false;
            }
            step.v[k] = value;
            i = static_cast<std::size_t>(end - text.data());
        }
        skip();
        steps.push_back(step);
        if (steps.size() > MAX_COMMANDS) {
            error = "a path has too many commands";
            return false;
        }
        // Numbers after an "M" without a new letter are lines, as in SVG.
        if (command == 'M')
            command = 'L';
    }
    double startX = 0, startY = 0;
    for (const auto& s : steps) {
        switch (s.command) {
        case 'M':
            graphics.moveTo(s.v[0], s.v[1]);
            startX = s.v[0];
            startY = s.v[1];
            break;
        case 'L':
            graphics.lineTo(s.v[0], s.v[1]);
            break;
        case 'Q':
            graphics.curveTo(s.v[0], s.v[1], s.v[2], s.v[3]);
            break;
        case 'C':
            graphics.cubicCurveTo(s.v[0], s.v[1], s.v[2], s.v[3], s.v[4], s.v[5]);
            break;
        case 'Z':
            // Only "M" moves the start point: "M 5 5 L 9 5 Z" draws back to 5,5, and without an
            // "M" the line goes to 0,0.
            graphics.lineTo(startX, startY);
            break;
        }
    }
    return true;
}

} // namespace platform
