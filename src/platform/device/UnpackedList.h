#pragma once

#include "platform/device/ArchiveUnpacker.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The files an unpack wrote, kept with its stamp so that a later start can find what is missing or
// damaged: each file's name, size, the archive's CRC-32 of its bytes, and the modification time it
// had when last found sound. The check is cheap: a file's type and size always, its bytes only when
// its time changed.
class UnpackedList {
public:
    struct Entry {
        std::string name;
        std::uint64_t size = 0;
        std::uint32_t crc = 0;
        std::int64_t time = 0; // nanoseconds since the epoch
    };
    static constexpr const char* COUNT_WORD = "files";

    // The unpacker's list, with the times the files have now in `folder`.
    static UnpackedList of(const std::vector<ArchiveUnpacker::File>& files,
                           const std::filesystem::path& folder);
    // The list as written after the stamp's first line; `parse` reads it back, and gives none for
    // text that is not a whole, well-formed list (an older stamp has none).
    std::string text() const;
    static std::optional<UnpackedList> parse(std::string_view text);

    // The names of the files that are missing or damaged in `folder`. A file whose time changed but
    // whose bytes are sound takes its new time, and `changed` turns true.
    std::vector<std::string> damaged(const std::filesystem::path& folder, bool& changed);
    // Takes the times that the named files have now (once they are written again).
    void retime(const std::filesystem::path& folder, const std::vector<std::string>& names);

    const std::vector<Entry>& entries() const { return _entries; }
    // The CRC-32 of a file's bytes, or none when it cannot be read.
    static std::optional<std::uint32_t> crcOf(const std::filesystem::path& file);

private:
    std::vector<Entry> _entries;
};

} // namespace platform
