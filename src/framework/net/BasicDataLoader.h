#pragma once

#include "framework/net/AssetLoader.h"

#include <optional>
#include <string>

namespace framework {

// Fetches a file's text on a later frame. The text stays readable after `close`. A file that cannot
// be fetched dispatches an "ioError" (IOErrorEvent), is logged, and then still completes with no
// text, so a package waiting for it goes on.
class BasicDataLoader : public AssetLoader {
public:
    static constexpr int ERROR_NOT_FOUND = 2032;
    static constexpr const char* TEXT_NOT_FOUND = "Error #2032: Stream Error.";

    void load(const std::string& path) override { load(path, platform::Value()); }
    // `vars` are name and value pairs sent with the request; a local file ignores them.
    virtual void load(const std::string& path, const platform::Value& vars);
    // Stops a fetch under way; what was fetched stays.
    void close() override;
    std::size_t bytesLoaded() const override { return _bytes; }
    std::size_t bytesTotal() const override { return _bytes; }

    const std::string& url() const { return _url; }
    bool loading() const { return _loading; }

protected:
    // `close`, then a fresh fetcher: the text of an earlier load goes.
    virtual void reset();
    // Dispatches "complete".
    virtual void onDataComplete();

    std::string _url;
    platform::Value _vars;
    // The fetched text; none before the first load completes or after a failure.
    std::optional<std::string> _data;
    std::size_t _bytes = 0;

private:
    unsigned _generation = 0;
    bool _loading = false;
};

} // namespace framework
