/*
 * Tests the check on zip entry names and the unpacking itself, using small archives written on the
 * spot. An unpack returns an optional error text, where no value means success. Archives with
 * names that climb out of the target, entries that are not plain files or folders, damaged bytes
 * or a target that already exists must each give an error. The refused names are also checked by
 * looking for files in the places they would have reached.
 */
#include "ZipMaker.h"
#include "support/DeviceTestSupport.h"

#include "platform/device/ArchiveUnpacker.h"

#include <sys/stat.h>

using namespace platform;

namespace {

// One name and the verdict expected for it.
struct NameRow {
    std::string name;
    bool safe;
};

class EntryNames : public ::testing::TestWithParam<NameRow> {};

TEST_P(EntryNames, OnlyNamesInsideTheFolderPass) {
    EXPECT_EQ(ArchiveUnpacker::isSafeEntryName(GetParam().name), GetParam().safe) << GetParam().name;
}

// Dots matter only when they make up a whole path part: "a..b/c.txt" and "..." pass, "a/.." does
// not, even though it would stay inside the folder. Empty parts, "." parts, backslashes, colons
// and control characters are refused outright. One trailing slash is allowed, as it marks a
// folder, but "/" alone has no name before it. The last row is one character over the longest
// name.
INSTANTIATE_TEST_SUITE_P(Device, EntryNames,
                         ::testing::Values(NameRow{"assets/hd/UI.json", true}, NameRow{"docs/", true},
                                           NameRow{"a..b/c.txt", true}, NameRow{"...", true},
                                           NameRow{"", false}, NameRow{"/", false},
                                           NameRow{"/etc/passwd", false}, NameRow{"../evil", false},
                                           NameRow{"a/../../evil", false}, NameRow{"a/..", false},
                                           NameRow{"./a", false}, NameRow{"a//b", false},
                                           NameRow{"a\\..\\b", false}, NameRow{"C:/windows", false},
                                           NameRow{"a/\x01b", false},
                                           NameRow{std::string(ArchiveUnpacker::MAX_NAME + 1, 'a'), false}));

class ArchiveUnpackerTest : public ::testing::Test {
protected:
    std::filesystem::path archive() const { return work / "archive.zip"; }
    // Two levels below the work folder, so that a name climbing one or two levels still lands
    // inside the work folder, where the tests can look for it. Neither level exists until the
    // unpack makes it.
    std::filesystem::path target() const { return work / "out" / "content"; }

    TempFolder work;
};

TEST_F(ArchiveUnpackerTest, UnpacksFilesAndFolders) {
    writeZip(archive(), {{"assets/hd/UI.json", "{\"ui\":1}"},
                         {"docs/", "", true},
                         {"empty.txt", ""},
                         {"assets/sd/a/b/c.bin", std::string("\0\1\2", 3)}});
    // The optional holds the error text, so an empty one is the good result.
    auto error = ArchiveUnpacker::unpack(archive(), target());
    ASSERT_FALSE(error.has_value()) << *error;
    EXPECT_EQ(readWholeFile(target() / "assets/hd/UI.json"), "{\"ui\":1}");
    EXPECT_TRUE(std::filesystem::is_directory(target() / "docs"));
    EXPECT_TRUE(std::filesystem::exists(target() / "empty.txt"));
    // The explicit length 3 is needed because the content starts with a zero byte, at which a
    // plain literal would end.
    EXPECT_EQ(readWholeFile(target() / "assets/sd/a/b/c.bin"), std::string("\0\1\2", 3));
}

// Entries for one archive and a piece of the error text they must cause. The fourth field of an
// entry sets its file type, as for the link and the pipe below.
struct HostileRow {
    std::vector<ZipEntry> entries;
    std::string reason;
};

// Takes its parameter through WithParamInterface because the fixture already derives from Test;
// TestWithParam would bring in a second Test base.
class HostileArchives : public ArchiveUnpackerTest, public ::testing::WithParamInterface<HostileRow> {};

TEST_P(HostileArchives, AreRefusedAndWriteNothingOutside) {
    writeZip(archive(), GetParam().entries);
    auto error = ArchiveUnpacker::unpack(archive(), target());
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find(GetParam().reason), std::string::npos) << *error;
    // Where "a/../../../evil" would land: "a/.." is the target itself, and two more steps up from
    // out/content lead to the work folder.
    EXPECT_FALSE(std::filesystem::exists(work / "evil"));
    // Where "../evil" would land, one step up from the target. That archive holds a good entry
    // first, which must not hide the bad one.
    EXPECT_FALSE(std::filesystem::exists(work / "out" / "evil"));
    EXPECT_FALSE(std::filesystem::exists("/tmp/quorvale-evil"));
}

INSTANTIATE_TEST_SUITE_P(
    Device, HostileArchives,
    ::testing::Values(HostileRow{{{"fine.txt", "ok"}, {"../evil", "x"}}, "would leave"},
                      HostileRow{{{"a/../../../evil", "x"}}, "would leave"},
                      HostileRow{{{"/tmp/quorvale-evil", "x"}}, "would leave"},
                      HostileRow{{{"link", "/etc/passwd", false, S_IFLNK}}, "not a plain file"},
                      HostileRow{{{"pipe", "", false, S_IFIFO}}, "not a plain file"},
                      // A name that is first a file and then a folder cannot be made.
                      HostileRow{{{"a", "file"}, {"a/b", "x"}}, "cannot make its folder"}));

TEST_F(ArchiveUnpackerTest, DamagedDataIsAnError) {
    const std::string content(4096, 'Q');
    writeZip(archive(), {{"data.bin", content}});
    // Change one stored byte: the checksum no longer matches.
    auto bytes = readWholeFile(archive());
    // Finding the content in the archive works only because it is stored without compression; the
    // assertion below stops the test if that changes.
    auto at = bytes.find(content);
    ASSERT_NE(at, std::string::npos);
    bytes[at + 100] = 'R';
    // The temporary stream closes at the end of this statement, so the changed archive is complete
    // on disk before it is read.
    std::ofstream(archive(), std::ios::binary | std::ios::trunc) << bytes;
    auto error = ArchiveUnpacker::unpack(archive(), target());
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("damaged"), std::string::npos) << *error;
}

TEST_F(ArchiveUnpackerTest, SomethingThatIsNotAnArchiveIsAnError) {
    std::ofstream(archive()) << "not a zip at all";
    auto error = ArchiveUnpacker::unpack(archive(), target());
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("not a readable zip archive"), std::string::npos) << *error;
    // A path with no file behind it is also answered with an error text.
    EXPECT_TRUE(ArchiveUnpacker::unpack(work / "missing.zip", target()).has_value());
}

TEST_F(ArchiveUnpackerTest, TheTargetMustBeNew) {
    writeZip(archive(), {{"a.txt", "a"}});
    // The archive itself is good, so the existing target, though empty, is the only reason left
    // for the error.
    std::filesystem::create_directories(target());
    EXPECT_TRUE(ArchiveUnpacker::unpack(archive(), target()).has_value());
}

} // namespace
