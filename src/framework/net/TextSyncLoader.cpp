/*
 * Reads a text file and stores it in `_text` before dispatching "complete", with no queued step in
 * between.
 */
#include "framework/net/TextSyncLoader.h"

#include "framework/net/AssetLocation.h"

namespace framework {

void TextSyncLoader::load(const std::string& path, const platform::Value&) {
    _url = path;
    const auto bytes = AssetLocation::readLocal(path);
    _bytes = bytes.size();
    _text = std::string(bytes.begin(), bytes.end());
    onDataComplete();
}

} // namespace framework
