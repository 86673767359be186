/*
 * Tests the facility that finds a large archive, checks it against a request, unpacks it into the
 * storage folder and reports the outcome as an event on a later frame. Content goes to a working
 * folder first and ends up in "main", with a stamp beside it that names the archive and lists the
 * files. A later delivery compares stamp and folder to decide between taking the content as it is,
 * restoring single files and unpacking afresh. The fixture collects the events, so the usual order
 * in a test is deliver, step the driver, then read the reports.
 */
#include "ZipMaker.h"
#include "support/DeviceTestSupport.h"

#include "platform/core/Log.h"
#include "platform/device/CallRecord.h"
#include "platform/device/ExpansionFiles.h"

#include <chrono>

using namespace platform;

namespace {

namespace fs = std::filesystem;

constexpr const char* ARCHIVE_NAME = "main.100.org.example.game.obb";
constexpr const char* PUBLIC_KEY = "MIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8AMIIBCgKCAQEAtestkeyNOTREAL";
const std::string UI_JSON = "{\"symbols\":[\"loading\",\"corner\",\"tint\"]}";

class ExpansionFilesTest : public DeviceFixture {
protected:
    // Listens for both outcomes before any test body runs, so a test can tell one report from two,
    // or from none, by the size of the list.
    ExpansionFilesTest() {
        facility.addEventListener(ExpansionEvent::COMPLETE, [this](Event& e) { heard(e); });
        facility.addEventListener(ExpansionEvent::ERROR, [this](Event& e) { heard(e); });
    }

    void heard(Event& e) {
        // The cast to a reference throws if the event is of another type, so a wrong event fails
        // the test. The texts are copied out for reading after the dispatch.
        auto& x = dynamic_cast<ExpansionEvent&>(e);
        reports.push_back({x.type(), x.mainFolder, x.message});
    }

    // The archive in the application folder, and a request that matches it.
    ExpansionRequest makeArchive(const std::string& name = ARCHIVE_NAME,
                                 std::vector<ZipEntry> entries = {{"assets/hd/UI.json", UI_JSON},
                                                                  {"docs/privacy.html", "<p>privacy</p>"}}) {
        writeZip(app / name, entries);
        ExpansionRequest request;
        request.publicKey = PUBLIC_KEY;
        request.version = "100";
        // Read from the file just written, so the size always matches the archive; tests of a
        // wrong size change it afterwards.
        request.sizeText = std::to_string(fs::file_size(app / name));
        request.fileName = name;
        // This folder does not decide where the content goes: the tests find it under the storage
        // folder whatever is asked for here.
        request.outputFolder = "/Android/data/";
        return request;
    }

    // Holds unpacked content only. The stamp and the working folder lie next to it in "expansion",
    // so they are never mixed with files from the archive.
    fs::path mainFolder() const { return storage / "expansion" / "main"; }

    // One event as plain texts. A failed delivery is told by its type and message, a finished one
    // by its type and folder.
    struct Report {
        std::string type;
        std::string folder;
        std::string message;
    };
    ExpansionFiles facility;
    std::vector<Report> reports;
};

TEST_F(ExpansionFilesTest, UnpacksIntoTheStorageFolderAndReportsOnALaterFrame) {
    Log::Capture log;
    facility.deliver(makeArchive());
    // The report waits for a frame even though the request is already known, so code that adds its
    // listener right after delivering still hears it.
    EXPECT_TRUE(reports.empty());
    driver.step();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].type, ExpansionEvent::COMPLETE);
    // The event's folder ends with a slash, so a relative name can be appended directly, as the
    // next check does. The facility's own path has none.
    EXPECT_EQ(reports[0].folder, mainFolder().string() + "/");
    EXPECT_EQ(readWholeFile(reports[0].folder + "assets/hd/UI.json"), UI_JSON);
    EXPECT_EQ(facility.mainFolder(), mainFolder());
    // The file system's expansion root now points at the content, so code that reads through that
    // root finds it without knowing the facility.
    EXPECT_EQ(files.folder(FileSystem::Root::Expansion), mainFolder());
    EXPECT_TRUE(log.contains("unpacked the main expansion file"));
    // The working folder must be gone after success; a leftover would mean that the content was
    // copied or only partly moved.
    EXPECT_FALSE(fs::exists(storage / "expansion" / ExpansionFiles::UNPACKING_NAME));
}

