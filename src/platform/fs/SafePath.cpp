/*
 * Checks relative paths by their text alone, without looking at the disk, and prepares paths for
 * log lines. The check first rejects what is wrong with the string as a whole, then walks the
 * parts between slashes and rebuilds the path from those that name something. The printing helper
 * does not depend on that check, so it can be given a refused path too.
 */
#include "platform/fs/SafePath.h"

#include "platform/core/LogText.h"

#include <algorithm>

namespace platform {

std::optional<std::filesystem::path> SafePath::normalise(std::string_view relative, std::string& reason) {
    if (relative.size() > MAX_LENGTH) {
        reason = "too long";
        return std::nullopt;
    }
    if (relative.find('\0') != std::string_view::npos) {
        reason = "holds a NUL byte";
        return std::nullopt;
    }
    // A backslash is an ordinary character here but a separator elsewhere; data that uses one is
    // not meant for this folder layout.
    if (relative.find('\\') != std::string_view::npos) {
        reason = "holds a backslash";
        return std::nullopt;
    }
    if (!relative.empty() && relative.front() == '/') {
        reason = "is absolute";
        return std::nullopt;
    }
    std::filesystem::path result;
    std::size_t start = 0;
    // The "<=" gives an empty input or a trailing slash one last empty part, which is dropped like
    // the one inside "a//b".
    while (start <= relative.size()) {
        std::size_t end = relative.find('/', start);
        if (end == std::string_view::npos)
            end = relative.size();
        std::string_view part = relative.substr(start, end - start);
        // Refused even where the result would stay inside, as in "a/../b".
        if (part == "..") {
            reason = "climbs out with \"..\"";
            return std::nullopt;
        }
        if (!part.empty() && part != ".")
            result /= std::string(part);
        start = end + 1;
    }
    return result;
}

std::string SafePath::printable(std::string_view path) {
    std::string out;
    // A shortened path never ends in half a character.
    std::size_t shown = LogText::cutLength(path, MAX_LOGGED_LENGTH);
    out.reserve(shown + 3);
    for (std::size_t i = 0; i < shown; ++i) {
        auto c = static_cast<unsigned char>(path[i]);
        out.push_back(c < 0x20 || c == 0x7F ? '?' : static_cast<char>(c));
    }
    if (shown < path.size())
        out += "...";
    return out;
}

} // namespace platform
