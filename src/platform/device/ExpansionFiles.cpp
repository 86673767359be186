/*
 * Turns a delivery request into posted work that finds the archive, compares its size with the
 * request, and then either reuses the unpacked folder or builds it anew. The stamp file ties the
 * steps together: its first line must match the request before the folder is considered, and it is
 * written only after the content is in place. Success and failure both end in one reporting
 * function, which publishes the folder before listeners hear of it. Mode and archive folder are
 * shared by the whole process, while the storage folder, the folder in use and the disposed flag
 * belong to each object.
 */
#include "platform/device/ExpansionFiles.h"

#include "platform/core/Log.h"
#include "platform/device/ArchiveUnpacker.h"
#include "platform/device/CallRecord.h"
#include "platform/device/Device.h"
#include "platform/device/UnpackedList.h"
#include "platform/fs/AtomicFile.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/SafePath.h"

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <fstream>
#include <span>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr const char* LOG_PREFIX = "[ExpansionFiles] ";
// The stamp holds a line per unpacked file; far more than any real list needs.
constexpr std::size_t MAX_STAMP = std::size_t{64} << 20;
// A repair's log line names this many files at most.
constexpr std::size_t MAX_NAMED_REPAIRS = 5;

struct Settings {
    ExpansionFiles::Mode mode = ExpansionFiles::Mode::Delivers;
    fs::path archiveFolder;
};

Settings& settings() {
    static Settings s;
    return s;
}

bool isDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Refuses an empty text, anything but digits, and a number too large for 64 bits: "1024" gives
// 1024, while "-1", "12a" and "18446744073709551616" give none.
std::optional<std::uint64_t> parseSize(std::string_view text) {
    std::uint64_t value = 0;
    if (!isDigits(text))
        return std::nullopt;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// A file name of its own folder: letters, digits, '.', '_' and '-', not hidden, not "." or "..".
bool isPlainFileName(std::string_view name) {
    // Refusing a leading dot covers ".", ".." and hidden names at once. With '/' outside the
    // allowed set, the name cannot lead out of the folder it is joined to.
    if (name.empty() || name.size() > ExpansionFiles::MAX_FILE_NAME || name.front() == '.')
        return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                  c == '_' || c == '-';
        if (!ok)
            return false;
    }
    return true;
}

