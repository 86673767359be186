#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The log sink: plain text lines, always valid UTF-8 (a byte that is not is written as "\xNN"). By
// default lines go to standard error; a `Log::Capture` collects them instead (tests read what was
// logged), and captures nest.
class Log {
public:
    static void write(std::string_view line);

    // Silences standard-error output (a quiet test run or a benchmark); captures still collect.
    static void setEcho(bool echo);

    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;

        const std::vector<std::string>& lines() const { return _lines; }
        bool contains(std::string_view fragment) const;
        std::size_t count(std::string_view fragment) const;
        void clear() { _lines.clear(); }

    private:
        friend class Log;
        std::vector<std::string> _lines;
        Capture* _outer;
    };
};

} // namespace platform
