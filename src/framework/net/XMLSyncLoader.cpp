/*
 * Reads, parses and stores an XML file within one call, so the document is ready when "complete"
 * is dispatched.
 */
#include "framework/net/XMLSyncLoader.h"

#include "framework/net/AssetLocation.h"

#include <stdexcept>

namespace framework {

void XMLSyncLoader::load(const std::string& path, const platform::Value&) {
    _url = path;
    const auto bytes = AssetLocation::readLocal(path);
    _bytes = bytes.size();
    try {
        _xml = parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    } catch (const std::exception& e) {
        // The parser's message gives an offset but no file, so the path goes in front.
        throw std::runtime_error(path + ": " + e.what());
    }
    onDataComplete();
}

} // namespace framework