TEST_F(ExpansionFilesTest, PathsResolveInsideTheUnpackedFolder) {
    // Before a delivery has finished there is no folder to resolve in, so even a good name gives
    // nothing.
    EXPECT_FALSE(facility.resolve("docs/privacy.html").has_value());
    facility.deliver(makeArchive());
    driver.step();
    auto page = facility.resolve("docs/privacy.html");
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(readWholeFile(*page), "<p>privacy</p>");
    // Two steps up from docs/privacy.html is the content folder itself.
    EXPECT_EQ(page->parent_path().parent_path(), mainFolder());
    // Paths that leave the folder give nothing: in "docs/../../main.stamp" the first ".." returns
    // to the content folder and the second leaves it. Absolute and empty paths are refused as
    // well.
    for (const char* outside : {"../main.stamp", "/etc/passwd", "docs/../../main.stamp", ""})
        EXPECT_FALSE(facility.resolve(outside).has_value()) << outside;
}

TEST_F(ExpansionFilesTest, ASecondDeliverySkipsTheUnpackButStillReportsLater) {
    auto request = makeArchive();
    facility.deliver(request);
    driver.step();
    // A file the archive does not hold shows whether the folder was made again.
    std::ofstream(mainFolder() / "marker") << "kept";

    Log::Capture log;
    // A new object has no memory of the first delivery, so what it knows must come from the stamp
    // and the folder on disk.
    ExpansionFiles again;
    std::string folder;
    again.addEventListener(ExpansionEvent::COMPLETE,
                           [&](Event& e) { folder = dynamic_cast<ExpansionEvent&>(e).mainFolder; });
    again.deliver(request);
    // Even with nothing to unpack the report is not sent from inside the call, so callers see the
    // same order of events on both paths.
    EXPECT_TRUE(folder.empty());
    driver.step();
    EXPECT_EQ(folder, mainFolder().string() + "/");
    EXPECT_TRUE(fs::exists(mainFolder() / "marker"));
    EXPECT_TRUE(log.contains("already unpacked"));
}

TEST_F(ExpansionFilesTest, ANewArchiveReplacesTheOldContent) {
    facility.deliver(makeArchive());
    driver.step();
    std::ofstream(mainFolder() / "marker") << "old";
    fs::remove(app / ARCHIVE_NAME);
    // The name differs from the one in the stamp, which makes the old content stale. The helper
    // still sets version 100, but a given name decides which archive is used.
    facility.deliver(makeArchive("main.101.org.example.game.obb", {{"assets/hd/UI.json", "{\"v\":101}"}}));
    driver.step();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].type, ExpansionEvent::COMPLETE);
    // The folder is replaced and not merged: a file unknown to the new archive does not survive.
    EXPECT_FALSE(fs::exists(mainFolder() / "marker"));
    EXPECT_EQ(readWholeFile(mainFolder() / "assets/hd/UI.json"), "{\"v\":101}");
}

TEST_F(ExpansionFilesTest, AnInterruptedUnpackIsNeverTakenForAFinishedOne) {
    auto request = makeArchive();
    // What a run cut short leaves: a half-made folder, or content moved in place but not stamped.
    fs::create_directories(storage / "expansion" / ExpansionFiles::UNPACKING_NAME / "assets");
    fs::create_directories(mainFolder());
    std::ofstream(mainFolder() / "half") << "half";
    facility.deliver(request);
    driver.step();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].type, ExpansionEvent::COMPLETE);
    // Content without a stamp counts as unfinished. Its disappearance shows that the folder was
    // replaced as a whole and not topped up.
    EXPECT_FALSE(fs::exists(mainFolder() / "half"));
    EXPECT_EQ(readWholeFile(mainFolder() / "assets/hd/UI.json"), UI_JSON);
    EXPECT_FALSE(fs::exists(storage / "expansion" / ExpansionFiles::UNPACKING_NAME));
}

