#include "platform/device/ExpansionFiles.h"

#include "platform/core/Log.h"
#include "platform/device/ArchiveUnpacker.h"
#include "platform/device/CallRecord.h"
#include "platform/device/Device.h"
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
constexpr std::size_t MAX_STAMP = 1024;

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

std::string readSmallFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string text(MAX_STAMP, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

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

fs::path ExpansionFiles::archiveFolder() {
    const auto& folder = settings().archiveFolder;
    return folder.empty() ? Device::applicationFolder() : folder;
}

void ExpansionFiles::resetSettings() {
    settings() = Settings{};
}

bool ExpansionFiles::isSupported() {
    return mode() != Mode::Absent;
}

ExpansionFiles::ExpansionFiles(fs::path storageFolder)
    : _storage(storageFolder.empty() ? Device::storageFolder() : std::move(storageFolder)) {}

fs::path ExpansionFiles::unpackFolder() const {
    return _storage / FOLDER_NAME / MAIN_NAME;
}

void ExpansionFiles::deliver(const ExpansionRequest& request) {
    CallRecord::add(SERVICE, "deliver",
                    {CallRecord::secret(request.publicKey), Value(request.container), Value(request.version),
                     Value(request.sizeText), Value(request.fileName), Value(request.unpack),
                     Value(request.outputFolder)});
    if (_disposed)
        return;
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
        Device::post("the expansion-file delivery", [this, alive, request] {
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
    _disposed = true;
}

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
    if (!safe || safe->empty())
        return std::nullopt;
    return _mainFolder / *safe;
}

// The file name carries the application's store id, so it stays out of log lines and messages.
std::optional<fs::path> ExpansionFiles::locate(const ExpansionRequest& request, std::string& error) const {
    const fs::path folder = archiveFolder();
    std::error_code ec;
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
    const std::string prefix = std::string(MAIN_NAME) + "." + request.version + ".";
    std::vector<fs::path> found;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        auto name = it->path().filename().string();
        if (name.starts_with(prefix) && name.ends_with(".obb") && isPlainFileName(name) &&
            it->is_regular_file(ec))
            found.push_back(it->path());
    }
    if (found.size() != 1) {
        error =
            found.empty()
                ? "no main expansion file of version " + request.version + " is in " + folder.string()
                : "several main expansion files of version " + request.version + " are in " + folder.string();
        return std::nullopt;
    }
    return found.front();
}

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
    const std::string stampText = std::to_string(*expected) + " " + archive->filename().string() + "\n";

    if (readSmallFile(stamp) == stampText && fs::is_directory(fs::symlink_status(target, ec))) {
        Log::write(LOG_PREFIX + std::string("the main content is already unpacked in ") + target.string());
        return std::nullopt;
    }

    // The stamp goes first, so that an interrupted unpack is never taken for a finished one.
    fs::remove(stamp, ec);
    fs::remove_all(unpacking, ec);
    if (ec)
        return "cannot clear " + unpacking.string();
    if (auto failure = ArchiveUnpacker::unpack(*archive, unpacking)) {
        fs::remove_all(unpacking, ec);
        return "cannot unpack the main expansion file: " + *failure;
    }
    fs::remove_all(target, ec);
    if (!ec)
        fs::rename(unpacking, target, ec);
    if (ec) {
        fs::remove_all(unpacking, ec);
        return "cannot move the unpacked content into " + target.string();
    }
    syncFolder(base);
    if (!AtomicFile::write(
            stamp, std::span(reinterpret_cast<const std::uint8_t*>(stampText.data()), stampText.size())))
        return "cannot write " + stamp.string();
    syncFolder(base);
    Log::write(LOG_PREFIX + std::string("unpacked the main expansion file into ") + target.string());
    return std::nullopt;
}

} // namespace platform
