#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace framework {

// Where the loaders look for an asset. The asynchronous family hands a URL to the runtime: the
// relative path, or on Android "file://" and the expansion mount's path of it. The synchronous
// family searches itself: the application folder, then the storage folder, then on Android the
// expansion file. Both refuse a path that could leave its folder.
class AssetLocation {
public:
    static constexpr const char* FILE_SCHEME = "file://";
    // What a synchronous loader throws, followed by the path, when no place holds the file.
    static constexpr const char* FILE_NOT_FOUND = "File Not Found: ";
    // No asset is larger; a bigger file is refused before it is read.
    static constexpr std::uintmax_t MAX_FILE_BYTES = 64u << 20;

    // The URL an asynchronous loader requests for `path`.
    static std::string url(const std::string& path);
    // The file a URL names: the path after "file://", or the relative path inside the application
    // folder. None (logged) when the path is refused or there is no files layer.
    static std::optional<std::filesystem::path> fileOf(const std::string& url);
    // The first place that holds `path` as a file, or none.
    static std::optional<std::filesystem::path> find(const std::string& path);
    // The bytes of the first local place that holds `path`; throws "File Not Found: " and the path
    // when no place holds it, or the reason when it cannot be read.
    static std::vector<std::uint8_t> readLocal(const std::string& path);
    // The whole content of a file, or none with `error` saying why.
    static std::optional<std::vector<std::uint8_t>> read(const std::filesystem::path& file,
                                                         std::string& error);

    static bool onAndroid();

    // Runs `work` on a later frame of the main loop; without a loop there is no later frame, so it
    // runs at once.
    static void later(std::function<void()> work);
};

} // namespace framework
