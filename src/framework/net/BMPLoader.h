#pragma once

#include "framework/net/BasicLoader.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace framework {

// Loads an image (PNG), decoded when it loads rather than when it is first drawn.
class BMPLoader : public BasicLoader {
public:
    static constexpr int MAX_SIDE = 8192;
    static constexpr std::int64_t MAX_PIXELS = 16LL << 20;

    void load(const std::string& path) override;

    // The decoded image; null before it is loaded, after a failure or `close`.
    std::shared_ptr<platform::BitmapData> bmp() const override { return _bitmap; }

    // Decodes PNG bytes; the size in the header is checked before anything is decoded. Null with
    // `error` set when the bytes are no PNG picture or too large.
    static std::shared_ptr<platform::BitmapData> decodePng(std::span<const std::uint8_t> bytes,
                                                           std::string& error);

protected:
    bool decode(const std::vector<std::uint8_t>& bytes, const std::filesystem::path& file) override;
    void unloadContent() override;
    bool hasContent() const override { return _bitmap != nullptr; }

private:
    std::shared_ptr<platform::BitmapData> _bitmap;
};

} // namespace framework
