/*
 * Finds an art package locally and passes its bytes to the decoder. The lookup happens inside
 * `load` in both modes, so a missing file throws at once; `_sync` decides whether the reading
 * happens there too or in a queued call.
 */
#include "framework/net/SWFSyncLoader.h"

#include "framework/net/AssetLocation.h"
#include "platform/art/ArtPackage.h"
#include "platform/core/Log.h"

#include <stdexcept>

namespace framework {

void SWFSyncLoader::load(const std::string& path) {
    // Runs before the lookup, so earlier content is released even when this load then throws.
    reset();
    const std::string fileName = platform::ArtPackage::withExtension(path);
    _url = fileName;
    auto file = AssetLocation::find(fileName);
    if (!file)
        throw std::runtime_error(AssetLocation::FILE_NOT_FOUND + path);
    if (_sync) {
        std::string error;
        auto bytes = AssetLocation::read(*file, error);
        if (!bytes)
            throw std::runtime_error("Cannot read " + path + ": " + error);
        take(std::move(*bytes), *file, path);
        return;
    }
    later([this, file = *file, path] {
        std::string error;
        auto bytes = AssetLocation::read(file, error);
        if (!bytes) {
            // By now `load` has returned and cannot throw to its caller, so a failed read is
            // logged and the load completes without content.
            fail(ERROR_NOT_FOUND, TEXT_NOT_FOUND);
            return;
        }
        take(std::move(*bytes), file, path);
    });
}

void SWFSyncLoader::take(std::vector<std::uint8_t> bytes, const std::filesystem::path& file,
                         const std::string& path) {
    if (bytes.empty()) {
        // Nothing to decode; the load still completes, without content, so no package waits for it.
        platform::Log::write(std::string(EMPTY_FILE) + " " + path);
        completeEmptyLater();
        return;
    }
    decodeLater(std::move(bytes), file);
}

} // namespace framework