// The stamp lists the unpacked files; a later delivery unpacks again, with one line, what is missing,
// cut short or garbled, keeps the sound files and anything else in the folder, and takes the rest
// as it is.
TEST_F(ExpansionFilesTest, MissingOrDamagedFilesAreUnpackedAgain) {
    const std::string art(300, 'a');
    auto request = makeArchive(ARCHIVE_NAME, {{"assets/hd/UI.json", UI_JSON},
                                              {"assets/sd/UI.art", art},
                                              {"assets/sd/challenges/WarDrum.art", "drum"},
                                              {"docs/privacy.html", "<p>privacy</p>"}});
    facility.deliver(request);
    driver.step();
    // The stamp's list starts with the number of files, 4 for the entries above, on a line after
    // the header.
    EXPECT_NE(readWholeFile(storage / "expansion" / ExpansionFiles::STAMP_NAME).find("\nfiles 4\n"),
              std::string::npos);
    std::ofstream(mainFolder() / "marker") << "kept";
    fs::remove(mainFolder() / "assets/sd/UI.art");
    // The same length as "drum", so the size alone does not show the damage and the bytes must be
    // compared.
    std::ofstream(mainFolder() / "assets/sd/challenges/WarDrum.art") << "drun";
    auto drum = mainFolder() / "assets/sd/challenges/WarDrum.art";
    // Moves the time well away from the one at the unpack. Without this the write could fall
    // within the same clock tick and leave the file looking untouched.
    fs::last_write_time(drum, fs::last_write_time(drum) - std::chrono::hours(1));
    // Three bytes where the archive has fourteen, so this file is already given away by its size.
    std::ofstream(mainFolder() / "docs/privacy.html") << "<p>";
    // Touched, but its bytes are sound: not unpacked again.
    auto json = mainFolder() / "assets/hd/UI.json";
    fs::last_write_time(json, fs::last_write_time(json) - std::chrono::hours(2));

    Log::Capture log;
    ExpansionFiles again;
    again.deliver(request);
    driver.step();
    EXPECT_EQ(readWholeFile(mainFolder() / "assets/sd/UI.art"), art);
    EXPECT_EQ(readWholeFile(drum), "drum");
    EXPECT_EQ(readWholeFile(mainFolder() / "docs/privacy.html"), "<p>privacy</p>");
    // The marker shows that the folder was repaired in place, since a whole unpack would have
    // removed it.
    EXPECT_EQ(readWholeFile(mainFolder() / "marker"), "kept");
    // One line for the whole repair, however many files it covers. UI.json is not named in it,
    // although its time was changed.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "[ExpansionFiles] unpacked again 3 missing or damaged files in " +
                                  mainFolder().string() +
                                  ": assets/sd/UI.art, assets/sd/challenges/WarDrum.art, docs/privacy.html");

    log.clear();
    // A third delivery finds nothing to do, so the repair must have left the stamp and the files
    // in agreement; otherwise each start would repair again.
    ExpansionFiles third;
    third.deliver(request);
    driver.step();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("already unpacked"));
    EXPECT_TRUE(fs::exists(mainFolder() / "marker"));
}

// A stamp without a list (an earlier unpack's) or with a list that is not whole and sound, a name
// that would leave the folder included, is not trusted: everything is unpacked afresh.
TEST_F(ExpansionFilesTest, AStampWithoutASoundListGetsAWholeUnpack) {
    auto request = makeArchive();
    const auto stamp = storage / "expansion" / ExpansionFiles::STAMP_NAME;
    // The same size and name as in the request, so the header matches and only the list after it
    // can cause the new unpack.
    const std::string header = request.sizeText + " " + ARCHIVE_NAME + "\n";
    // In turn: no list at all, a list that promises two files but names one, and a complete list
    // whose only name climbs out of the folder.
    for (const std::string& list : {std::string(), std::string("files 2\n14 0 0 docs/privacy.html\n"),
                                    std::string("files 1\n1 0 0 ../../outside\n")}) {
        // Each round first brings the folder and its stamp into a good state, so it does not
        // depend on what the round before left.
        facility.deliver(request);
        driver.step();
        // Must come after the delivery above and before the next one: its loss shows that the
        // folder was made anew.
        std::ofstream(mainFolder() / "marker") << "old";
        std::ofstream(stamp, std::ios::trunc) << header << list;
        Log::Capture log;
        ExpansionFiles again;
        again.deliver(request);
        driver.step();
        EXPECT_TRUE(log.contains("unpacked the main expansion file")) << list;
        EXPECT_FALSE(fs::exists(mainFolder() / "marker")) << list;
        EXPECT_EQ(readWholeFile(mainFolder() / "assets/hd/UI.json"), UI_JSON);
    }
}

