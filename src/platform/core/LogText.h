#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Text from outside (file content, names, parser messages quoting it) made fit for a log line: the
// log is read as UTF-8, so a byte that is not part of a valid UTF-8 character is written as "\xNN".
class LogText {
public:
    // The text with every invalid byte escaped; valid text comes back unchanged.
    static std::string escaped(std::string_view text);
    // Whether the text is valid UTF-8 throughout.
    static bool isValid(std::string_view text);
    // The longest length of at most `max` bytes that does not cut a UTF-8 character in two.
    static std::size_t cutLength(std::string_view text, std::size_t max);
};

} // namespace platform
