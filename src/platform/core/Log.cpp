#include "platform/core/Log.h"

#include "platform/core/LogText.h"

#include <cstdio>

namespace platform {

namespace {
// The one sink of the process: the innermost capture, if any.
Log::Capture* g_capture = nullptr;
bool g_echo = true;
} // namespace

void Log::write(std::string_view raw) {
    // Lines often quote outside input; the log itself stays valid UTF-8 whatever they quote.
    const std::string line = LogText::escaped(raw);
    if (g_capture) {
        g_capture->_lines.push_back(line);
        return;
    }
    if (g_echo) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
}

void Log::setEcho(bool echo) {
    g_echo = echo;
}

Log::Capture::Capture() : _outer(g_capture) {
    g_capture = this;
}

Log::Capture::~Capture() {
    g_capture = _outer;
}

bool Log::Capture::contains(std::string_view fragment) const {
    return count(fragment) > 0;
}

std::size_t Log::Capture::count(std::string_view fragment) const {
    std::size_t n = 0;
    for (const auto& l : _lines)
        if (l.find(fragment) != std::string::npos)
            ++n;
    return n;
}

} // namespace platform
