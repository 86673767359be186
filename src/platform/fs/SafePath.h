#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A relative path that comes from data (a record key, an asset name, an archive entry), checked so
// that, resolved against a folder, it can only name that folder or something inside it.
class SafePath {
public:
    static constexpr std::size_t MAX_LENGTH = 4096;
    static constexpr std::size_t MAX_LOGGED_LENGTH = 200;

    // The path with "." and empty parts dropped ("a/./b//c/" gives "a/b/c", "" gives ""), or nothing
    // when it is absolute, climbs with "..", holds a NUL or a backslash, or is too long; `reason`
    // then says why.
    static std::optional<std::filesystem::path> normalise(std::string_view relative, std::string& reason);
    // The path made safe to print in a log line: control bytes replaced, long paths shortened.
    static std::string printable(std::string_view path);
};

} // namespace platform
