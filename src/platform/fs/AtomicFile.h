#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

namespace platform {

// Whole-file replacement that never leaves a half-written file behind: the new content goes to a
// temporary file in the same folder, is flushed to the disk, and is then renamed over the old file,
// so at every moment (a crash or a kill included) the file holds either the old or the new content.
class AtomicFile {
public:
    // The temporary file of `name` is the hidden ".<name>.tmp" beside it; a write that was cut short
    // leaves at most this one file, which the next write of `name` replaces.
    static constexpr const char* TEMPORARY_PREFIX = ".";
    static constexpr const char* TEMPORARY_SUFFIX = ".tmp";
    // A damaged file is kept under "<name>.bad"; later copies under "<name>.2.bad", "<name>.3.bad"...
    static constexpr const char* ASIDE_SUFFIX = ".bad";
    // Beyond this many copies of one file, a further damaged copy is not kept aside.
    static constexpr int MAX_ASIDE_COPIES = 1000;

    // Replaces the file at `path` with `bytes`; on failure (logged) the old file stays as it was,
    // the temporary file is removed, and the result is false.
    static bool write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
    // Renames a damaged file to the first free copy name, never replacing an older copy; the name it
    // now has, or none (logged) on failure.
    static std::optional<std::filesystem::path> renameAside(const std::filesystem::path& path);
    // The temporary file that a write of `path` uses.
    static std::filesystem::path temporaryFor(const std::filesystem::path& path);
    // The name of the `copy`th damaged copy of `path` (the first is "<name>.bad").
    static std::filesystem::path asideFor(const std::filesystem::path& path, int copy = 1);
};

} // namespace platform
