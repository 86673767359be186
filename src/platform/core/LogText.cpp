#include "platform/core/LogText.h"

namespace platform {

namespace {

constexpr const char* HEX_DIGITS = "0123456789ABCDEF";

// The length of the valid UTF-8 character at the start of `text`, or 0 when its first byte starts
// none. Overlong forms, surrogates and code points past U+10FFFF are invalid.
std::size_t characterLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(0);
    if (first < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3;
        if (first == 0xE0)
            low = 0xA0;
        else if (first == 0xED)
            high = 0x9F;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4;
        if (first == 0xF0)
            low = 0x90;
        else if (first == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    return length;
}

} // namespace

bool LogText::isValid(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = characterLength(text.substr(i));
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

std::string LogText::escaped(std::string_view text) {
    if (isValid(text))
        return std::string(text);
    std::string out;
    out.reserve(text.size() + 16);
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = characterLength(text.substr(i));
        if (n == 0) {
            const auto c = static_cast<unsigned char>(text[i]);
            out += "\\x";
            out += HEX_DIGITS[c >> 4];
            out += HEX_DIGITS[c & 0xF];
            ++i;
            continue;
        }
        out.append(text.substr(i, n));
        i += n;
    }
    return out;
}

std::size_t LogText::cutLength(std::string_view text, std::size_t max) {
    if (text.size() <= max)
        return text.size();
    std::size_t cut = max;
    // Step back over continuation bytes to the start of the character that would be cut.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80 && max - cut < 4)
        --cut;
    return (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80 ? max : cut;
}

} // namespace platform
