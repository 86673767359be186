#pragma once

#include "platform/display/BitmapData.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace platform {

// Reads a PNG file into premultiplied ARGB pixels. The picture's size is read from its header and
// checked before anything is decoded, so a hostile file cannot ask for a huge allocation.
class PngFile {
public:
    static constexpr int MAX_SIDE = BitmapData::MAX_SIDE;
    static constexpr std::int64_t MAX_PIXELS = 16LL << 20;

    // The pixels, or null with `error` set.
    static std::shared_ptr<BitmapData> read(const std::filesystem::path& file, std::string& error);
};

} // namespace platform
