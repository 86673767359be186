#include "platform/fs/AtomicFile.h"

#include "platform/core/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

void logFailure(const std::string& what, const std::filesystem::path& path, int error) {
    Log::write("[AtomicFile] " + what + " '" + path.string() + "': " + std::strerror(error));
}

bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Makes a rename in `folder` durable; the new content is already in place when this fails.
void syncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    if (::fsync(fd) != 0)
        logFailure("cannot flush the folder", folder, errno);
    ::close(fd);
}

// Renames `from` to `to` unless `to` is there (errno EEXIST then); the check and the rename are one
// step where the file system can do that.
bool renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    struct stat existing;
    if (::lstat(to.c_str(), &existing) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

} // namespace

std::filesystem::path AtomicFile::temporaryFor(const std::filesystem::path& path) {
    return path.parent_path() / (std::string(TEMPORARY_PREFIX) + path.filename().string() + TEMPORARY_SUFFIX);
}

std::filesystem::path AtomicFile::asideFor(const std::filesystem::path& path, int copy) {
    std::string name = path.filename().string();
    if (copy > 1)
        name += "." + std::to_string(copy);
    return path.parent_path() / (name + ASIDE_SUFFIX);
}

bool AtomicFile::write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    const std::filesystem::path temporary = temporaryFor(path);
    // A leftover of an interrupted write (or anything planted at the name, a link included) is
    // removed, and the temporary file is created afresh, so the write can never land elsewhere.
    if (::unlink(temporary.c_str()) != 0 && errno != ENOENT) {
        logFailure("cannot clear", temporary, errno);
        return false;
    }
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        logFailure("cannot create", temporary, errno);
        return false;
    }
    const char* failedStep = nullptr;
    const std::filesystem::path* failedPath = &temporary;
    if (!writeAll(fd, bytes))
        failedStep = "cannot write";
    else if (::fsync(fd) != 0)
        failedStep = "cannot flush";
    int error = errno;
    if (::close(fd) != 0 && !failedStep) {
        failedStep = "cannot close";
        error = errno;
    }
    if (!failedStep && ::rename(temporary.c_str(), path.c_str()) != 0) {
        failedStep = "cannot replace";
        failedPath = &path;
        error = errno;
    }
    if (failedStep) {
        logFailure(failedStep, *failedPath, error);
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolder(path.parent_path());
    return true;
}

std::optional<std::filesystem::path> AtomicFile::renameAside(const std::filesystem::path& path) {
    for (int copy = 1; copy <= MAX_ASIDE_COPIES; ++copy) {
        const std::filesystem::path aside = asideFor(path, copy);
        if (renameNoReplace(path, aside)) {
            syncFolder(path.parent_path());
            return aside;
        }
        if (errno != EEXIST) {
            logFailure("cannot rename aside", path, errno);
            return std::nullopt;
        }
    }
    logFailure("cannot rename aside", path, EEXIST);
    return std::nullopt;
}

} // namespace platform
