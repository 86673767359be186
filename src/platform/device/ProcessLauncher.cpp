#include "platform/device/ProcessLauncher.h"

#include <cerrno>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {

std::optional<std::filesystem::path> ProcessLauncher::findProgram(std::string_view name) {
    if (name.empty())
        return std::nullopt;
    auto usable = [](const std::filesystem::path& p) {
        std::error_code ec;
        return std::filesystem::is_regular_file(p, ec) && ::access(p.c_str(), X_OK) == 0;
    };
    if (name.find('/') != std::string_view::npos) {
        std::filesystem::path p(name);
        return usable(p) ? std::optional(p) : std::nullopt;
    }
    const char* path = std::getenv("PATH");
    std::string_view dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!dirs.empty()) {
        auto colon = dirs.find(':');
        auto dir = dirs.substr(0, colon);
        dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
        // Only absolute folders: a relative PATH entry would depend on the working folder.
        if (dir.empty() || dir.front() != '/')
            continue;
        auto candidate = std::filesystem::path(dir) / name;
        if (usable(candidate))
            return candidate;
    }
    return std::nullopt;
}

bool ProcessLauncher::launchDetached(const std::vector<std::string>& argv) {
    if (argv.empty() || argv.size() > MAX_ARGS)
        return false;
    auto program = findProgram(argv.front());
    if (!program)
        return false;
    // Everything exec needs is built before fork: the child only calls fork, exec and _exit.
    std::string file = program->string();
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        pid_t grandchild = ::fork();
        if (grandchild == 0) {
            // The handler needs none of the game's open files, nor its terminal session.
            ::close_range(3, ~0U, 0);
            ::setsid();
            ::execv(file.c_str(), args.data());
            ::_exit(127);
        }
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace platform
