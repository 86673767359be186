#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Starts a desktop program without a shell: argv goes to exec as it is. The program runs detached
// (its own grandchild of this process, so no zombie is left) and the game does not wait for it.
class ProcessLauncher {
public:
    static constexpr std::size_t MAX_ARGS = 16;

    // argv[0] is looked up on PATH unless it holds a '/'. True when the program was found and the
    // launch went ahead.
    static bool launchDetached(const std::vector<std::string>& argv);

    // The executable file a command name stands for, or none.
    static std::optional<std::filesystem::path> findProgram(std::string_view name);
};

} // namespace platform
