/*
 * Writes analytics calls to a size-limited local file, one JSON object per line. The session and
 * tag calls go to the call record first and stop there when the service is absent or the object
 * was disposed. Otherwise each builds its line from lineStart, adds its own fields and the closing
 * brace, and hands it to append, which moves a full file aside before writing.
 */
#include "platform/device/AnalyticsService.h"

#include "platform/core/Log.h"
#include "platform/core/Timer.h"
#include "platform/device/CallRecord.h"
#include "platform/device/Device.h"

#include <cmath>
#include <cstdio>
#include <fstream>

namespace platform {

namespace {

std::string clipped(std::string_view text, std::size_t limit) {
    return std::string(text.substr(0, std::min(text.size(), limit)));
}

// A JSON string literal (the file is one JSON object per line).
std::string jsonText(std::string_view text) {
    std::string out = "\"";
    // Read as unsigned so that bytes from 0x80 up, as in UTF-8 text, fail the control-character
    // test below and pass through unchanged.
    for (unsigned char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

// Leaves the object open for the caller to finish: 12.6 ms and "event" give
// {"time":13,"kind":"event". A time that is not finite is written as 0, since JSON has no form for
// it.
std::string lineStart(std::string_view kind) {
    double ms = getTimer();
    return "{\"time\":" + std::to_string(std::isfinite(ms) ? std::llround(ms) : 0LL) +
           ",\"kind\":" + jsonText(kind);
}

// The attributes as the service takes them: each name with the text of its value.
Value attributeTexts(const Value& attributes) {
    // Attributes that are not an object, the default undefined included, end up as an empty
    // object.
    Value out = Value::object();
    if (auto* o = attributes.objectData())
        for (const auto& [k, v] : o->fields)
            out.set(clipped(k, AnalyticsService::MAX_TEXT),
                    clipped(v.toString(), AnalyticsService::MAX_TEXT));
    return out;
}

std::string attributesJson(const Value& texts) {
    std::string out = "{";
    bool first = true;
    if (auto* o = texts.objectData())
        for (const auto& [k, v] : o->fields) {
            if (!first)
                out += ",";
            first = false;
            out += jsonText(k) + ":" + jsonText(v.asString());
        }
    return out + "}";
}

} // namespace

AnalyticsService::AnalyticsService(std::filesystem::path folder)
    : _folder(folder.empty() ? Device::storageFolder() : std::move(folder)) {}

bool AnalyticsService::isSupported() {
    return Device::isPresent(SERVICE);
}

void AnalyticsService::startSession(std::string_view appKey) {
    // The key goes to the record only through CallRecord::secret, and the line written below
    // leaves it out.
    CallRecord::add(SERVICE, "startSession", {CallRecord::secret(appKey)});
    if (_disposed || !isSupported())
        return;
    _sessionOpen = true;
    append(lineStart("sessionStart") + "}");
}

void AnalyticsService::closeSession() {
    CallRecord::add(SERVICE, "closeSession");
    if (_disposed || !isSupported())
        return;
    _sessionOpen = false;
    append(lineStart("sessionClose") + "}");
}

void AnalyticsService::tagEvent(std::string_view name, const Value& attributes) {
    // Made before the support check because the record needs it as well; record and file thus show
    // the same clipped texts.
    Value texts = attributeTexts(attributes);
    CallRecord::add(SERVICE, "tagEvent", {Value(clipped(name, MAX_TEXT)), texts});
    if (_disposed || !isSupported())
        return;
    append(lineStart("event") + ",\"name\":" + jsonText(clipped(name, MAX_TEXT)) +
           ",\"attributes\":" + attributesJson(texts) + "}");
}

void AnalyticsService::tagError(std::string_view errorId, std::string_view message) {
    CallRecord::add(SERVICE, "tagError",
                    {Value(clipped(errorId, MAX_TEXT)), Value(clipped(message, MAX_TEXT))});
    if (_disposed || !isSupported())
        return;
    append(lineStart("error") + ",\"name\":" + jsonText(clipped(errorId, MAX_TEXT)) +
           ",\"message\":" + jsonText(clipped(message, MAX_TEXT)) + "}");
}

void AnalyticsService::dispose() {
    CallRecord::add(SERVICE, "dispose");
    // Nothing sets this back: later calls are still recorded but no longer written.
    _disposed = true;
    _sessionOpen = false;
}

// Opens the file anew for each line, so it can be moved aside between two calls without a stale
// handle.
void AnalyticsService::append(const std::string& line) {
    std::error_code ec;
    std::filesystem::create_directories(_folder, ec);
    // A file that does not exist yet sets `ec` and skips the move. The size is tested before
    // writing, so a file can pass the limit by its last line.
    if (auto size = std::filesystem::file_size(file(), ec); !ec && size >= MAX_FILE_BYTES) {
        auto old = file();
        old += ".old";
        // If the move fails, the line still goes to the end of the full file.
        std::filesystem::rename(file(), old, ec);
    }
    std::ofstream out(file(), std::ios::app | std::ios::binary);
    out << line << '\n';
    // Pushes the buffered line out now, so that a write error shows in the stream state tested
    // next.
    out.flush();
    if (!out && !_writeFailed) {
        // Said once: a full or read-only disk must not flood the log.
        _writeFailed = true;
        Log::write("AnalyticsService: cannot append to " + file().string());
    }
}

} // namespace platform
