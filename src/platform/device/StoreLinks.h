#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Store pages and other links the game opens. Headless they are only recorded. In a window a link
// that passes a strict check (an http, https or market address of plain URL characters) goes to the
// desktop's URL handler as one argument of its own, with no shell between, so no text of the link
// can change the command that runs.
class StoreLinks {
public:
    static constexpr const char* SERVICE = "storeLinks";
    static constexpr const char* URL_HANDLER = "xdg-open";
    static constexpr std::size_t MAX_URL = 2048;

    // Runs a program given as argv (argv[0] names it); true when it was started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    // True when the link was opened (in a window) or recorded (headless).
    static bool open(std::string_view url);
    static bool isSafeUrl(std::string_view url);

    // What starts the URL handler (ProcessLauncher unless replaced; tests replace it).
    static void setLauncher(Launcher launcher);
    static void resetSettings();
};

} // namespace platform