struct BadRequestRow {
    std::string sizeText; // "=" keeps the archive's true size
    std::string fileName; // "=" keeps the archive's name
    std::string fragment;
};

// Takes the listeners, the archive helper and the report list from the fixture and adds only the
// row.
class BadRequests : public ExpansionFilesTest, public ::testing::WithParamInterface<BadRequestRow> {};

TEST_P(BadRequests, ReportAnErrorOnALaterFrameWithALogLine) {
    const auto& row = GetParam();
    auto request = makeArchive();
    if (row.sizeText != "=")
        request.sizeText = row.sizeText;
    if (row.fileName != "=")
        request.fileName = row.fileName;
    Log::Capture log;
    facility.deliver(request);
    // Even an error found at once, such as a size that is not a number, is held back until a
    // frame.
    EXPECT_TRUE(reports.empty());
    driver.step();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].type, ExpansionEvent::ERROR);
    EXPECT_NE(reports[0].message.find(row.fragment), std::string::npos) << reports[0].message;
    // The same text must be in the event for the caller and in the log for whoever reads it later.
    EXPECT_TRUE(log.contains(row.fragment));
    // A request that fails its checks leaves no content and no stamp, so a later good one starts
    // from nothing.
    EXPECT_FALSE(fs::exists(mainFolder()));
    EXPECT_FALSE(fs::exists(storage / "expansion" / ExpansionFiles::STAMP_NAME));
}

// The first row is a proper number that differs from the real size. The next four are not accepted
// as numbers: empty, negative, with something after the digits, and too large for 64 bits. The
// last three concern the name: one is not in the folder, while a path with ".." and a leading dot
// are refused for their form.
INSTANTIATE_TEST_SUITE_P(
    Device, BadRequests,
    ::testing::Values(BadRequestRow{"12", "=", "its descriptor says 12"},
                      BadRequestRow{"", "=", "is not a number"}, BadRequestRow{"-5", "=", "is not a number"},
                      BadRequestRow{"12 34", "=", "is not a number"},
                      BadRequestRow{"99999999999999999999999", "=", "is not a number"},
                      BadRequestRow{"=", "main.100.other.obb", "is not in"},
                      BadRequestRow{"=", "../main.100.org.example.game.obb", "not a plain"},
                      BadRequestRow{"=", ".hidden.obb", "not a plain"}));

TEST_F(ExpansionFilesTest, AHostileEntryFailsTheUnpack) {
    // The good entry comes first, so it may already be written when the second one is met.
    auto request = makeArchive(ARCHIVE_NAME, {{"assets/ok.txt", "ok"}, {"../../evil.txt", "evil"}});
    Log::Capture log;
    facility.deliver(request);
    driver.step();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].type, ExpansionEvent::ERROR);
    EXPECT_TRUE(log.contains("would leave the unpack folder"));
    // The content folder is not made at all, so no caller can find the good entry of a failed
    // archive and take it for complete content.
    EXPECT_FALSE(fs::exists(mainFolder()));
    // Where "../../evil.txt" would land, two steps up from the working folder inside "expansion".
    EXPECT_FALSE(fs::exists(storage / "evil.txt"));
    EXPECT_FALSE(fs::exists(storage / "expansion" / ExpansionFiles::UNPACKING_NAME));
}