// Every failure gives an empty text, which cannot start with the expected header, so a missing,
// unreadable or oversized stamp leads to a whole unpack and not to an error.
std::string readStamp(const fs::path& path) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec || size > MAX_STAMP)
        return {};
    std::ifstream in(path, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Trims the buffer to what was really read, so a short read leaves no zero bytes at the end.
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

bool writeStamp(const fs::path& path, const std::string& text) {
    return AtomicFile::write(path,
                             std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// Seven names give the first five followed by " and 2 more". Names come from the archive, so each
// goes through printable before it reaches the log.
std::string namesOf(const std::vector<std::string>& names) {
    std::string out;
    for (std::size_t i = 0; i < names.size() && i < MAX_NAMED_REPAIRS; ++i)
        out += (i ? ", " : "") + SafePath::printable(names[i]);
    if (names.size() > MAX_NAMED_REPAIRS)
        out += " and " + std::to_string(names.size() - MAX_NAMED_REPAIRS) + " more";
    return out;
}

// Syncing a file does not by itself make its directory entry durable, so the folder is synced as
// well. This is best effort: a folder that cannot be opened is skipped.
void syncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

std::string withSlash(const fs::path& folder) {
    std::string text = folder.string();
    if (text.empty() || text.back() != '/')
        text += '/';
    return text;
}

} // namespace

void ExpansionFiles::setMode(Mode mode) {
    settings().mode = mode;
}

ExpansionFiles::Mode ExpansionFiles::mode() {
    return settings().mode;
}

std::optional<ExpansionFiles::Mode> ExpansionFiles::modeNamed(std::string_view name) {
    if (name == "delivers")
        return Mode::Delivers;
    if (name == "absent")
        return Mode::Absent;
    if (name == "never-completes")
        return Mode::NeverCompletes;
    return std::nullopt;
}

void ExpansionFiles::setArchiveFolder(fs::path folder) {
    settings().archiveFolder = std::move(folder);
}

// The fallback is looked up on each call, so without a set folder the result follows the current
// application folder.
fs::path ExpansionFiles::archiveFolder() {
    const auto& folder = settings().archiveFolder;
    return folder.empty() ? Device::applicationFolder() : folder;
}

void ExpansionFiles::resetSettings() {
    settings() = Settings{};
}

// NeverCompletes counts as supported, so a caller sees a working facility that simply stays
// silent.
bool ExpansionFiles::isSupported() {
    return mode() != Mode::Absent;
}

// The storage folder is settled here, once; a later change of the device's storage folder does not
// move this object's content.
ExpansionFiles::ExpansionFiles(fs::path storageFolder)
    : _storage(storageFolder.empty() ? Device::storageFolder() : std::move(storageFolder)) {}

fs::path ExpansionFiles::unpackFolder() const {
    return _storage / FOLDER_NAME / MAIN_NAME;
}

// The call is recorded before the disposed check, so requests made after dispose show in the
// record too. The mode is read now, not when the posted work runs, so changing it in between does
// not affect this request.
void ExpansionFiles::deliver(const ExpansionRequest& request) {
    CallRecord::add(SERVICE, "deliver",
                    {CallRecord::secret(request.publicKey), Value(request.container), Value(request.version),
                     Value(request.sizeText), Value(request.fileName), Value(request.unpack),
                     Value(request.outputFolder)});
    if (_disposed)
        return;
    // The posted work may outlive this object, so it carries the token and looks at it before
    // touching any member.
    auto alive = aliveToken();
    switch (mode()) {
    case Mode::NeverCompletes:
        return;
    case Mode::Absent:
        Device::post("the expansion-file report", [this, alive] {
            if (*alive)
                report(ExpansionEvent(ExpansionEvent::ERROR, "",
                                      "expansion files are not available on this device"));
        });
        return;
    case Mode::Delivers:
        // The request is captured by value because the caller's object may be gone by the time the
        // work runs. Checking, unpacking and repairing all happen inside this one piece of posted
        // work.
        Device::post("the expansion-file delivery", [this, alive, request] {
            // The order matters: _disposed is read through this, which is valid only while the
            // token says so. Stopping here also spares a disposed object the whole unpack.
            if (!*alive || _disposed)
                return;
            if (auto error = ensureUnpacked(request)) {
                Log::write(LOG_PREFIX + *error);
                report(ExpansionEvent(ExpansionEvent::ERROR, "", *error));
            } else {
                report(ExpansionEvent(ExpansionEvent::COMPLETE, withSlash(unpackFolder()), ""));
            }
        });
        return;
    }
}

void ExpansionFiles::dispose() {
    CallRecord::add(SERVICE, "dispose");
    // Posted work is not withdrawn; it finds this flag when it runs and ends without a report.
    // Content already unpacked stays on disk.
    _disposed = true;
}

// The folder is stored and handed to the file system before the event goes out, so a listener for
// "complete" can call resolve or open expansion files at once. An error leaves a folder from an
// earlier completion in use.
void ExpansionFiles::report(ExpansionEvent event) {
    if (_disposed)
        return;
    if (event.type() == ExpansionEvent::COMPLETE) {
        _mainFolder = unpackFolder();
        // The files layer reads the expansion content from here on.
        if (auto* files = FileSystem::current())
            files->setFolder(FileSystem::Root::Expansion, _mainFolder);
    }
    dispatchEvent(event);
}

std::optional<fs::path> ExpansionFiles::resolve(std::string_view relative) const {
    if (_mainFolder.empty())
        return std::nullopt;
    std::string reason;
    auto safe = SafePath::normalise(relative, reason);
    // A path that normalises to nothing would name the content folder itself, so it is refused
    // like an invalid one.
    if (!safe || safe->empty())
        return std::nullopt;
    return _mainFolder / *safe;
}

// The file name carries the application's store id, so it stays out of log lines and messages.
std::optional<fs::path> ExpansionFiles::locate(const ExpansionRequest& request, std::string& error) const {
    const fs::path folder = archiveFolder();
    std::error_code ec;
    // A given file name is used exactly and has to exist; only without one is the folder searched
    // by version.
    if (!request.fileName.empty()) {
        if (!isPlainFileName(request.fileName)) {
            error = "the main expansion file's name is not a plain file name";
            return std::nullopt;
        }
        fs::path archive = folder / request.fileName;
        if (!fs::is_regular_file(archive, ec)) {
            error = "the main expansion file is not in " + folder.string();
            return std::nullopt;
        }
        return archive;
    }
    if (!isDigits(request.version)) {
        error = "the main expansion file's version is not a number";
        return std::nullopt;
    }
    // The closing dot keeps versions apart: "main.12." does not match a file that starts with
    // "main.123.".
    const std::string prefix = std::string(MAIN_NAME) + "." + request.version + ".";
    std::vector<fs::path> found;
    // The error_code forms keep a missing or unreadable folder from throwing; the loop ends, and
    // with nothing found the result is the "no main expansion file" message.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        auto name = it->path().filename().string();
        if (name.starts_with(prefix) && name.ends_with(".obb") && isPlainFileName(name) &&
            it->is_regular_file(ec))
            found.push_back(it->path());
    }
    // Exactly one match is required, because directory order is unspecified and taking the first
    // of several could pick a different archive on another run.
    if (found.size() != 1) {
        error =
            found.empty()
                ? "no main expansion file of version " + request.version + " is in " + folder.string()
                : "several main expansion files of version " + request.version + " are in " + folder.string();
        return std::nullopt;
    }
    return found.front();
}

// Goes from cheap checks to costly work: the request's size text, the archive's place, its size on
// disk, the stamp, and last a whole unpack. Each failure returns its text at once, and none means
// the content is in place.
std::optional<std::string> ExpansionFiles::ensureUnpacked(const ExpansionRequest& request) {
    auto expected = parseSize(request.sizeText);
    if (!expected)
        return "the descriptor's size '" + SafePath::printable(request.sizeText) + "' is not a number";
    std::string error;
    auto archive = locate(request, error);
    if (!archive)
        return error;
    std::error_code ec;
    auto actual = fs::file_size(*archive, ec);
    if (ec)
        return std::string("the main expansion file cannot be read");
    if (actual != *expected)
        return "the main expansion file holds " + std::to_string(actual) + " bytes; its descriptor says " +
               std::to_string(*expected);

    const fs::path base = _storage / FOLDER_NAME;
    const fs::path target = unpackFolder();
    const fs::path stamp = base / STAMP_NAME;
    const fs::path unpacking = base / UNPACKING_NAME;
    // The stamp's first line names the archive; the list of unpacked files follows it.
    const std::string header = std::to_string(*expected) + " " + archive->filename().string() + "\n";

    const std::string stampText = readStamp(stamp);
    // For size 1000 and "main.12.app.obb" the stamp has to begin with "1000 main.12.app.obb" and a
    // line break, so a new size or name forces a whole unpack. symlink_status does not follow
    // links, so a link at the target is not taken for the content folder.
    if (stampText.starts_with(header) && fs::is_directory(fs::symlink_status(target, ec))) {
        // A stamp without a usable list (an older one, or damaged) gets a whole unpack below.
        if (auto list = UnpackedList::parse(std::string_view(stampText).substr(header.size()))) {
            if (repair(*archive, *list, header))
                return std::nullopt;
        }
    }

    // The stamp goes first, so that an interrupted unpack is never taken for a finished one.
    fs::remove(stamp, ec);
    // An interrupted run may have left this folder behind, and the unpacker needs one that does
    // not exist yet.
    fs::remove_all(unpacking, ec);
    if (ec)
        return "cannot clear " + unpacking.string();
    std::vector<ArchiveUnpacker::File> written;
    // The target is still untouched here, so a failed unpack costs only the temporary folder.
    // Since the stamp is already gone, the next delivery unpacks again.
    if (auto failure = ArchiveUnpacker::unpack(*archive, unpacking, &written)) {
        fs::remove_all(unpacking, ec);
        return "cannot unpack the main expansion file: " + *failure;
    }
    // A folder cannot be renamed onto one that has content, so the old target goes first. Both lie
    // in the same base folder, which lets a rename do the move without copying files.
    fs::remove_all(target, ec);
    if (!ec)
        fs::rename(unpacking, target, ec);
    if (ec) {
        fs::remove_all(unpacking, ec);
        return "cannot move the unpacked content into " + target.string();
    }
    // Asks for the rename to reach the disk before the stamp is written, so that after a power cut
    // a stamp does not vouch for a folder that was never moved.
    syncFolder(base);
    // The list is made against the target, so this has to follow the rename. A failed write is
    // reported as an error even though the content is in place, and without a stamp the next
    // delivery starts over.
    if (!writeStamp(stamp, header + UnpackedList::of(written, target).text()))
        return "cannot write " + stamp.string();
    syncFolder(base);
    Log::write(LOG_PREFIX + std::string("unpacked the main expansion file into ") + target.string());
    return std::nullopt;
}

// Relies on the caller having matched the stamp's header, and gets that header passed in so a
// rewritten stamp keeps the same first line. A true result means the content can be used, even
// when the stamp could not be updated.
bool ExpansionFiles::repair(const fs::path& archive, UnpackedList& list, const std::string& header) {
    const fs::path target = unpackFolder();
    const fs::path stamp = _storage / FOLDER_NAME / STAMP_NAME;
    bool changed = false;
    // The call also sets changed when the list itself was updated, which is the only reason to
    // rewrite the stamp if nothing is damaged.
    const auto damaged = list.damaged(target, changed);
    if (damaged.empty()) {
        // Files that were touched but found sound keep their new times, so the next check is cheap.
        if (changed && !writeStamp(stamp, header + list.text()))
            Log::write(LOG_PREFIX + std::string("cannot write ") + stamp.string());
        Log::write(LOG_PREFIX + std::string("the main content is already unpacked in ") + target.string());
        return true;
    }
    // Only the damaged names are written again. On failure the caller goes on to a whole unpack,
    // which replaces the folder, so a partly restored one is not kept.
    if (auto failure = ArchiveUnpacker::restore(archive, target, damaged)) {
        Log::write(LOG_PREFIX + std::string("cannot unpack again what is missing or damaged (") + *failure +
                   "); unpacking everything");
        return false;
    }
    // Restored files have new times, so the list takes them over before it is saved; with the old
    // times the next check would not find them unchanged.
    list.retime(target, damaged);
    // A failed write is only logged, since the files themselves are restored by now.
    if (!writeStamp(stamp, header + list.text()))
        Log::write(LOG_PREFIX + std::string("cannot write ") + stamp.string());
    Log::write(LOG_PREFIX + std::string("unpacked again ") + std::to_string(damaged.size()) +
               (damaged.size() == 1 ? " missing or damaged file" : " missing or damaged files") + " in " +
               target.string() + ": " + namesOf(damaged));
    return true;
}

} // namespace platform
