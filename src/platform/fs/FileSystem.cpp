/*
 * Gives access to files by a root folder and a name relative to it. The operations on named files
 * pass through resolveFor, which checks the name against the kind of access wanted and yields a
 * full path; only then do helpers such as readInto, writeFile and removeAny touch the disk. The
 * asynchronous forms resolve at once but leave the disk work to a task handed to the run loop, so
 * a refusal and a result reach the callback by the same way. Live instances share one list whose
 * last entry is the current one, and no lock guards it.
 */
#include "platform/fs/FileSystem.h"

#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/fs/AtomicFile.h"
#include "platform/fs/SafePath.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

namespace {

// The file systems alive, oldest first: the newest is the one in use, whatever order they end in.
std::vector<FileSystem*>& liveFileSystems() {
    // Built on first use, so a FileSystem constructed during static initialisation finds it ready,
    // and the list outlives such an object because its own construction finished earlier.
    static std::vector<FileSystem*> live;
    return live;
}

const char* nameOf(FileSystem::Root root) {
    switch (root) {
    case FileSystem::Root::Application:
        return "application";
    case FileSystem::Root::Storage:
        return "storage";
    case FileSystem::Root::Expansion:
        return "expansion";
    }
    // Reached only for a value outside the named roots; the switch has no default, which lets a
    // compiler warn when a new root is not handled.
    return "?";
}

std::string describe(const fs::path& path) {
    return "'" + SafePath::printable(path.string()) + "'";
}

// Every failure below is logged once, with the same text that an asynchronous caller receives.
bool failWith(std::string* error, const std::string& text) {
    Log::write("[FileSystem] " + text);
    // Callers that report only success or failure pass null, and then the log line is the sole
    // record of the reason.
    if (error)
        *error = text;
    // The constant false lets a bool function log, fill the text and fail in a single return
    // statement.
    return false;
}

// Replaces the content of `out` with the whole file. After a read error midway, `out` still holds
// the bytes read so far, so the result must be tested before the bytes are used.
bool readInto(const fs::path& path, std::vector<std::uint8_t>& out, std::string* error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return failWith(error, "cannot read " + describe(path) + ": " + std::strerror(errno));
    struct stat info {};
    // The open descriptor is examined rather than the path, so what is tested is what gets read
    // even if the name changes hands in between. A folder can be opened read-only and is turned
    // away here.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return failWith(error, "cannot read " + describe(path) + ": not a file");
    }
    out.clear();
    // The size is only a hint for the allocation. The loop runs until read returns 0, so a file
    // that grows meanwhile, or one in /proc that reports size 0, is still read to its end.
    out.reserve(static_cast<std::size_t>(info.st_size));
    std::uint8_t buffer[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // Saved before close, which may overwrite errno and so spoil the message.
            int e = errno;
            ::close(fd);
            return failWith(error, "cannot read " + describe(path) + ": " + std::strerror(e));
        }
        if (n == 0)
            break;
        out.insert(out.end(), buffer, buffer + n);
    }
    ::close(fd);
    return true;
}

// Writes in place: O_TRUNC empties the old file before the first byte goes out, so a failure later
// on leaves a shortened file, unlike the atomic mode. O_NOFOLLOW makes the open fail when the last
// part of the path is a symbolic link.
bool writeDirect(const fs::path& path, std::span<const std::uint8_t> bytes, std::string* error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0)
        return failWith(error, "cannot write " + describe(path) + ": " + std::strerror(errno));
    std::size_t done = 0;
    while (done < bytes.size()) {
        // One call may take fewer bytes than offered: if 6 of 10 are taken, the next round starts
        // at offset 6 with 4 left. An empty span skips the loop and leaves an empty file.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            int e = errno;
            ::close(fd);
            return failWith(error, "cannot write " + describe(path) + ": " + std::strerror(e));
        }
        done += static_cast<std::size_t>(n);
    }
    // Some file systems report a delayed write error only on close, so a failure here counts as a
    // failed write.
    if (::close(fd) != 0)
        return failWith(error, "cannot write " + describe(path) + ": " + std::strerror(errno));
    return true;
}

bool writeFile(const fs::path& path, std::span<const std::uint8_t> bytes, FileSystem::WriteMode mode,
               std::string* error) {
    std::error_code ec;
    // Missing parent folders are made in both modes; folders that already exist are no error.
    fs::create_directories(path.parent_path(), ec);
    if (ec)
        return failWith(error,
                        "cannot make the folder " + describe(path.parent_path()) + ": " + ec.message());
    if (mode == FileSystem::WriteMode::Direct)
        return writeDirect(path, bytes, error);
    // AtomicFile logs the detailed cause itself, so only the caller's text is filled here;
    // failWith would log the same failure twice.
    if (!AtomicFile::write(path, bytes)) {
        if (error)
            *error = "cannot write " + describe(path);
        return false;
    }
    return true;
}

