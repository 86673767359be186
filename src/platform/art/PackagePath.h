#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Paths that come from package data (pictures, sounds), checked so that they can only name files
// inside the package's folder.
class PackagePath {
public:
    static constexpr std::size_t MAX_LENGTH = 1024;
    static constexpr std::size_t MAX_PRINTED = 120;

    // `relative` resolved inside `folder`, or none with `reason` set when it is empty, too long,
    // absolute, climbs with "..", or holds a backslash or a control character. "." and empty parts
    // are dropped.
    static std::optional<std::filesystem::path> resolve(const std::filesystem::path& folder,
                                                        std::string_view relative, std::string& reason);
    // Text from a package made safe for a log line: control bytes replaced, long text shortened.
    static std::string printable(std::string_view text);
    // A file's path made safe for a log line: the file name is always whole, and when the path is too
    // long the folders before it are shortened from the front ("...app/assets/sd/UI.art").
    static std::string printablePath(const std::filesystem::path& file);
};

} // namespace platform
