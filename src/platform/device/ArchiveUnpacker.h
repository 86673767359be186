#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Unpacks a zip archive into a new folder, trusting nothing in it: every entry name must stay
// inside the folder (no "..", no absolute paths, no backslashes or drive names), only plain files
// and folders are made (no links, devices or pipes), a name can be written only once, and the
// declared sizes must fit the limits and the free space.
class ArchiveUnpacker {
public:
    static constexpr std::uint64_t MAX_TOTAL_BYTES = 8ull << 30;
    static constexpr std::int64_t MAX_ENTRIES = 500000;
    static constexpr std::size_t MAX_NAME = 1024;
    static constexpr std::size_t CHUNK = std::size_t{256} * 1024;

    // A plain file the archive holds: its name, size and the archive's CRC-32 of its bytes.
    struct File {
        std::string name;
        std::uint64_t size = 0;
        std::uint32_t crc = 0;
    };

    // Unpacks every entry of `archive` into `folder`, which is made and must not exist yet, and lists
    // the files written in `written` when given. Returns the reason when it fails; the folder may
    // then hold part of the content (the caller removes it).
    static std::optional<std::string> unpack(const std::filesystem::path& archive,
                                             const std::filesystem::path& folder,
                                             std::vector<File>* written = nullptr);
    // Writes the named files of `archive` into `folder` again, each replacing whatever is at its
    // name (through a temporary file, so a file is whole or absent). The reason when one fails.
    static std::optional<std::string> restore(const std::filesystem::path& archive,
                                              const std::filesystem::path& folder,
                                              const std::vector<std::string>& names);

    // Whether an entry name stays inside the folder it is unpacked into. A trailing '/' marks a
    // folder entry.
    static bool isSafeEntryName(std::string_view name);
};

} // namespace platform
