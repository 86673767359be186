#pragma once

#include "platform/core/Value.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// The analytics service as the device offers it: sessions opened with the application's key and
// events tagged with attributes (each attribute is its name and the text of its value). The
// stand-in appends one line per call to a local file in the storage folder; nothing leaves the
// machine, and the key never reaches the file, the log or the call record.
class AnalyticsService {
public:
    static constexpr const char* SERVICE = "analytics";
    static constexpr const char* FILE_NAME = "analytics.log";
    // A full file is moved aside to "analytics.log.old" (replacing the older one), so the two files
    // never hold much more than twice this.
    static constexpr std::uintmax_t MAX_FILE_BYTES = 4u << 20;
    static constexpr std::size_t MAX_TEXT = 1024;

    // Writes into `folder` (the device's storage folder when empty).
    explicit AnalyticsService(std::filesystem::path folder = {});

    static bool isSupported();

    void startSession(std::string_view appKey);
    void closeSession();
    void tagEvent(std::string_view name, const Value& attributes = Value());
    void tagError(std::string_view errorId, std::string_view message);
    void dispose();

    bool sessionOpen() const { return _sessionOpen; }
    std::filesystem::path file() const { return _folder / FILE_NAME; }

private:
    void append(const std::string& line);

    std::filesystem::path _folder;
    bool _sessionOpen = false;
    bool _disposed = false;
    bool _writeFailed = false;
};

} // namespace platform
