// Feeds arbitrary bytes to the art-package reader, then instantiates whatever it accepts and walks
// every frame of the root clip, so the timelines it builds are exercised too.
#include "platform/art/ArtPackage.h"
#include "platform/core/Log.h"
#include "platform/display/MovieClip.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {
constexpr int MAX_FRAMES_WALKED = 64;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (platform::Log::setEcho(false), true);
    (void)quiet;
    auto package = platform::ArtPackage::fromBytes({data, size}, "/nonexistent-art-fuzz/package.art");
    if (!package)
        return 0;
    if (auto root = package->createRoot()) {
        int frames = std::min(root->totalFrames(), MAX_FRAMES_WALKED);
        for (int f = frames; f >= 1; --f)
            root->gotoAndStop(f);
        for (const auto& label : root->currentLabels())
            root->gotoAndStop(label.frame);
        (void)root->getBounds(nullptr);
    }
    for (const auto& name : package->exports())
        if (auto object = package->create(name))
            (void)object->getBounds(nullptr);
    return 0;
}
