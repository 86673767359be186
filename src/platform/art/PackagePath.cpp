#include "platform/art/PackagePath.h"

namespace platform {

std::optional<std::filesystem::path> PackagePath::resolve(const std::filesystem::path& folder,
                                                          std::string_view relative, std::string& reason) {
    if (relative.size() > MAX_LENGTH) {
        reason = "it is too long";
        return std::nullopt;
    }
    if (!relative.empty() && relative.front() == '/') {
        reason = "it is absolute";
        return std::nullopt;
    }
    std::filesystem::path out;
    std::size_t start = 0;
    while (start <= relative.size()) {
        std::size_t slash = relative.find('/', start);
        std::string_view part =
            relative.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        for (unsigned char c : part)
            if (c < 0x20 || c == '\\' || c == 0x7f) {
                reason = "it holds a backslash or a control character";
                return std::nullopt;
            }
        if (part == "..") {
            reason = "it climbs out of the package's folder";
            return std::nullopt;
        }
        if (!part.empty() && part != ".")
            out /= std::string(part);
        if (slash == std::string_view::npos)
            break;
        start = slash + 1;
    }
    if (out.empty()) {
        reason = "it is empty";
        return std::nullopt;
    }
    return folder / out;
}

std::string PackagePath::printable(std::string_view text) {
    std::string out;
    for (unsigned char c : text.substr(0, MAX_PRINTED))
        out += (c < 0x20 || c == 0x7f) ? '?' : char(c);
    if (text.size() > MAX_PRINTED)
        out += "...";
    return out;
}

} // namespace platform
