#pragma once

#include "framework/net/AssetLoader.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace framework {

// The loader of display content (an art package or an image). The runtime's part, fetching the file
// and decoding it, always completes on a later frame. A file that cannot be fetched or decoded is
// logged and the load still completes, with no content, so a package waiting for it goes on.
class BasicLoader : public AssetLoader {
public:
    static constexpr const char* LOAD_FAILED = "LOAD FAILED :( - ";
    // The runtime's error numbers of a fetch that found nothing and of content it cannot decode.
    static constexpr int ERROR_NOT_FOUND = 2035;
    static constexpr const char* TEXT_NOT_FOUND = "Error #2035: URL Not Found.";
    static constexpr int ERROR_UNKNOWN_TYPE = 2124;
    static constexpr const char* TEXT_UNKNOWN_TYPE = "Error #2124: Loaded file is an unknown type.";

    // Stops a load under way, releases the content and asks the runtime to free its memory at once.
    // May be called more than once.
    void close() override;
    std::size_t bytesLoaded() const override { return _bytesLoaded; }
    // The file's size once known, and only when it exceeds 1 byte.
    std::size_t bytesTotal() const override { return _bytesTotal > 1 ? _bytesTotal : 0; }

    // The URL of the last `load`, as the failure line names it.
    const std::string& url() const { return _url; }
    bool loading() const { return _loading; }

protected:
    // `close`, then a fresh start: whatever was queued for the previous load is dropped.
    virtual void reset();
    // Fetches `url` on a later frame and decodes it.
    void fetch(const std::string& url);
    // Decodes bytes already read on a later frame; `file` anchors what the content refers to.
    void decodeLater(std::vector<std::uint8_t> bytes, std::filesystem::path file);
    // Runs `work` on a later frame, unless the loader is closed, reset or destroyed first.
    void later(std::function<void()> work);
    // Completes with no content on a later frame, logging nothing more.
    void completeEmptyLater();
    // The kind's decoder: makes the content, or gives false (having logged why).
    virtual bool decode(const std::vector<std::uint8_t>& bytes, const std::filesystem::path& file) = 0;
    // Releases the content.
    virtual void unloadContent() = 0;
    virtual bool hasContent() const = 0;
    // Logs the failure line and completes without content.
    void fail(int errorID, const std::string& text);
    // Dispatches "complete".
    virtual void onLoadComplete();

    std::string _url;

private:
    void finish(const std::vector<std::uint8_t>& bytes, const std::filesystem::path& file);

    unsigned _generation = 0;
    bool _loading = false;
    std::size_t _bytesLoaded = 0;
    std::size_t _bytesTotal = 0;
};

} // namespace framework
