/*
 * Reads a file's bytes into a string in a queued call and reports the outcome by events. `load`
 * resets the state first, and `close` raises a generation number that the queued call compares
 * with its own copy, so a call left from an earlier load does nothing.
 */
#include "framework/net/BasicDataLoader.h"

#include "framework/net/AssetLocation.h"
#include "framework/net/IOErrorEvent.h"
#include "platform/core/Log.h"
#include "platform/fs/SafePath.h"

namespace framework {

void BasicDataLoader::load(const std::string& path, const platform::Value& vars) {
    reset();
    _vars = vars;
    _url = AssetLocation::url(path);
    _loading = true;
    const unsigned generation = _generation;
    AssetLocation::later([this, generation, alive = aliveToken()] {
        // The token is tested first: with the loader destroyed, `_generation` could no longer be
        // read.
        if (!*alive || generation != _generation)
            return;
        std::string error = "empty path";
        std::optional<std::vector<std::uint8_t>> bytes;
        if (!_url.empty())
            if (auto file = AssetLocation::fileOf(_url))
                bytes = AssetLocation::read(*file, error);
        _loading = false;
        if (bytes) {
            _bytes = bytes->size();
            _data = std::string(bytes->begin(), bytes->end());
            onDataComplete();
            return;
        }
        IOErrorEvent failure(ERROR_NOT_FOUND, TEXT_NOT_FOUND);
        dispatchEvent(failure);
        // A listener of the error event may have destroyed, closed or reloaded this loader, so
        // both conditions are checked again before members are used.
        if (!*alive || generation != _generation)
            return;
        platform::Log::write("[BasicDataLoader] cannot load " + platform::SafePath::printable(_url) + ": " +
                             error + "; it loads as empty");
        onDataComplete();
    });
}

void BasicDataLoader::close() {
    ++_generation;
    _loading = false;
}

void BasicDataLoader::reset() {
    close();
    _data.reset();
    _bytes = 0;
}

void BasicDataLoader::onDataComplete() {
    dispatchEvent(platform::Event::COMPLETE);
}

} // namespace framework
