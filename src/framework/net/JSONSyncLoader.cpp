/*
 * Reads, parses and stores a JSON file within one call, so the value is ready when "complete" is
 * dispatched.
 */
#include "framework/net/JSONSyncLoader.h"

#include "framework/net/AssetLocation.h"

#include <stdexcept>

namespace framework {

void JSONSyncLoader::load(const std::string& path, const platform::Value&) {
    _url = path;
    const auto bytes = AssetLocation::readLocal(path);
    _bytes = bytes.size();
    try {
        _json = parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    } catch (const std::exception& e) {
        // The parser's message does not name the file, so the path goes in front.
        throw std::runtime_error(path + ": " + e.what());
    }
    onDataComplete();
}

} // namespace framework