// Deletes whatever is at `path` (a folder with everything in it); false when nothing was there.
bool removeAny(const fs::path& path, std::string* error) {
    std::error_code ec;
    // Looks at the entry itself without following a link, so a link whose target is gone still
    // counts as present and can be deleted.
    auto status = fs::symlink_status(path, ec);
    if (!fs::exists(status)) {
        if (error)
            *error = "nothing to delete at " + describe(path);
        return false;
    }
    // remove_all deletes a symbolic link itself, never what it points to.
    if (fs::is_directory(status))
        fs::remove_all(path, ec);
    else
        fs::remove(path, ec);
    if (ec)
        return failWith(error, "cannot delete " + describe(path) + ": " + ec.message());
    return true;
}

} // namespace

// The first absolute path wins: "/data" gives "/data/" plus STORAGE_NAME, while null with home
// "/home/u" gives "/home/u/.local/share/" plus STORAGE_NAME. With neither usable the result is
// empty, which tells the caller to look further.
fs::path FileSystem::storageFolderFor(const char* xdgDataHome, const char* home) {
    // A relative XDG_DATA_HOME is invalid and ignored.
    if (xdgDataHome && xdgDataHome[0] == '/')
        return fs::path(xdgDataHome) / STORAGE_NAME;
    if (home && home[0] == '/')
        return fs::path(home) / ".local" / "share" / STORAGE_NAME;
    return {};
}

