#pragma once

#include "framework/net/AssetPackage.h"

namespace framework {

// An asset package whose loaders read local files themselves (application folder, then storage
// folder, then the expansion file on Android). Text, JSON, XML and sounds are in before `load`
// returns; art packages and images complete on a later frame, once decoded.
class AssetPackageSync : public AssetPackage {
public:
    static std::shared_ptr<AssetLoader> generateLoader(const std::string& type);

protected:
    std::shared_ptr<AssetLoader> getNewLoader(const std::string& type) override {
        return generateLoader(type);
    }
};

} // namespace framework
