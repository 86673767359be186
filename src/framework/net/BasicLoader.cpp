/*
 * Carries a load from queued work through decoding to the "complete" event, leaving the decoder
 * and the content to subclasses. `fetch` and `decodeLater` both queue their work through `later`
 * and meet in `finish`, which calls `decode`; success and failure alike end in `onLoadComplete`. A
 * generation number raised by `close` cancels whatever is still queued.
 */
#include "framework/net/BasicLoader.h"

#include "framework/net/AssetLocation.h"
#include "platform/core/Log.h"
#include "platform/host/MainLoop.h"

#include <exception>

namespace framework {

void BasicLoader::close() {
    ++_generation;
    _loading = false;
    // Without content there is nothing to release, so a repeated call, or the `reset` before a
    // first load, asks for no memory reclaim.
    if (!hasContent())
        return;
    // Whatever goes wrong while the content is released must not stop the release of the rest.
    try {
        unloadContent();
    } catch (const std::exception& e) {
        platform::Log::write(std::string("[BasicLoader] while unloading: ") + e.what());
    }
    if (auto* loop = platform::MainLoop::current())
        loop->application().requestMemoryReclaim();
}

void BasicLoader::reset() {
    close();
    _bytesLoaded = 0;
    _bytesTotal = 0;
}

void BasicLoader::later(std::function<void()> work) {
    // Set when the work is queued, not when it runs, so `loading` is true between the two; the
    // work itself must clear it.
    _loading = true;
    const unsigned generation = _generation;
    AssetLocation::later([this, generation, work = std::move(work), alive = aliveToken()] {
        if (*alive && generation == _generation)
            work();
    });
}

void BasicLoader::fetch(const std::string& url) {
    _url = url;
    later([this, url] {
        auto file = AssetLocation::fileOf(url);
        std::string error;
        auto bytes = file ? AssetLocation::read(*file, error) : std::nullopt;
        if (!bytes) {
            fail(ERROR_NOT_FOUND, TEXT_NOT_FOUND);
            return;
        }
        finish(*bytes, *file);
    });
}

void BasicLoader::decodeLater(std::vector<std::uint8_t> bytes, std::filesystem::path file) {
    later([this, bytes = std::move(bytes), file = std::move(file)] { finish(bytes, file); });
}

void BasicLoader::completeEmptyLater() {
    later([this] {
        _loading = false;
        onLoadComplete();
    });
}

void BasicLoader::finish(const std::vector<std::uint8_t>& bytes, const std::filesystem::path& file) {
    // The sizes are stored before decoding and stay after a failed decode. A file of 1 byte gives
    // 1 from `bytesLoaded` but 0 from `bytesTotal`.
    _bytesLoaded = bytes.size();
    _bytesTotal = bytes.size();
    if (!decode(bytes, file)) {
        fail(ERROR_UNKNOWN_TYPE, TEXT_UNKNOWN_TYPE);
        return;
    }
    _loading = false;
    onLoadComplete();
}

void BasicLoader::fail(int errorID, const std::string& text) {
    _loading = false;
    platform::Log::write("\r\r " + std::string(LOAD_FAILED) + " " + _url + " \r " + std::to_string(errorID) +
                         " " + text + " \r\r\r");
    onLoadComplete();
}

void BasicLoader::onLoadComplete() {
    dispatchEvent(platform::Event::COMPLETE);
}

} // namespace framework
