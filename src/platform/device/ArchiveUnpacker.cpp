/*
 * Unpacks a zip archive into a new folder, and can put back named files from an archive later.
 * Both ways check an entry's name and stated file type, copy its data through extractFile against
 * the declared size, and finish with flushFolder. unpack goes through the whole entry list before
 * it creates the folder, while restore checks and replaces one file after another. Failures come
 * back as text; an empty optional means success. Small owner types release the libzip handles and
 * descriptors on the many early returns.
 */
#include "platform/device/ArchiveUnpacker.h"

#include "platform/fs/SafePath.h"

#include <zip.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <vector>

namespace platform {

namespace {

// Discarding frees the archive without trying to write anything back, which suits archives opened
// read-only.
struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
using ZipPtr = std::unique_ptr<zip_t, ZipCloser>;

// An entry's read handle belongs to its archive, so it has to go first; extractFile keeps it in a
// local for that reason.
struct ZipFileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};
using ZipFilePtr = std::unique_ptr<zip_file_t, ZipFileCloser>;

// Sole owner of a descriptor; a copy would close the same number twice. A negative value stands
// for a failed open and is left alone by the destructor.
class Fd {
public:
    explicit Fd(int fd) : _fd(fd) {}
    ~Fd() {
        if (_fd >= 0)
            ::close(_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return _fd; }
    // Closes now, so that a failure to close (a full disk) is seen.
    bool close() {
        int fd = _fd;
        // Cleared first so that the destructor does not close the number again, when it may
        // already belong to another file.
        _fd = -1;
        return ::close(fd) == 0;
    }

private:
    int _fd;
};

// A failed zip_open leaves just a code and no archive to ask for the message. The text is copied
// before the error is released, since libzip owns the original.
std::string openError(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        // A write may take fewer bytes than asked: if 4 of 10 are taken, the next round starts 4
        // bytes further with 6 left.
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            // Interrupted by a signal before anything was written, so the same bytes are tried
            // again.
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Unix file type from an entry's external attributes (0 when the archive does not say).
unsigned unixFileType(zip_t* zip, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(zip, index, 0, &system, &attributes) != 0 ||
        system != ZIP_OPSYS_UNIX)
        return 0;
    // Unix archivers keep the file mode in the upper 16 bits: 0xA1FF0000 gives 0xA1FF, and masking
    // leaves 0xA000, a symbolic link.
    return (attributes >> 16) & S_IFMT;
}

// Returns the reason for a failure, or nothing on success. `buffer` is lent by the caller so that
// one allocation serves many files. A failure midway leaves the partial target behind, and
// clearing it is up to the caller.
std::optional<std::string> extractFile(zip_t* zip, zip_uint64_t index, zip_uint64_t size,
                                       const std::filesystem::path& target, std::vector<char>& buffer) {
    ZipFilePtr in(zip_fopen_index(zip, index, 0));
    if (!in)
        return std::string("cannot read it: ") + zip_strerror(zip);
    // O_EXCL: an archive cannot write one name twice or write through anything already there.
    Fd out(::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (out.get() < 0)
        return std::string("cannot create it (a name given twice?)");
    zip_uint64_t total = 0;
    for (;;) {
        zip_int64_t n = zip_fread(in.get(), buffer.data(), buffer.size());
        if (n < 0)
            return std::string("damaged data: ") + zip_file_strerror(in.get());
        if (n == 0)
            break;
        total += static_cast<zip_uint64_t>(n);
        // Tested before the write, so no more than the declared size reaches the disk; unpack's
        // limit and free-space check count on those sizes.
        if (total > size)
            return std::string("more data than its declared size");
        if (!writeAll(out.get(), buffer.data(), static_cast<std::size_t>(n)))
            return std::string("cannot write it");
    }
    if (total != size)
        return std::string("less data than its declared size");
    // Flushed with the rest of the folder once every entry is out: one flush for the whole
    // content instead of a wait on the disk for each file.
    if (!out.close())
        return std::string("cannot write it");
    return std::nullopt;
}

// Makes everything written under `folder` durable: one flush of its filesystem, or each file and
// folder in turn where that is not available.
bool flushFolder(const std::filesystem::path& folder) {
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0)
        return false;
    // Covers the whole filesystem that holds the folder, so files already closed are included.
    if (::syncfs(dir.get()) == 0)
        return true;
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        Fd fd(::open(it->path().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        if (fd.get() < 0 || ::fsync(fd.get()) != 0)
            return false;
    }
    // The iteration yields what lies below the folder but not the folder itself, which is flushed
    // here through `dir`.
    return !ec && ::fsync(dir.get()) == 0;
}

// An entry name as a log line may show it: the archive's names are not trusted either.
std::string quotedName(std::string_view name) {
    return "'" + SafePath::printable(name) + "'";
}

} // namespace

// Accepts relative names made of ordinary parts: "a/b.txt" and "a/b/" pass, while "/a", "a//b",
// "a/../b" and "a:b" do not.
bool ArchiveUnpacker::isSafeEntryName(std::string_view name) {
    if (name.empty() || name.size() > MAX_NAME || name.front() == '/')
        return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f || c == '\\' || c == ':')
            return false;
    // One closing slash marks a folder and is allowed. "a//" still fails: it becomes "a/", and
    // after the part "a" nothing is left.
    if (name.back() == '/')
        name.remove_suffix(1);
    if (name.empty())
        return false;
    while (!name.empty()) {
        auto slash = name.find('/');
        auto part = name.substr(0, slash);
        if (part.empty() || part == "." || part == "..")
            return false;
        if (slash == std::string_view::npos)
            break;
        name.remove_prefix(slash + 1);
        if (name.empty())
            return false;
    }
    return true;
}

// `written`, when given, gains each file as it is completed, so after a failure it lists those
// already extracted. The folder and its partial content are not removed here on failure.
std::optional<std::string> ArchiveUnpacker::unpack(const std::filesystem::path& archive,
                                                   const std::filesystem::path& folder,
                                                   std::vector<File>* written) {
    int code = 0;
    // ZIP_CHECKCONS makes libzip apply stricter consistency checks while opening; restore opens
    // without it.
    ZipPtr zip(zip_open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (!zip)
        return "not a readable zip archive (" + openError(code) + ")";
    zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    if (count < 0 || count > MAX_ENTRIES)
        return std::string("too many entries");

    // Check every entry before anything is written.
    struct Entry {
        zip_uint64_t index;
        std::string name;
        zip_uint64_t size;
        std::uint32_t crc;
        bool isFolder;
    };
    std::vector<Entry> entries;
    std::uint64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(zip.get(), index, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
            !(st.valid & ZIP_STAT_SIZE))
            return "entry " + std::to_string(i) + " cannot be read";
        std::string name = st.name;
        if (!isSafeEntryName(name))
            return "entry " + quotedName(name) + " would leave the unpack folder";
        unsigned type = unixFileType(zip.get(), index);
        bool isFolder = name.back() == '/';
        // Type 0 means the archive states none, and then the closing slash alone decides between
        // file and folder.
        if (type != 0 && type != (isFolder ? S_IFDIR : S_IFREG))
            return "entry " + quotedName(name) + " is not a plain file or folder";
        if (isFolder && st.size != 0)
            return "entry " + quotedName(name) + " is a folder with data";
        // `total` never exceeds the limit, so the subtraction cannot wrap, whereas adding a huge
        // declared size could. With a limit of 100 and 70 counted, 30 more passes and 31 fails.
        if (st.size > MAX_TOTAL_BYTES - total)
            return std::string("the content is larger than the unpack limit");
        total += st.size;
        const std::uint32_t crc = (st.valid & ZIP_STAT_CRC) ? st.crc : 0;
        entries.push_back({index, std::move(name), st.size, crc, isFolder});
    }

    std::error_code ec;
    std::filesystem::create_directories(folder.parent_path(), ec);
    // create_directory returns false without an error for a folder that is already there, so
    // unpacking always starts in a new one. A failure to make the parent shows up here as well.
    if (!std::filesystem::create_directory(folder, ec) || ec)
        return "cannot make the folder " + folder.string();
    auto space = std::filesystem::space(folder, ec);
    // When the free space cannot be read the work goes on, and a full disk then shows as a failed
    // write.
    if (!ec && space.available < total)
        return "not enough free space (" + std::to_string(total) + " bytes needed)";

    std::vector<char> buffer(CHUNK);
    for (const auto& e : entries) {
        auto target = folder / e.name;
        auto parent = e.isFolder ? target : target.parent_path();
        std::filesystem::create_directories(parent, ec);
        // symlink_status looks at the name itself, so a link that leads to a folder is refused,
        // which create_directories alone would accept.
        if (ec || !std::filesystem::is_directory(std::filesystem::symlink_status(parent)))
            return "entry " + quotedName(e.name) + ": cannot make its folder";
        if (e.isFolder)
            continue;
        if (auto error = extractFile(zip.get(), e.index, e.size, target, buffer))
            return "entry " + quotedName(e.name) + ": " + *error;
        if (written)
            written->push_back({e.name, e.size, e.crc});
    }
    if (!flushFolder(folder))
        return "cannot write the unpacked content to the disk";
    return std::nullopt;
}

// Works in the existing folder and is not all-or-nothing: files replaced before a failing name
// stay replaced, and that failure returns without the final flush.
std::optional<std::string> ArchiveUnpacker::restore(const std::filesystem::path& archive,
                                                    const std::filesystem::path& folder,
                                                    const std::vector<std::string>& names) {
    int code = 0;
    ZipPtr zip(zip_open(archive.c_str(), ZIP_RDONLY, &code));
    if (!zip)
        return "not a readable zip archive (" + openError(code) + ")";
    std::vector<char> buffer(CHUNK);
    for (const auto& name : names) {
        // The empty name is rejected by the first test, so back() has a character to read. Folder
        // entries are refused because this replaces files only.
        if (!isSafeEntryName(name) || name.back() == '/')
            return "entry " + quotedName(name) + " would leave the unpack folder";
        zip_int64_t found = zip_name_locate(zip.get(), name.c_str(), 0);
        zip_stat_t st;
        zip_stat_init(&st);
        // An absent name is located as a negative number, which must be caught before the cast to
        // an unsigned index.
        if (found < 0 || zip_stat_index(zip.get(), static_cast<zip_uint64_t>(found), 0, &st) != 0 ||
            !(st.valid & ZIP_STAT_SIZE))
            return "entry " + quotedName(name) + " is not in the archive";
        const auto index = static_cast<zip_uint64_t>(found);
        unsigned type = unixFileType(zip.get(), index);
        if (type != 0 && type != S_IFREG)
            return "entry " + quotedName(name) + " is not a plain file";
        const auto target = folder / name;
        std::error_code ec;
        std::filesystem::create_directories(target.parent_path(), ec);
        if (ec || !std::filesystem::is_directory(std::filesystem::symlink_status(target.parent_path())))
            return "entry " + quotedName(name) + ": cannot make its folder";
        // "a/b.png" is first written as "a/.b.png.restoring". Being in the same folder keeps the
        // rename within one filesystem, and a leftover of that name is removed because extractFile
        // refuses an existing target.
        const auto temporary = target.parent_path() / ("." + target.filename().string() + ".restoring");
        ::unlink(temporary.c_str());
        auto error = extractFile(zip.get(), index, st.size, temporary, buffer);
        if (!error) {
            // Whatever took the name (a folder included) goes; a link goes itself, never its target.
            if (std::filesystem::is_directory(std::filesystem::symlink_status(target)))
                std::filesystem::remove_all(target, ec);
            // Replaces an existing file in one step, so the name never shows half-written data. A
            // file cannot be renamed over a folder, hence the removal above; if that removal
            // failed, the rename fails and reports it.
            if (::rename(temporary.c_str(), target.c_str()) != 0)
                error = std::string("cannot put it in place");
        }
        if (error) {
            ::unlink(temporary.c_str());
            return "entry " + quotedName(name) + ": " + *error;
        }
    }
    if (!flushFolder(folder))
        return "cannot write the unpacked content to the disk";
    return std::nullopt;
}

} // namespace platform
