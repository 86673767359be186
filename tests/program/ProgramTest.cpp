// The game program itself, started as a player would start it: what it does with its storage folder
// before anything else runs.
#include "platform/fs/Amf3.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int EXIT_NO_STORAGE = 4;

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

struct ProgramRun {
    int status = -1;
    std::string output; // standard error and standard output together
};

// Runs the program with `arguments` (already quoted as a shell needs) and `environment` settings.
ProgramRun runProgram(const TempFolder& scratch, const std::string& environment,
                      const std::string& arguments) {
    const fs::path output = scratch / "output.txt";
    const std::string command = "env -u XDG_DATA_HOME SDL_AUDIODRIVER=dummy " + environment + " \"" +
                                std::string(QUORVALE_BINARY_DIR) + "/quorvale\" " + arguments + " > \"" +
                                output.string() + "\" 2>&1";
    const int raw = std::system(command.c_str());
    ProgramRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.output = readAll(output);
    return run;
}

struct StorageRow {
    const char* name;
    // "{file}" stands for a regular file in a scratch folder.
    const char* storage;     // given with --storage, or empty
    const char* dataHome;    // XDG_DATA_HOME, or empty
    const char* namedFolder; // what the line names
    friend void PrintTo(const StorageRow& row, std::ostream* os) { *os << row.name; }
};

class UnusableStorage : public testing::TestWithParam<StorageRow> {};

std::string expand(std::string text, const fs::path& file) {
    const std::string mark = "{file}";
    if (auto at = text.find(mark); at != std::string::npos)
        text.replace(at, mark.size(), file.string());
    return text;
}

// A storage folder that cannot be made or written ends the program at once, before any window or
// game: one line naming the folder, and a non-zero status. Permissions are not relied on (the tests
// may run as root): these places cannot hold a folder for anyone.
TEST_P(UnusableStorage, EndsTheProgramWithOneLineAndAFailingStatus) {
    const auto& row = GetParam();
    TempFolder scratch;
    const fs::path file = scratch / "a-file";
    writeAll(file, "not a folder");
    std::string environment;
    if (*row.dataHome)
        environment = "XDG_DATA_HOME=\"" + expand(row.dataHome, file) + "\"";
    std::string arguments = "--headless --frames 5";
    if (*row.storage)
        arguments += " --storage \"" + expand(row.storage, file) + "\"";

    const ProgramRun run = runProgram(scratch, environment, arguments);
    EXPECT_EQ(run.status, EXIT_NO_STORAGE) << run.output;
    const auto lines = linesOf(run.output);
    ASSERT_EQ(lines.size(), 1u) << run.output;
    EXPECT_TRUE(lines[0].starts_with("quorvale: the storage folder " + expand(row.namedFolder, file) +
                                     " cannot be used ("))
        << lines[0];
    EXPECT_NE(lines[0].find("--storage DIR"), std::string::npos) << lines[0];
    EXPECT_EQ(readAll(file), "not a folder");
}

INSTANTIATE_TEST_SUITE_P(
    Places, UnusableStorage,
    testing::Values(StorageRow{"UnderARegularFile", "{file}/storage", "", "{file}/storage"},
                    StorageRow{"ARegularFile", "{file}", "", "{file}"},
                    StorageRow{"DevNull", "/dev/null", "", "/dev/null"},
                    StorageRow{"UnderProc", "/proc/quorvale-storage", "", "/proc/quorvale-storage"},
                    StorageRow{"DataHomeIsDevNull", "", "/dev/null", "/dev/null/quorvale"},
                    StorageRow{"DataHomeIsARegularFile", "", "{file}", "{file}/quorvale"},
                    StorageRow{"DataHomeUnderProc", "", "/proc/self/quorvale",
                               "/proc/self/quorvale/quorvale"}),
    [](const auto& info) { return std::string(info.param.name); });

// A folder that can be written is made (parents included) and left with nothing of the check in it.
TEST(ProgramStorage, AWritableFolderIsMadeAndTheGameRuns) {
    TempFolder scratch;
    const fs::path storage = scratch / "deep" / "storage";
    const ProgramRun run =
        runProgram(scratch, "", "--headless --frames 2 --storage \"" + storage.string() + "\"");
    EXPECT_EQ(run.status, 0) << run.output;
    ASSERT_TRUE(fs::is_directory(storage));
    for (const auto& entry : fs::directory_iterator(storage))
        EXPECT_EQ(entry.path().filename().string().find("probe"), std::string::npos) << entry.path();
}

// Damage inside the unpacked content is repaired by the next start, which plays normally and never
// touches the player's records: a deleted UI package (without which nothing can be drawn) and a
// challenge package garbled in place are both unpacked again.
TEST(ProgramStorage, AStartRepairsDamagedUnpackedContentAndKeepsTheRecords) {
    TempFolder scratch;
    const fs::path storage = scratch / "storage";
    const std::string arguments = "--headless --frames 40 --storage \"" + storage.string() + "\"";
    ASSERT_EQ(runProgram(scratch, "", arguments).status, 0);
    const fs::path main = storage / "expansion" / "main";
    const fs::path ui = main / "assets/sd/UI.art";
    const fs::path drum = main / "assets/sd/challenges/WarDrum.art";
    const std::string uiBytes = readAll(ui);
    const std::string drumBytes = readAll(drum);
    ASSERT_FALSE(uiBytes.empty());
    ASSERT_FALSE(drumBytes.empty());

    // Records the next start must leave as they are.
    const fs::path records = storage / "records";
    const auto progress = platform::Amf3::encode(
        platform::Value::object({{"achievements", platform::Value::array({"warDrum_score1"})},
                                 {"facts", platform::Value::array({"warDrum"})},
                                 {"narrations", platform::Value::array()}}));
    writeAll(records / "progress", std::string(progress.begin(), progress.end()));
    const auto best = platform::Amf3::encode(platform::Value::object({{"highscore", 4321}}));
    writeAll(records / "warDrum", std::string(best.begin(), best.end()));
    std::vector<std::pair<fs::path, std::string>> before;
    for (const char* key : {"progress", "warDrum"})
        before.emplace_back(records / key, readAll(records / key));

    fs::remove(ui);
    std::string garbled = drumBytes;
    for (std::size_t i = 0; i < garbled.size(); i += 7)
        garbled[i] = static_cast<char>(garbled[i] ^ 0x5a);
    writeAll(drum, garbled);
    // The same size, written at another time: only its bytes tell.
    fs::last_write_time(drum, fs::last_write_time(drum) - std::chrono::hours(1));

    const ProgramRun run = runProgram(scratch, "", arguments + " --challenge warDrum");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("[ExpansionFiles] unpacked again 2 missing or damaged files in "),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("unpacked the main expansion file"), std::string::npos);
    EXPECT_EQ(run.output.find("missing '"), std::string::npos) << run.output;
    EXPECT_EQ(readAll(ui), uiBytes);
    EXPECT_EQ(readAll(drum), drumBytes);
    for (const auto& [path, bytes] : before)
        EXPECT_EQ(readAll(path), bytes) << path;

    // Sound content is taken as it is on the start after.
    const ProgramRun again = runProgram(scratch, "", arguments);
    EXPECT_EQ(again.status, 0);
    EXPECT_NE(again.output.find("the main content is already unpacked"), std::string::npos) << again.output;
}

} // namespace