fs::path FileSystem::defaultStorageFolder() {
    fs::path folder = storageFolderFor(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (!folder.empty())
        return folder;
    // The strings that `entry` points to live in `buffer`, so it must last until pw_dir has been
    // turned into a path.
    struct passwd entry {};
    struct passwd* found = nullptr;
    char buffer[4096];
    // getpwuid_r also returns 0 when the user has no entry, leaving `found` null, so both are
    // tested. Going through storageFolderFor keeps the rule that a home folder must be absolute.
    if (::getpwuid_r(::getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found)
        folder = storageFolderFor(nullptr, found->pw_dir);
    if (!folder.empty())
        return folder;
    // Last resort, a hidden folder in the working directory; the error code is there to keep
    // current_path from throwing.
    std::error_code ec;
    return fs::current_path(ec) / ("." + std::string(STORAGE_NAME));
}

fs::path FileSystem::defaultApplicationFolder() {
    std::error_code ec;
    // On Linux this link names the running executable, so the folder does not depend on where the
    // program was started from.
    fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (!ec)
        return program.parent_path();
    return fs::current_path(ec);
}

// The optional carries the reason for a failure, so an empty result means that the folder is
// usable.
std::optional<std::string> FileSystem::prepareStorageFolder(const fs::path& folder) {
    // Permissions alone prove nothing (a process may run as root), so a real file is written.
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec)
        return "cannot make it: " + ec.message();
    if (!fs::is_directory(folder, ec))
        return std::string("it is not a folder");
    // The process id keeps two processes that test the same folder at once from removing each
    // other's probe.
    const fs::path probe = folder / (".write-probe-" + std::to_string(::getpid()));
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return std::string("cannot write in it: ") + std::strerror(errno);
    const char byte = 0;
    const bool written = ::write(fd, &byte, 1) == 1;
    // Taken right after the write, since the close and unlink below can change errno. Both of
    // those run before any result is judged, so a failed write does not leave the probe behind.
    const int error = errno;
    const bool closed = ::close(fd) == 0;
    const bool removed = ::unlink(probe.c_str()) == 0;
    if (!written || !closed)
        return std::string("cannot write in it: ") + std::strerror(written ? EIO : error);
    if (!removed)
        return std::string("cannot remove a file from it: ") + std::strerror(errno);
    return std::nullopt;
}

FileSystem::FileSystem() : FileSystem(defaultApplicationFolder(), defaultStorageFolder()) {}

FileSystem::FileSystem(const fs::path& application, const fs::path& storage) {
    setFolder(Root::Application, application);
    setFolder(Root::Storage, storage);
    // Done last, so an instance whose folders could not be set because of an exception is never
    // listed.
    liveFileSystems().push_back(this);
}

FileSystem::~FileSystem() {
    auto& live = liveFileSystems();
    // Removes this instance wherever it stands: with A then B alive, ending A leaves B current,
    // and ending B makes A current again.
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

FileSystem* FileSystem::current() {
    auto& live = liveFileSystems();
    return live.empty() ? nullptr : live.back();
}

void FileSystem::setFolder(Root root, const fs::path& folder) {
    std::error_code ec;
    // Made absolute now so that a later change of working directory does not move the root. With
    // "/srv" as working directory, "data/" becomes "/srv/data/" and then "/srv/data". An empty
    // folder stays empty, which resolveFor treats as not set.
    fs::path absolute = folder.empty() ? fs::path() : fs::absolute(folder, ec).lexically_normal();
    // lexically_normal keeps a trailing separator as an empty last part; drop it.
    if (!absolute.empty() && !absolute.has_filename() && absolute != absolute.root_path())
        absolute = absolute.parent_path();
    // The numeric value of the root is the array index. If no absolute form could be found, the
    // folder is kept as it was given.
    _folders[static_cast<int>(root)] = ec ? folder : absolute;
}

const fs::path& FileSystem::folder(Root root) const {
    return _folders[static_cast<int>(root)];
}

// Turns a root and a relative name into a full path, or logs and reports why not. Read has the
// fewest conditions; Modify adds the read-only and link checks; ModifyEntry also demands a name
// below the root.
std::optional<fs::path> FileSystem::resolveFor(Root root, std::string_view relative, Access access,
                                               std::string* error) const {
    auto refuse = [&](const std::string& reason) -> std::optional<fs::path> {
        failWith(error, "refused '" + SafePath::printable(relative) + "' in the " + nameOf(root) +
                            " folder: " + reason);
        return std::nullopt;
    };
    const fs::path& base = folder(root);
    if (base.empty())
        return refuse(std::string("the ") + nameOf(root) + " folder is not set");
    if (access != Access::Read && root == Root::Application)
        return refuse("the application folder is read-only");
    std::string reason;
    auto inside = SafePath::normalise(relative, reason);
    if (!inside)
        return refuse(reason);
    // No parts left means that the name stands for the root itself, which must not be overwritten,
    // renamed or deleted as if it were an entry in it.
    if (access == Access::ModifyEntry && inside->empty())
        return refuse("names the folder itself");
    // Built up part by part so that each level can be tested: for "a/b" below "/s", first "/s/a"
    // and then "/s/a/b". A part that does not exist yet passes, which allows new files. The base
    // is not tested, so a root folder may itself be a link.
    fs::path full = base;
    for (const auto& part : *inside) {
        full /= part;
        // A link inside the folder could lead a write or a deletion out of it.
        if (access != Access::Read) {
            std::error_code ec;
            auto status = fs::symlink_status(full, ec);
            if (fs::is_symlink(status))
                return refuse("passes through a symbolic link");
        }
    }
    return full;
}

std::optional<fs::path> FileSystem::resolve(Root root, std::string_view relative) const {
    return resolveFor(root, relative, Access::Read);
}

bool FileSystem::exists(Root root, std::string_view relative) const {
    auto path = resolve(root, relative);
    // The overload with an error code makes a failed lookup answer false instead of throwing; the
    // same holds for the queries below.
    std::error_code ec;
    return path && fs::exists(*path, ec);
}

bool FileSystem::isFolder(Root root, std::string_view relative) const {
    auto path = resolve(root, relative);
    std::error_code ec;
    return path && fs::is_directory(*path, ec);
}

std::optional<std::uintmax_t> FileSystem::size(Root root, std::string_view relative) const {
    auto path = resolve(root, relative);
    std::error_code ec;
    // Folders and other special entries have no size here and give none, as does a name that was
    // refused.
    if (!path || !fs::is_regular_file(*path, ec))
        return std::nullopt;
    auto bytes = fs::file_size(*path, ec);
    if (ec)
        return std::nullopt;
    return bytes;
}

std::optional<std::vector<std::uint8_t>> FileSystem::read(Root root, std::string_view relative) const {
    auto path = resolve(root, relative);
    std::vector<std::uint8_t> bytes;
    if (!path || !readInto(*path, bytes, nullptr))
        return std::nullopt;
    return bytes;
}

std::optional<std::string> FileSystem::readText(Root root, std::string_view relative) const {
    auto bytes = read(root, relative);
    if (!bytes)
        return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::optional<std::vector<std::string>> FileSystem::list(Root root, std::string_view relative) const {
    auto path = resolve(root, relative);
    if (!path)
        return std::nullopt;
    std::error_code ec;
    std::vector<std::string> names;
    // A failure to open the folder and one while stepping through it both end the loop with `ec`
    // set, so the single check after it covers the two, and a partial list is never returned.
    for (fs::directory_iterator it(*path, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    if (ec) {
        failWith(nullptr, "cannot list " + describe(*path) + ": " + ec.message());
        return std::nullopt;
    }
    // Directory iteration has no defined order; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

bool FileSystem::write(Root root, std::string_view relative, std::span<const std::uint8_t> bytes,
                       WriteMode mode) {
    auto path = resolveFor(root, relative, Access::ModifyEntry);
    return path && writeFile(*path, bytes, mode, nullptr);
}

bool FileSystem::writeText(Root root, std::string_view relative, std::string_view text, WriteMode mode) {
    // The bytes go out exactly as they are, with no terminator and no newline conversion, so
    // readText returns the same text.
    return write(
        root, relative,
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), mode);
}

bool FileSystem::makeFolders(Root root, std::string_view relative) {
    // Modify rather than ModifyEntry, because naming the root itself is fine here and creates it
    // when it is missing.
    auto path = resolveFor(root, relative, Access::Modify);
    if (!path)
        return false;
    std::error_code ec;
    fs::create_directories(*path, ec);
    if (ec || !fs::is_directory(*path, ec))
        return failWith(nullptr, "cannot make the folder " + describe(*path) +
                                     (ec ? ": " + ec.message() : std::string(": a file is in the way")));
    return true;
}

bool FileSystem::removeFile(Root root, std::string_view relative) {
    auto path = resolveFor(root, relative, Access::ModifyEntry);
    if (!path)
        return false;
    std::error_code ec;
    // Folders are stopped here because removeAny would delete one with everything in it.
    if (fs::is_directory(fs::symlink_status(*path, ec)))
        return failWith(nullptr, "cannot delete " + describe(*path) + " as a file: it is a folder");
    return removeAny(*path, nullptr);
}

bool FileSystem::removeFolder(Root root, std::string_view relative) {
    auto path = resolveFor(root, relative, Access::ModifyEntry);
    if (!path)
        return false;
    std::error_code ec;
    auto status = fs::symlink_status(*path, ec);
    // A missing entry passes this test on purpose of the exists check, and removeAny then answers
    // false for it.
    if (fs::exists(status) && !fs::is_directory(status))
        return failWith(nullptr, "cannot delete " + describe(*path) + " as a folder: it is not one");
    return removeAny(*path, nullptr);
}

std::optional<std::string> FileSystem::renameAside(Root root, std::string_view relative) {
    auto path = resolveFor(root, relative, Access::ModifyEntry);
    if (!path)
        return std::nullopt;
    auto aside = AtomicFile::renameAside(*path);
    if (!aside)
        return std::nullopt;
    // Only the new file name is returned, without its folder: "saves/a.dat" gives "a.dat.bad" for
    // the first copy.
    return aside->filename().string();
}

// False means that the work was dropped and the caller's callback will not run, so a caller
// waiting for it has to check the result.
bool FileSystem::post(std::function<void()> work) const {
    if (auto* loop = RunLoop::current()) {
        loop->post(std::move(work));
        return true;
    }
    Log::write("[FileSystem] no main loop to complete an asynchronous operation on");
    return false;
}

bool FileSystem::readAsync(Root root, std::string_view relative, Callback done) const {
    std::string error;
    // Resolved before posting, as `relative` is a view whose text may be gone when the task runs.
    // A refusal is still posted, so the callback receives its reason.
    auto path = resolveFor(root, relative, Access::Read, &error);
    // The task captures no `this`, so it does not depend on the FileSystem still being alive when
    // it runs.
    return post([path = std::move(path), error = std::move(error), done = std::move(done)] {
        FileResult result;
        result.error = error;
        // With no path the right side is skipped, and the refusal text copied above stays in
        // place.
        result.ok = path && readInto(*path, result.bytes, &result.error);
        if (done)
            done(result);
    });
}

// Takes the bytes by value and moves them into the task, so the caller's buffer need not outlive
// the call.
bool FileSystem::writeAsync(Root root, std::string_view relative, std::vector<std::uint8_t> bytes,
                            Callback done, WriteMode mode) {
    std::string error;
    auto path = resolveFor(root, relative, Access::ModifyEntry, &error);
    return post([path = std::move(path), error = std::move(error), bytes = std::move(bytes), mode,
                 done = std::move(done)] {
        FileResult result;
        result.error = error;
        result.ok = path && writeFile(*path, bytes, mode, &result.error);
        if (done)
            done(result);
    });
}

// Unlike removeFile and removeFolder, this accepts either kind, so a folder goes with all its
// content. When nothing is there, the callback gets ok false and a text saying so.
bool FileSystem::removeAsync(Root root, std::string_view relative, Callback done) {
    std::string error;
    auto path = resolveFor(root, relative, Access::ModifyEntry, &error);
    return post([path = std::move(path), error = std::move(error), done = std::move(done)] {
        FileResult result;
        result.error = error;
        result.ok = path && removeAny(*path, &result.error);
        if (done)
            done(result);
    });
}

} // namespace platform
