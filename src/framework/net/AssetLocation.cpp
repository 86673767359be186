/*
 * Turns an asset's relative path into a URL for the asynchronous loaders, or into a file and its
 * bytes for the synchronous ones. url changes the path only on Android, when the expansion lookup
 * gives a non-empty result, and fileOf takes such a URL apart again. readLocal chains find and
 * read and turns their empty results into exceptions, while read itself reports through its error
 * argument.
 */
#include "framework/net/AssetLocation.h"

#include "framework/app/App.h"
#include "framework/app/AppOS.h"
#include "framework/app/AppSettings.h"
#include "platform/core/Log.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/SafePath.h"
#include "platform/host/MainLoop.h"

#include <fstream>
#include <stdexcept>
#include <system_error>

namespace framework {

namespace fs = std::filesystem;
using platform::FileSystem;

bool AssetLocation::onAndroid() {
    const auto& os = App::settings().os;
    return os && *os == AppOS::ANDROID;
}

std::string AssetLocation::url(const std::string& path) {
    if (!onAndroid())
        return path;
    // A path that could climb out of its folder is never handed to the resolver; the relative
    // path is then refused where it is opened.
    std::string reason;
    if (!platform::SafePath::normalise(path, reason))
        return path;
    auto redirected = App::getExpansionFilePath(path);
    if (redirected && !redirected->empty())
        return FILE_SCHEME + *redirected;
    return path;
}

std::optional<fs::path> AssetLocation::fileOf(const std::string& url) {
    const std::string scheme = FILE_SCHEME;
    if (url.rfind(scheme, 0) == 0)
        return fs::path(url.substr(scheme.size()));
    auto* files = FileSystem::current();
    if (!files) {
        platform::Log::write("[AssetLocation] no files layer to find " + platform::SafePath::printable(url));
        return std::nullopt;
    }
    return files->resolve(FileSystem::Root::Application, url);
}

std::optional<fs::path> AssetLocation::find(const std::string& path) {
    std::string reason;
    if (!platform::SafePath::normalise(path, reason)) {
        platform::Log::write("[AssetLocation] refused " + platform::SafePath::printable(path) + ": " +
                             reason);
        return std::nullopt;
    }
    // With an error code is_regular_file does not throw, so a place that cannot be examined counts
    // as not holding the file and the search goes on.
    std::error_code ec;
    if (auto* files = FileSystem::current()) {
        for (auto root : {FileSystem::Root::Application, FileSystem::Root::Storage}) {
            if (files->folder(root).empty())
                continue;
            auto file = files->resolve(root, path);
            if (file && fs::is_regular_file(*file, ec))
                return file;
        }
    }
    // Comes last, so a copy in the application or storage folder wins over the one in the
    // expansion file.
    if (onAndroid()) {
        auto file = App::getExpansionFile(path);
        if (file && fs::is_regular_file(*file, ec))
            return file;
    }
    return std::nullopt;
}

std::vector<std::uint8_t> AssetLocation::readLocal(const std::string& path) {
    auto file = find(path);
    if (!file)
        throw std::runtime_error(FILE_NOT_FOUND + path);
    std::string error;
    auto bytes = read(*file, error);
    if (!bytes)
        throw std::runtime_error("Cannot read " + path + ": " + error);
    return std::move(*bytes);
}

std::optional<std::vector<std::uint8_t>> AssetLocation::read(const fs::path& file, std::string& error) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        error = "no such file";
        return std::nullopt;
    }
    const auto size = fs::file_size(file, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    // Tested before the buffer is allocated; a file of exactly MAX_FILE_BYTES still passes.
    if (size > MAX_FILE_BYTES) {
        error = "larger than " + std::to_string(MAX_FILE_BYTES) + " bytes";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // A file that has shrunk since its size was taken fails here instead of giving a partly filled
    // buffer. An empty file gives an empty vector, not none.
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        error = "cannot be read";
        return std::nullopt;
    }
    return bytes;
}

void AssetLocation::later(std::function<void()> work) {
    if (auto* loop = platform::MainLoop::current())
        loop->post(std::move(work));
    else
        work();
}

} // namespace framework
