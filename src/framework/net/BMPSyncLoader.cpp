#include "framework/net/BMPSyncLoader.h"

#include "framework/net/AssetLocation.h"

namespace framework {

void BMPSyncLoader::load(const std::string& path) {
    reset();
    _url = path;
    // An empty file goes to the decoder as it is, and fails there like any other bad picture.
    decodeLater(AssetLocation::readLocal(path), {});
}

} // namespace framework
