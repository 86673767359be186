#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What an asynchronous file operation reports on a later frame.
struct FileResult {
    bool ok = false;
    std::vector<std::uint8_t> bytes; // the content, for a read
    std::string error;               // why it failed, when it did
};

// The game's three folders and the file operations on them. The application folder (the installed
// program's `assets/` and `docs/`) is read-only; the storage folder holds what the game writes; the
// expansion folder is where the expansion archive was unpacked, unset until it is. All three are
// settings, so tests point them at temporary folders.
//
// Every path is relative to one of the folders and is checked before use: an absolute path, a ".."
// part, or anything else that could leave the folder is refused with a log line and never touched.
// Writes and deletions also refuse to pass through a symbolic link. Failures are logged and
// reported by the result; nothing here throws.
class FileSystem {
public:
    enum class Root { Application, Storage, Expansion };
    // Atomic: the file holds the old or the new content whatever happens (see AtomicFile).
    // Direct: written in place; for bulk content that can be written again, such as unpacked files.
    enum class WriteMode { Atomic, Direct };
    using Callback = std::function<void(const FileResult&)>;

    static constexpr const char* STORAGE_NAME = "quorvale";

    // The storage folder the environment asks for: $XDG_DATA_HOME/quorvale, else
    // ~/.local/share/quorvale.
    static std::filesystem::path defaultStorageFolder();
    // The same rule on given values (either may be null); empty when neither gives a folder.
    static std::filesystem::path storageFolderFor(const char* xdgDataHome, const char* home);
    // The folder of the running program.
    static std::filesystem::path defaultApplicationFolder();
    // Makes the storage folder if need be and proves that files can be written in it (a probe file
    // is written and removed); the reason when they cannot.
    static std::optional<std::string> prepareStorageFolder(const std::filesystem::path& folder);

    // The default folders; the expansion folder is unset.
    FileSystem();
    FileSystem(const std::filesystem::path& application, const std::filesystem::path& storage);
    ~FileSystem();
    FileSystem(const FileSystem&) = delete;
    FileSystem& operator=(const FileSystem&) = delete;

    // The file system in use now (the most recently created one still alive), or null.
    static FileSystem* current();

    // Sets a folder (made absolute); an empty path unsets it.
    void setFolder(Root root, const std::filesystem::path& folder);
    // The folder, or an empty path when it is unset.
    const std::filesystem::path& folder(Root root) const;

    // The full path of `relative` inside `root`, or nothing (logged) when it is refused.
    std::optional<std::filesystem::path> resolve(Root root, std::string_view relative) const;

    // Whether a file or folder is there.
    bool exists(Root root, std::string_view relative) const;
    bool isFolder(Root root, std::string_view relative) const;
    // The size in bytes of a file, or nothing when it is not a readable file.
    std::optional<std::uintmax_t> size(Root root, std::string_view relative) const;
    // The whole content of a file, or nothing (logged).
    std::optional<std::vector<std::uint8_t>> read(Root root, std::string_view relative) const;
    std::optional<std::string> readText(Root root, std::string_view relative) const;
    // The names in a folder, sorted, or nothing (logged) when it is not a folder.
    std::optional<std::vector<std::string>> list(Root root, std::string_view relative) const;

    // Writes a whole file, making its folders as needed; false (logged) on failure.
    bool write(Root root, std::string_view relative, std::span<const std::uint8_t> bytes,
               WriteMode mode = WriteMode::Atomic);
    bool writeText(Root root, std::string_view relative, std::string_view text,
                   WriteMode mode = WriteMode::Atomic);
    // Makes a folder and its parents; true when it is there afterwards.
    bool makeFolders(Root root, std::string_view relative);
    // Deletes a file; false when there was none or it could not be deleted (logged).
    bool removeFile(Root root, std::string_view relative);
    // Deletes a folder with everything in it, never the root folder itself; false when there was
    // none or it could not be deleted (logged).
    bool removeFolder(Root root, std::string_view relative);
    // Renames a damaged file to "<name>.bad" (or "<name>.2.bad" and on, never replacing an older
    // copy), so it is kept but no longer read; the file name it now has, or none (logged).
    std::optional<std::string> renameAside(Root root, std::string_view relative);

    // Asynchronous forms: the work and the callback happen on a later frame of the current main
    // loop, never inside the call. They return false (logged) only when there is no main loop, and
    // the callback then never comes. A refused path is reported through the callback.
    bool readAsync(Root root, std::string_view relative, Callback done) const;
    bool writeAsync(Root root, std::string_view relative, std::vector<std::uint8_t> bytes, Callback done,
                    WriteMode mode = WriteMode::Atomic);
    // Deletes a file, or a folder with everything in it.
    bool removeAsync(Root root, std::string_view relative, Callback done);

private:
    // Modify may name the root folder itself (to make it); ModifyEntry must name something inside.
    enum class Access { Read, Modify, ModifyEntry };

    std::optional<std::filesystem::path> resolveFor(Root root, std::string_view relative, Access access,
                                                    std::string* error = nullptr) const;
    bool post(std::function<void()> work) const;

    std::filesystem::path _folders[3];
};

} // namespace platform
