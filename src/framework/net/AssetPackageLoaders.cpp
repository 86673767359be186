// The loader families of the asset packages. Until the loaders are in, every kind loads as empty.
#include "framework/net/AssetPackage.h"

namespace framework {

std::shared_ptr<AssetLoader> AssetPackage::generateLoader(const std::string&) {
    return nullptr;
}

std::shared_ptr<BasicSound> AssetPackage::getAudio(const std::string&) const {
    return nullptr;
}

} // namespace framework
