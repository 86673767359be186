/*
 * Keeps a stamp of unpacked archive files, with size, CRC-32 and modification time for each, to
 * find those that later went missing or changed. A list is built by of, written by text and read
 * back by parse, which refuses any departure from the format. Then damaged compares it with the
 * disk and reads a file's bytes only if the size fits but the time differs. Both damaged and
 * retime alter times in memory, so text must be stored again for these to last.
 */
#include "platform/device/UnpackedList.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t READ_CHUNK = std::size_t{64} * 1024;

// The zip format's CRC-32 (reflected, polynomial 0xEDB88320).
const std::array<std::uint32_t, 256>& crcTable() {
    // Built once, on first use; each entry is the effect of one byte value after eight single-bit
    // steps.
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    return table;
}

struct FileState {
    bool regular = false;
    std::uint64_t size = 0;
    std::int64_t time = 0;
};

// What is at the path itself (a link is not followed, so it is never a sound file).
std::optional<FileState> stateOf(const fs::path& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0)
        return std::nullopt;
    // Seconds and nanoseconds are joined in one number: 2 s and 5 ns give 2000000005.
    return FileState{S_ISREG(st.st_mode), static_cast<std::uint64_t>(st.st_size),
                     static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

// Takes a number and the one space that must follow it: "12 ab" gives 12 and leaves "ab", while
// "12" alone fails. Overflow fails too, and a failure leaves text as it was.
template <class T> bool readNumber(std::string_view& text, T& out, int base = 10) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out, base);
    if (ec != std::errc() || end == text.data() || end == text.data() + text.size() || *end != ' ')
        return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()) + 1);
    return true;
}

} // namespace

std::optional<std::uint32_t> UnpackedList::crcOf(const fs::path& file) {
    // O_NOFOLLOW agrees with the lstat in stateOf: a link in the file's place is not read through.
    int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    const auto& table = crcTable();
    std::vector<unsigned char> buffer(READ_CHUNK);
    std::uint32_t crc = 0xFFFFFFFFu;
    for (;;) {
        ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ::close(fd);
            if (n < 0)
                return std::nullopt;
            // The final inversion undoes the starting value when nothing was read, so an empty
            // file has CRC 0.
            return crc ^ 0xFFFFFFFFu;
        }
        for (ssize_t i = 0; i < n; ++i)
            crc = table[(crc ^ buffer[static_cast<std::size_t>(i)]) & 0xFF] ^ (crc >> 8);
    }
}

// Size and CRC come from the archive's records, not from the disk. A file that is not there gets
// time 0, so if it appears later its bytes are checked.
UnpackedList UnpackedList::of(const std::vector<ArchiveUnpacker::File>& files, const fs::path& folder) {
    UnpackedList list;
    list._entries.reserve(files.size());
    for (const auto& f : files) {
        auto state = stateOf(folder / f.name);
        list._entries.push_back({f.name, f.size, f.crc, state ? state->time : 0});
    }
    return list;
}

std::string UnpackedList::text() const {
    std::string out = std::string(COUNT_WORD) + " " + std::to_string(_entries.size()) + "\n";
    char crc[9];
    for (const auto& e : _entries) {
        std::snprintf(crc, sizeof crc, "%08x", e.crc);
        // The name stands last because it may hold spaces; parse takes whatever follows the third
        // number as the name.
        out += std::to_string(e.size) + " " + crc + " " + std::to_string(e.time) + " " + e.name + "\n";
    }
    return out;
}

std::optional<UnpackedList> UnpackedList::parse(std::string_view text) {
    const std::string countPrefix = std::string(COUNT_WORD) + " ";
    if (!text.starts_with(countPrefix))
        return std::nullopt;
    text.remove_prefix(countPrefix.size());
    auto lineEnd = text.find('\n');
    if (lineEnd == std::string_view::npos)
        return std::nullopt;
    std::size_t count = 0;
    auto countText = text.substr(0, lineEnd);
    auto [end, ec] = std::from_chars(countText.data(), countText.data() + countText.size(), count);
    // The limit is checked before reserve, so a false count cannot ask for a huge allocation.
    if (ec != std::errc() || end != countText.data() + countText.size() ||
        count > static_cast<std::size_t>(ArchiveUnpacker::MAX_ENTRIES))
        return std::nullopt;
    text.remove_prefix(lineEnd + 1);
    UnpackedList list;
    list._entries.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        lineEnd = text.find('\n');
        if (lineEnd == std::string_view::npos)
            return std::nullopt;
        auto line = text.substr(0, lineEnd);
        text.remove_prefix(lineEnd + 1);
        Entry e;
        if (!readNumber(line, e.size) || !readNumber(line, e.crc, 16) || !readNumber(line, e.time))
            return std::nullopt;
        // The stamp lies in writable storage: a name that could leave the folder is refused.
        if (!ArchiveUnpacker::isSafeEntryName(line) || line.back() == '/')
            return std::nullopt;
        e.name = std::string(line);
        list._entries.push_back(std::move(e));
    }
    // Text left after the counted lines refuses the whole list, just as too few lines do.
    if (!text.empty())
        return std::nullopt;
    return list;
}

// Sets changed to true but never to false, so the caller must initialise it.
std::vector<std::string> UnpackedList::damaged(const fs::path& folder, bool& changed) {
    std::vector<std::string> out;
    for (auto& e : _entries) {
        const fs::path path = folder / e.name;
        auto state = stateOf(path);
        if (!state || !state->regular || state->size != e.size) {
            out.push_back(e.name);
            continue;
        }
        if (state->time == e.time)
            continue;
        auto crc = crcOf(path);
        if (!crc || *crc != e.crc) {
            out.push_back(e.name);
            continue;
        }
        // The bytes are intact and only the time moved; taking the new time spares the next check
        // the read.
        e.time = state->time;
        changed = true;
    }
    return out;
}

// Size and CRC stay as they were, so damaged still measures the named files against the archive's
// values. A file that is missing keeps its old time.
void UnpackedList::retime(const fs::path& folder, const std::vector<std::string>& names) {
    for (auto& e : _entries)
        if (std::find(names.begin(), names.end(), e.name) != names.end())
            if (auto state = stateOf(folder / e.name))
                e.time = state->time;
}

} // namespace platform
