#pragma once

#include "platform/device/ExpansionEvent.h"
#include "platform/device/ExpansionRequest.h"
#include "platform/events/EventDispatcher.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class UnpackedList;

// Expansion-file delivery. The main expansion file (a zip archive beside the application) is found
// in the archive folder, checked against the size its descriptor gives, and unpacked once into the
// storage folder; the facility reports the unpacked folder on a later frame ("complete") or why it
// could not ("error"). An unpack goes into a temporary folder that is renamed into place and then
// stamped with the size and name and the list of files written, so a half-done unpack is never
// taken for a finished one. A folder whose stamp matches the request is checked against the list:
// files missing or damaged are unpacked again, and the rest is used as it is.
class ExpansionFiles : public EventDispatcher {
public:
    static constexpr const char* SERVICE = "expansionFiles";
    static constexpr const char* FOLDER_NAME = "expansion";
    static constexpr const char* MAIN_NAME = "main";
    static constexpr const char* STAMP_NAME = "main.stamp";
    static constexpr const char* UNPACKING_NAME = "main.unpacking";
    static constexpr std::size_t MAX_FILE_NAME = 255;

    // Absent: the device has no such facility (requests report an error). NeverCompletes: requests
    // are taken and never answered.
    enum class Mode { Delivers, Absent, NeverCompletes };
    static void setMode(Mode mode);
    static Mode mode();
    // "delivers", "absent", "never-completes".
    static std::optional<Mode> modeNamed(std::string_view name);

    // The folder where the archive lies (the application folder unless set).
    static void setArchiveFolder(std::filesystem::path folder);
    static std::filesystem::path archiveFolder();
    static void resetSettings();

    static bool isSupported();

    // Unpacks under `storageFolder` (the device's storage folder when empty).
    explicit ExpansionFiles(std::filesystem::path storageFolder = {});

    // Starts the delivery; the report follows on a later frame.
    void deliver(const ExpansionRequest& request);
    // Releases the facility: a report still pending is not sent.
    void dispose();

    // Where the content is unpacked, and (once "complete" was reported) the folder in use.
    std::filesystem::path unpackFolder() const;
    const std::filesystem::path& mainFolder() const { return _mainFolder; }
    // A path inside the unpacked content; none before completion or for a path that would leave it.
    std::optional<std::filesystem::path> resolve(std::string_view relative) const;

private:
    // The whole delivery; returns the error text, or none when the content is in place.
    std::optional<std::string> ensureUnpacked(const ExpansionRequest& request);
    // Checks the unpacked files against their list and unpacks again what is missing or damaged;
    // false when that could not be done and everything must be unpacked.
    bool repair(const std::filesystem::path& archive, UnpackedList& list, const std::string& header);
    std::optional<std::filesystem::path> locate(const ExpansionRequest& request, std::string& error) const;
    void report(ExpansionEvent event);

    std::filesystem::path _storage;
    std::filesystem::path _mainFolder;
    bool _disposed = false;
};

} // namespace platform