TEST_F(ExpansionFilesTest, TheArchiveIsFoundByItsVersionWhenNoNameIsGiven) {
    auto request = makeArchive();
    // Without a name the archive is looked up by the version in the request, here 100, which fits
    // the one file in the folder.
    request.fileName.clear();
    facility.deliver(request);
    driver.step();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].type, ExpansionEvent::COMPLETE);

    // Adds a second archive for version 100; the request it returns is not needed. With two
    // candidates the facility reports an error and does not pick one.
    makeArchive("main.100.org.example.other.obb");
    facility.deliver(request);
    driver.step();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NE(reports[1].message.find("several"), std::string::npos);
}

TEST_F(ExpansionFilesTest, TheArchiveFolderIsASetting) {
    TempFolder elsewhere;
    auto request = makeArchive();
    fs::rename(app / ARCHIVE_NAME, elsewhere / ARCHIVE_NAME);
    // The facility already exists at this point, so the folder is read when a delivery starts and
    // not when the object is made.
    ExpansionFiles::setArchiveFolder(elsewhere.path());
    facility.deliver(request);
    driver.step();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].type, ExpansionEvent::COMPLETE);
}

TEST_F(ExpansionFilesTest, AnAbsentFacilityReportsAnError) {
    ExpansionFiles::setMode(ExpansionFiles::Mode::Absent);
    EXPECT_FALSE(ExpansionFiles::isSupported());
    // The archive and the request are good, so the mode is the only cause of the error. It arrives
    // a frame later like the other errors.
    facility.deliver(makeArchive());
    EXPECT_TRUE(reports.empty());
    driver.step();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].type, ExpansionEvent::ERROR);
    EXPECT_FALSE(fs::exists(mainFolder()));
}

TEST_F(ExpansionFilesTest, AFacilityThatNeverCompletesStaysSilent) {
    ExpansionFiles::setMode(ExpansionFiles::Mode::NeverCompletes);
    // This mode still counts as supported, so a caller cannot tell in advance that no report will
    // come.
    EXPECT_TRUE(ExpansionFiles::isSupported());
    facility.deliver(makeArchive());
    driver.step(30);
    EXPECT_TRUE(reports.empty());
    // Nothing is unpacked quietly either; the record of the call is the only trace.
    EXPECT_FALSE(fs::exists(mainFolder()));
    EXPECT_EQ(CallRecord::count(ExpansionFiles::SERVICE, "deliver"), 1u);
}

TEST_F(ExpansionFilesTest, ModesHaveNames) {
    EXPECT_EQ(ExpansionFiles::modeNamed("absent"), ExpansionFiles::Mode::Absent);
    EXPECT_EQ(ExpansionFiles::modeNamed("never-completes"), ExpansionFiles::Mode::NeverCompletes);
    EXPECT_EQ(ExpansionFiles::modeNamed("delivers"), ExpansionFiles::Mode::Delivers);
    // An unknown name gives an empty optional and not a default mode, so the caller must handle
    // it.
    EXPECT_FALSE(ExpansionFiles::modeNamed("sometimes").has_value());
}

TEST_F(ExpansionFilesTest, AReleasedFacilityReportsNothing) {
    facility.deliver(makeArchive());
    // Comes after the delivery but before the frame that would report it, so the pending report
    // has to be dropped.
    facility.dispose();
    driver.step(2);
    EXPECT_TRUE(reports.empty());
}

TEST_F(ExpansionFilesTest, TheStoreKeyAndTheFileNameStayOutOfTheLog) {
    Log::Capture log;
    auto request = makeArchive();
    facility.deliver(request);
    driver.step();
    // The archive holds more than one byte, so this second delivery takes the error path. Both the
    // success and the failure are then covered by the checks on the log.
    request.sizeText = "1";
    facility.deliver(request);
    driver.step();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_FALSE(log.contains(PUBLIC_KEY));
    // Part of the archive's name, which belongs in the request and the stamp but in no log line.
    EXPECT_FALSE(log.contains("org.example.game"));
    for (const auto& call : CallRecord::of(ExpansionFiles::SERVICE))
        for (const auto& arg : call.args)
            EXPECT_EQ(arg.toString().find(PUBLIC_KEY), std::string::npos);
}

} // namespace
