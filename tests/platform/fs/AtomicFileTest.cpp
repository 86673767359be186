#include "platform/fs/AtomicFile.h"
#include "platform/core/Log.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using platform::AtomicFile;
using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

namespace {

Bytes contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Recognisable content: a torn or mixed file never equals either pattern.
Bytes pattern(std::uint8_t seed, std::size_t size) {
    Bytes b(size);
    for (std::size_t i = 0; i < size; ++i)
        b[i] = static_cast<std::uint8_t>(seed + i * 31 + (i >> 10));
    return b;
}

Bytes text(const char* s) {
    return Bytes(s, s + std::char_traits<char>::length(s));
}

// Runs `child` in a forked process and returns its exit code (or -1 when it did not exit).
template <class F> int inChild(F child) {
    pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(child());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(AtomicFile, WritesAndReplacesLeavingNoTemporary) {
    TempFolder dir;
    auto path = dir / "record";
    ASSERT_TRUE(AtomicFile::write(path, text("first")));
    EXPECT_EQ(contentOf(path), text("first"));
    ASSERT_TRUE(AtomicFile::write(path, text("second, longer")));
    ASSERT_TRUE(AtomicFile::write(path, Bytes{}));
    EXPECT_TRUE(contentOf(path).empty());
    EXPECT_EQ(AtomicFile::temporaryFor(path), dir / ".record.tmp");
    EXPECT_FALSE(fs::exists(AtomicFile::temporaryFor(path)));
}

TEST(AtomicFile, AFailedReplaceKeepsWhatWasThere) {
    TempFolder dir;
    // A folder in the way of the record cannot be replaced by a file.
    auto path = dir / "record";
    fs::create_directories(path / "inside");
    platform::Log::Capture log;
    EXPECT_FALSE(AtomicFile::write(path, text("new")));
    EXPECT_TRUE(fs::is_directory(path / "inside"));
    EXPECT_FALSE(fs::exists(AtomicFile::temporaryFor(path)));
    EXPECT_TRUE(log.contains("[AtomicFile] cannot replace"));

    // A folder that does not exist.
    EXPECT_FALSE(AtomicFile::write(dir / "missing" / "record", text("x")));
    EXPECT_TRUE(log.contains("[AtomicFile] cannot create"));
}

TEST(AtomicFile, AFullDiskKeepsTheOldContent) {
    TempFolder dir;
    auto path = dir / "record";
    const Bytes old = pattern(1, 1000);
    ASSERT_TRUE(AtomicFile::write(path, old));
    // The file-size limit stands in for a full disk: the write stops part way with an error.
    int code = inChild([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        platform::Log::setEcho(false);
        if (AtomicFile::write(path, pattern(2, 100000)))
            return 1;
        if (contentOf(path) != old)
            return 2;
        if (fs::exists(AtomicFile::temporaryFor(path)))
            return 3;
        return 0;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(contentOf(path), old);
}

TEST(AtomicFile, ALeftoverTemporaryOrPlantedLinkIsReplaced) {
    TempFolder dir;
    auto path = dir / "record";
    auto victim = dir / "victim";
    std::ofstream(victim) << "untouched";
    fs::create_symlink(victim, AtomicFile::temporaryFor(path));
    ASSERT_TRUE(AtomicFile::write(path, text("record")));
    EXPECT_EQ(contentOf(path), text("record"));
    EXPECT_EQ(contentOf(victim), text("untouched"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(AtomicFile::temporaryFor(path))));
}

// Each damaged copy is kept under a name of its own: an older copy is never replaced.
TEST(AtomicFile, RenameAsideKeepsEveryCopy) {
    TempFolder dir;
    auto path = dir / "progress";
    for (const char* damage : {"first damage", "second damage", "third damage"}) {
        std::ofstream(path) << damage;
        ASSERT_TRUE(AtomicFile::renameAside(path));
        EXPECT_FALSE(fs::exists(path));
    }
    EXPECT_EQ(AtomicFile::asideFor(path), dir / "progress.bad");
    EXPECT_EQ(AtomicFile::asideFor(path, 3), dir / "progress.3.bad");
    EXPECT_EQ(contentOf(dir / "progress.bad"), text("first damage"));
    EXPECT_EQ(contentOf(dir / "progress.2.bad"), text("second damage"));
    EXPECT_EQ(contentOf(dir / "progress.3.bad"), text("third damage"));
    std::ofstream(path) << "fourth damage";
    EXPECT_EQ(AtomicFile::renameAside(path), dir / "progress.4.bad");

    platform::Log::Capture log;
    EXPECT_FALSE(AtomicFile::renameAside(path));
    EXPECT_TRUE(log.contains("[AtomicFile] cannot rename aside"));
}

// A writer process saves two contents in turn and is killed at varied moments, many times over;
// the file must hold one of the two contents, whole, every time.
TEST(AtomicFile, KillingTheWriterNeverLeavesAPartialFile) {
    constexpr int KILLS = 200;
    TempFolder dir;
    auto path = dir / "record";
    const Bytes first = pattern(7, 192 * 1024);
    const Bytes second = pattern(99, 128 * 1024 + 17);
    ASSERT_TRUE(AtomicFile::write(path, first));

    int interrupted = 0;
    for (int round = 0; round < KILLS; ++round) {
        int progress[2];
        ASSERT_EQ(::pipe(progress), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(progress[0]);
            for (unsigned n = 0;; ++n) {
                if (!AtomicFile::write(path, n % 2 ? first : second))
                    ::_exit(1);
                char done = 1;
                if (::write(progress[1], &done, 1) != 1)
                    ::_exit(2);
            }
        }
        ::close(progress[1]);
        // Wait for 0 to 2 completed saves, then for a varied number of steps into the next one.
        bool childAlive = true;
        for (int saves = round % 3; saves > 0 && childAlive; --saves) {
            char done;
            childAlive = ::read(progress[0], &done, 1) == 1;
        }
        volatile unsigned sink = 0;
        for (unsigned step = 0, steps = (round * 7919u) % 60000u; step < steps; ++step)
            sink = sink + step;
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ::close(progress[0]);
        ASSERT_TRUE(childAlive) << "the writer failed in round " << round;
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself in round " << round;

        Bytes now = contentOf(path);
        ASSERT_TRUE(now == first || now == second)
            << "round " << round << ": the file holds " << now.size() << " bytes of neither content";
        if (fs::exists(AtomicFile::temporaryFor(path)))
            ++interrupted;
    }
    RecordProperty("interruptedSaves", interrupted);
    // Nearly every kill lands inside a save; at least some must have, or nothing was tested.
    EXPECT_GT(interrupted, 0);
    ASSERT_TRUE(AtomicFile::write(path, second));
    EXPECT_EQ(contentOf(path), second);
    EXPECT_FALSE(fs::exists(AtomicFile::temporaryFor(path)));
}
