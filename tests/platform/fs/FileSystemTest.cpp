/*
 * Runs FileSystem against real folders on disk and checks each outcome twice where it matters:
 * through the class and by looking at the disk directly, so that an error in FileSystem cannot
 * hide itself. The fixture builds a new application folder, storage folder and outside file for
 * each test; the expansion folder starts unset. Synchronous calls report through their return
 * value and the captured log. The asynchronous ones only queue work, which needs a live
 * HeadlessDriver and completes when the driver steps.
 */
#include "platform/fs/FileSystem.h"
#include "platform/core/Log.h"
#include "platform/testing/HeadlessDriver.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

using platform::FileResult;
using platform::FileSystem;
using Root = platform::FileSystem::Root;
using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string, the same as an empty file, so tests that
// care about absence ask fs::exists as well.
std::string contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The unnamed stream is destroyed at the end of its statement, which flushes and closes it, so the
// content can be read as soon as this returns.
void put(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

Bytes bytesOf(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// The three folders side by side in one temporary folder, with a file outside all of them.
class FileSystemTest : public testing::Test {
protected:
    // FileSystem is constructed before the body runs, so neither folder exists at that moment; the
    // body then creates both. The application tree is filled directly on disk because FileSystem
    // refuses to write there.
    FileSystemTest() : files(temp / "app", temp / "storage") {
        put(temp / "app" / "assets" / "sd" / "ui.json", "{}");
        put(temp / "outside", "secret");
        fs::create_directories(temp / "storage");
    }

    // Declared before `files` because the paths given to its constructor come from `temp`.
    // Destruction runs the other way round, so the folder outlives the FileSystem that uses it.
    TempFolder temp;
    FileSystem files;
};

} // namespace

TEST(FileSystemFolders, StorageFolderFollowsTheEnvironment) {
    struct Row {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // An absolute XDG value wins and gets the program's folder name appended. A null, empty or
    // relative one falls back to the home folder, and when that is missing or relative too the
    // result is an empty path, not a guess based on the working folder.
    const std::vector<Row> rows = {
        {"/data", "/home/kid", "/data/quorvale"},
        {nullptr, "/home/kid", "/home/kid/.local/share/quorvale"},
        {"", "/home/kid", "/home/kid/.local/share/quorvale"},
        {"relative/data", "/home/kid", "/home/kid/.local/share/quorvale"}, // a relative value is ignored
        {nullptr, nullptr, ""},
        {nullptr, "not/absolute", ""},
    };
    // Either input may be null, and a null char pointer must not be streamed, hence the "(none)"
    // text in the message.
    for (const auto& row : rows)
        EXPECT_EQ(FileSystem::storageFolderFor(row.xdg, row.home).string(), row.expected)
            << (row.xdg ? row.xdg : "(none)") << " " << (row.home ? row.home : "(none)");
    EXPECT_TRUE(FileSystem::defaultStorageFolder().is_absolute());
    EXPECT_TRUE(FileSystem::defaultApplicationFolder().is_absolute());
}

TEST_F(FileSystemTest, FoldersAreSettings) {
    EXPECT_EQ(files.folder(Root::Application), temp / "app");
    EXPECT_EQ(files.folder(Root::Storage), temp / "storage");
    EXPECT_TRUE(files.folder(Root::Expansion).empty());

    // The expansion folder is unset here, so a lookup has to answer false and log the reason.
    platform::Log::Capture log;
    EXPECT_FALSE(files.exists(Root::Expansion, "audio/welcome.mp3"));
    EXPECT_TRUE(log.contains("the expansion folder is not set"));

    put(temp / "expansion" / "audio" / "welcome.mp3", "mp3");
    // Joining with "" adds a trailing separator. The next check expects the folder back without
    // it, so both spellings count as the same setting.
    files.setFolder(Root::Expansion, temp / "expansion" / "");
    EXPECT_EQ(files.folder(Root::Expansion), temp / "expansion");
    EXPECT_EQ(files.readText(Root::Expansion, "audio/welcome.mp3"), "mp3");
    // An empty path unsets the folder again.
    files.setFolder(Root::Expansion, {});
    EXPECT_TRUE(files.folder(Root::Expansion).empty());
}

TEST_F(FileSystemTest, CurrentIsTheNewestAlive) {
    // The fixture's own FileSystem is already registered, so it is the one to fall back to
    // whenever the others have ended.
    EXPECT_EQ(FileSystem::current(), &files);
    {
        FileSystem inner(temp / "app", temp / "storage");
        EXPECT_EQ(FileSystem::current(), &inner);
    }
    EXPECT_EQ(FileSystem::current(), &files);
    // Ending out of order (a replaced one ends after its successor began) never leaves a dead one.
    auto first = std::make_unique<FileSystem>(temp / "app", temp / "storage");
    auto second = std::make_unique<FileSystem>(temp / "app", temp / "storage");
    // The older of the two ends first: the newer must stay current, and ending that one must skip
    // the dead `first` and return to the fixture's.
    first.reset();
    EXPECT_EQ(FileSystem::current(), second.get());
    second.reset();
    EXPECT_EQ(FileSystem::current(), &files);
}

// The steps build on each other: later checks use the files written earlier, and the removals at
// the end run from the single file up to whole folders.
TEST_F(FileSystemTest, ReadsWritesListsAndDeletes) {
    EXPECT_TRUE(files.write(Root::Storage, "records/progress", bytesOf("p1")));
    EXPECT_TRUE(files.writeText(Root::Storage, "records/preferences", "prefs"));
    // read() returns an optional, and an empty optional never equals a value, so this comparison
    // also proves that the read succeeded.
    EXPECT_EQ(files.read(Root::Storage, "records/progress"), bytesOf("p1"));
    EXPECT_EQ(files.readText(Root::Storage, "records/preferences"), "prefs");
    EXPECT_EQ(contentOf(temp / "storage" / "records" / "progress"), "p1");
    EXPECT_TRUE(files.exists(Root::Storage, "records"));
    EXPECT_TRUE(files.isFolder(Root::Storage, "records"));
    EXPECT_FALSE(files.isFolder(Root::Storage, "records/progress"));
    EXPECT_EQ(files.size(Root::Storage, "records/preferences"), 5u);
    // A folder has no size: the answer is nullopt, not zero, which would look like an empty file.
    EXPECT_EQ(files.size(Root::Storage, "records"), std::nullopt);
    // The expected list is in alphabetical order although "progress" was written first, and it
    // holds bare names without the "records/" prefix.
    EXPECT_EQ(files.list(Root::Storage, "records"), (std::vector<std::string>{"preferences", "progress"}));

    // Direct mode must replace existing content just as the default mode does; here "p1" becomes
    // the longer "unpacked".
    EXPECT_TRUE(
        files.write(Root::Storage, "records/progress", bytesOf("unpacked"), FileSystem::WriteMode::Direct));
    EXPECT_EQ(files.readText(Root::Storage, "records/progress"), "unpacked");

    EXPECT_TRUE(files.makeFolders(Root::Storage, "a/b/c"));
    EXPECT_TRUE(files.isFolder(Root::Storage, "a/b/c"));
    EXPECT_TRUE(files.removeFile(Root::Storage, "records/progress"));
    EXPECT_FALSE(files.exists(Root::Storage, "records/progress"));
    EXPECT_FALSE(files.removeFile(Root::Storage, "records/progress")); // nothing there
    EXPECT_TRUE(files.removeFolder(Root::Storage, "records"));
    EXPECT_FALSE(files.exists(Root::Storage, "records"));
    EXPECT_FALSE(files.removeFolder(Root::Storage, "records"));
    EXPECT_TRUE(files.removeFolder(Root::Storage, "a"));
    // The empty path names the storage folder itself, which has to survive the removal of
    // everything inside it.
    EXPECT_TRUE(files.isFolder(Root::Storage, ""));

    EXPECT_EQ(files.readText(Root::Application, "assets/sd/ui.json"), "{}");
    EXPECT_EQ(files.list(Root::Application, ""), (std::vector<std::string>{"assets"}));
}

TEST_F(FileSystemTest, FailuresAreLoggedAndReported) {
    platform::Log::Capture log;
    EXPECT_EQ(files.read(Root::Storage, "missing"), std::nullopt);
    EXPECT_TRUE(log.contains("[FileSystem] cannot read"));
    EXPECT_EQ(files.read(Root::Application, "assets"), std::nullopt); // a folder
    EXPECT_EQ(files.list(Root::Storage, "missing"), std::nullopt);
    // Puts a folder that is not empty where the next write wants a file. The write and the
    // removeFile after it must both fail and leave "inside" in place.
    files.makeFolders(Root::Storage, "folder/inside");
    EXPECT_FALSE(files.write(Root::Storage, "folder", bytesOf("x"))); // a folder is in the way
    EXPECT_TRUE(files.isFolder(Root::Storage, "folder/inside"));
    EXPECT_FALSE(files.removeFile(Root::Storage, "folder"));
    EXPECT_TRUE(files.isFolder(Root::Storage, "folder/inside"));
    files.writeText(Root::Storage, "file", "x");
    EXPECT_FALSE(files.removeFolder(Root::Storage, "file"));
    // "file" is a regular file, so no folder can be made below it; the last check shows that the
    // attempt did not damage it.
    EXPECT_FALSE(files.makeFolders(Root::Storage, "file/sub"));
    EXPECT_EQ(files.readText(Root::Storage, "file"), "x");
}

// Every operation refuses a path that could leave its folder, and touches nothing outside.
TEST_F(FileSystemTest, PathsNeverLeaveTheirFolder) {
    // Covers climbing at the start and in the middle, absolute paths, backslashes used as
    // separators, and an embedded zero byte. The last entry passes its length, 8 + 1 + 10 = 19,
    // because a string built from the bare literal would stop at the zero and become the harmless
    // "progress".
    const std::vector<std::string> hostile = {
        "../outside",
        "records/../../outside",
        "..",
        "/etc/passwd",
        (temp / "outside").string(),
        "a\\..\\..\\outside",
        std::string("progress\0../outside", 19),
    };
    platform::Log::Capture log;
    for (const auto& path : hostile) {
        for (Root root : {Root::Application, Root::Storage}) {
            // Cleared for each path and root, so that a refusal logged in an earlier round cannot
            // satisfy the check at the end of this one.
            log.clear();
            EXPECT_FALSE(files.resolve(root, path)) << path;
            EXPECT_FALSE(files.exists(root, path));
            EXPECT_FALSE(files.read(root, path));
            EXPECT_FALSE(files.list(root, path));
            EXPECT_FALSE(files.write(root, path, bytesOf("overwritten")));
            EXPECT_FALSE(files.makeFolders(root, path));
            EXPECT_FALSE(files.removeFile(root, path));
            EXPECT_FALSE(files.removeFolder(root, path));
            EXPECT_FALSE(files.renameAside(root, path));
            EXPECT_TRUE(log.contains("[FileSystem] refused")) << path;
        }
    }
    // Both roots are direct children of the temporary folder, so "../outside" from either of them
    // would land on this file. Its content shows that nothing wrote to it or deleted it, and the
    // missing "outside.bad" that nothing renamed it.
    EXPECT_EQ(contentOf(temp / "outside"), "secret");
    EXPECT_FALSE(fs::exists(temp / "outside.bad"));
    EXPECT_TRUE(fs::exists(temp / "app" / "assets" / "sd" / "ui.json"));
}

TEST_F(FileSystemTest, TheRootFolderItselfIsNeverDeleted) {
    files.writeText(Root::Storage, "records/progress", "p");
    platform::Log::Capture log;
    // Four spellings of the storage folder itself. A removal that got through would take the saved
    // record with it, which the final read would notice.
    for (const char* root : {"", ".", "./", "records/.."}) {
        EXPECT_FALSE(files.removeFolder(Root::Storage, root)) << root;
        EXPECT_FALSE(files.write(Root::Storage, root, bytesOf("x"))) << root;
    }
    EXPECT_EQ(files.readText(Root::Storage, "records/progress"), "p");
}

TEST_F(FileSystemTest, TheApplicationFolderIsReadOnly) {
    platform::Log::Capture log;
    EXPECT_FALSE(files.write(Root::Application, "assets/new", bytesOf("x")));
    EXPECT_FALSE(files.makeFolders(Root::Application, "assets/new"));
    EXPECT_FALSE(files.removeFile(Root::Application, "assets/sd/ui.json"));
    EXPECT_FALSE(files.removeFolder(Root::Application, "assets"));
    EXPECT_FALSE(files.renameAside(Root::Application, "assets/sd/ui.json"));
    // Five attempts must give exactly five messages: an operation that fails silently, or logs the
    // refusal twice, breaks the count.
    EXPECT_EQ(log.count("the application folder is read-only"), 5u);
    EXPECT_EQ(files.readText(Root::Application, "assets/sd/ui.json"), "{}");
}

TEST_F(FileSystemTest, WritesAndDeletionsDoNotFollowLinksOutOfTheFolder) {
    fs::create_directories(temp / "elsewhere");
    put(temp / "elsewhere" / "kept", "kept");
    // The link sits inside storage but points to a folder beside it, so "link/new" looks harmless
    // as text and only a check of the disk reveals that it leaves.
    fs::create_directory_symlink(temp / "elsewhere", temp / "storage" / "link");
    platform::Log::Capture log;
    EXPECT_FALSE(files.write(Root::Storage, "link/new", bytesOf("x")));
    EXPECT_FALSE(files.removeFile(Root::Storage, "link/kept"));
    // The link itself is refused as well, and its target keeps its content.
    EXPECT_FALSE(files.removeFolder(Root::Storage, "link"));
    EXPECT_TRUE(log.contains("passes through a symbolic link"));
    EXPECT_FALSE(fs::exists(temp / "elsewhere" / "new"));
    EXPECT_EQ(contentOf(temp / "elsewhere" / "kept"), "kept");
    // Links that the installer placed may still be read through.
    EXPECT_EQ(files.readText(Root::Storage, "link/kept"), "kept");
}

TEST_F(FileSystemTest, RenameAsideKeepsTheDamagedFileBesideOlderCopies) {
    files.writeText(Root::Storage, "records/progress.bad", "older");
    files.writeText(Root::Storage, "records/progress", "damaged");
    // "progress.bad" is taken, so numbering goes on at 2. The returned value is the bare new name,
    // without the "records/" folder.
    EXPECT_EQ(files.renameAside(Root::Storage, "records/progress"), "progress.2.bad");
    EXPECT_FALSE(files.exists(Root::Storage, "records/progress"));
    EXPECT_EQ(files.readText(Root::Storage, "records/progress.bad"), "older");
    EXPECT_EQ(files.readText(Root::Storage, "records/progress.2.bad"), "damaged");
    platform::Log::Capture log;
    // The file has already been moved away, so a second attempt finds nothing to rename and fails.
    EXPECT_FALSE(files.renameAside(Root::Storage, "records/progress"));
}

TEST_F(FileSystemTest, AsynchronousWorkCompletesOnALaterFrame) {
    // The asynchronous calls need a running main loop, which the driver supplies, so it has to
    // exist before the first of them.
    platform::HeadlessDriver driver;
    files.writeText(Root::Storage, "records/progress", "old");
    std::vector<std::string> order;
    std::optional<FileResult> wrote, read, removed;
    ASSERT_TRUE(files.writeAsync(Root::Storage, "records/progress", bytesOf("new"), [&](const FileResult& r) {
        order.push_back("write");
        wrote = r;
    }));
    ASSERT_TRUE(files.readAsync(Root::Storage, "records/progress", [&](const FileResult& r) {
        order.push_back("read");
        read = r;
    }));
    ASSERT_TRUE(files.removeAsync(Root::Storage, "records", [&](const FileResult& r) {
        order.push_back("remove");
        removed = r;
    }));
    // Nothing has happened inside the calls.
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(files.readText(Root::Storage, "records/progress"), "old");

    driver.step();
    // A single step completes all three in the order of the calls. That order matters: the read
    // sees "new" because the write ran first, and it would fail if the removal of its folder came
    // before it.
    EXPECT_EQ(order, (std::vector<std::string>{"write", "read", "remove"}));
    ASSERT_TRUE(wrote && read && removed);
    EXPECT_TRUE(wrote->ok);
    EXPECT_TRUE(read->ok);
    EXPECT_EQ(read->bytes, bytesOf("new"));
    EXPECT_TRUE(removed->ok);
    EXPECT_FALSE(files.exists(Root::Storage, "records"));
}

TEST_F(FileSystemTest, AsynchronousFailuresArriveThroughTheCallback) {
    platform::HeadlessDriver driver;
    platform::Log::Capture log;
    std::vector<FileResult> results;
    auto keep = [&](const FileResult& r) { results.push_back(r); };
    // True only means that the work was accepted. Even a path that will be refused is accepted
    // here, and the failure arrives later through the callback.
    ASSERT_TRUE(files.readAsync(Root::Storage, "missing", keep));
    ASSERT_TRUE(files.readAsync(Root::Storage, "../outside", keep));
    ASSERT_TRUE(files.writeAsync(Root::Application, "assets/x", bytesOf("x"), keep));
    ASSERT_TRUE(files.removeAsync(Root::Storage, "missing", keep));
    EXPECT_TRUE(results.empty());
    driver.step();
    ASSERT_EQ(results.size(), 4u);
    for (const auto& r : results) {
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.error.empty());
        // A failed result carries an error text and no bytes, whichever operation produced it.
        EXPECT_TRUE(r.bytes.empty());
    }
    // Results arrive in call order, so index 1 belongs to "../outside".
    EXPECT_NE(results[1].error.find("refused"), std::string::npos);
    EXPECT_EQ(contentOf(temp / "outside"), "secret");
}

TEST_F(FileSystemTest, AsynchronousWorkNeedsAMainLoop) {
    platform::Log::Capture log;
    bool called = false;
    // No driver exists in this test. The call must return false at once and drop the callback, so
    // a caller that ignores the return value would wait for ever.
    EXPECT_FALSE(
        files.readAsync(Root::Application, "assets/sd/ui.json", [&](const FileResult&) { called = true; }));
    EXPECT_FALSE(called);
    EXPECT_TRUE(log.contains("no main loop"));
}
