/*
 * Checks path text from a package before joining it to the package's folder, and prepares text and
 * paths for log lines. resolve works on the text alone, part by part between slashes, without
 * asking the disk whether the file exists. Both printing methods share one byte filter.
 */
#include "platform/art/PackagePath.h"

#include "platform/core/LogText.h"

namespace platform {

namespace {

constexpr const char* ELLIPSIS = "...";

std::string withoutControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Unsigned, because a signed char would make UTF-8 bytes from 0x80 up negative and turn them
    // into question marks.
    for (unsigned char c : text)
        out += (c < 0x20 || c == 0x7f) ? '?' : char(c);
    return out;
}

} // namespace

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
    // Equality lets a trailing slash yield one last empty part, which is dropped like the others:
    // a//./b.png/ becomes a/b.png.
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
    // Text such as ./ passes the checks above but leaves no parts, and would name the folder
    // itself.
    if (out.empty()) {
        reason = "it is empty";
        return std::nullopt;
    }
    return folder / out;
}

std::string PackagePath::printable(std::string_view text) {
    std::string out = withoutControls(text.substr(0, LogText::cutLength(text, MAX_PRINTED)));
    if (text.size() > MAX_PRINTED)
        out += ELLIPSIS;
    return out;
}

std::string PackagePath::printablePath(const std::filesystem::path& file) {
    const std::string whole = file.string();
    if (whole.size() <= MAX_PRINTED)
        return withoutControls(whole);
    const std::string name = file.filename().string();
    const std::string_view folder = std::string_view(whole).substr(0, whole.size() - name.size());
    // A 20-byte name leaves 120 - 20 - 3 = 97 bytes for the end of the folders. The test keeps the
    // unsigned subtraction from wrapping on names longer than 117 bytes, which get no folder text.
    const std::size_t room = MAX_PRINTED > name.size() + 3 ? MAX_PRINTED - name.size() - 3 : 0;
    std::size_t start = folder.size() > room ? folder.size() - room : 0;
    // The kept end of the folders starts on a whole character.
    while (start < folder.size() && (static_cast<unsigned char>(folder[start]) & 0xC0) == 0x80)
        ++start;
    return ELLIPSIS + withoutControls(folder.substr(start)) + withoutControls(name);
}

} // namespace platform
