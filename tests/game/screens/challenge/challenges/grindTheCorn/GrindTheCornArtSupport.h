#pragma once

// The cornmeal game's generated art, loaded straight from its package, for tests of the game's
// companions without the host.

#include "platform/art/ArtPackage.h"
#include "platform/display/MovieClip.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

namespace grind_test {

inline std::shared_ptr<platform::MovieClip> artRoot() {
    static const auto package =
        platform::ArtPackage::load(generatedApp() / "assets/sd/challenges/GrindTheCorn.art");
    EXPECT_TRUE(package);
    return package ? package->createRoot() : std::make_shared<platform::MovieClip>();
}

inline std::shared_ptr<platform::MovieClip> clipIn(const platform::MovieClip& root, std::string_view path) {
    auto clip = root.findAs<platform::MovieClip>(path);
    EXPECT_TRUE(clip) << path;
    return clip;
}

} // namespace grind_test
