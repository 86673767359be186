#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace platform {

class ArtPackage;

// Turns the JSON text of an art package into an ArtPackage. Everything is checked before it is used:
// the file's size and nesting, every count, size, number and name, references to unknown symbols,
// cycles between symbols, and the paths of pictures and sounds (relative, inside the package's
// folder). The limits below bound the memory a package can ask for.
class ArtReader {
public:
    static constexpr const char* FORMAT = "quorvale-art";
    static constexpr int FORMAT_VERSION = 1;

    static constexpr std::size_t MAX_FILE_BYTES = 8u << 20;
    static constexpr int MAX_JSON_DEPTH = 64;
    static constexpr std::size_t MAX_SYMBOLS = 20000;
    static constexpr int MAX_FRAMES = 10000; // of one clip
    static constexpr std::size_t MAX_TOTAL_FRAMES = 1000000;
    static constexpr std::size_t MAX_CHILDREN = 2000;     // tracks of one clip
    static constexpr std::size_t MAX_KEYFRAMES = 10000;   // of one track
    static constexpr std::size_t MAX_PLACEMENTS = 500000; // frames × children, over the package
    static constexpr std::size_t MAX_LABELS = 2000;
    static constexpr std::size_t MAX_SOUNDS = 2000;
    static constexpr std::size_t MAX_DRAW_COMMANDS = 100000; // of one symbol
    static constexpr std::size_t MAX_NAME_LENGTH = 256;
    static constexpr std::size_t MAX_TEXT_LENGTH = 65536;
    static constexpr std::size_t MAX_PATH_TEXT = 1u << 20;
    static constexpr int MAX_NESTING = 64;                      // symbols inside symbols
    static constexpr std::size_t MAX_INSTANCE_OBJECTS = 100000; // display objects one instance holds at once
    static constexpr std::size_t MAX_BITMAPS = 1000;
    static constexpr std::int64_t MAX_BITMAP_PIXELS = 64LL << 20;
    static constexpr double MAX_COORDINATE = 1e6;
    static constexpr double MAX_SCALE = 1e4;
    static constexpr double MAX_ANGLE = 1e5;
    static constexpr double MAX_FRAME_RATE = 240;
    static constexpr double MAX_FONT_SIZE = 1000;
    static constexpr int MAX_LOOPS = 1 << 20;

    // The package, or null with `error` saying what is wrong and where.
    static std::shared_ptr<ArtPackage> read(std::span<const std::uint8_t> bytes,
                                            const std::filesystem::path& file, std::string& error);

    // The deepest nesting of arrays and objects in JSON text (strings skipped), stopping early once
    // it passes `limit`.
    static int jsonDepth(std::span<const std::uint8_t> bytes, int limit);
};

} // namespace platform
