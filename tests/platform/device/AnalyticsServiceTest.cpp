/*
 * Drives the analytics service through a device fixture with its own storage folder and checks
 * what reaches the disk, the call record and the log. Calls on the service append one JSON line
 * each to a file in that folder, which the tests read back as text and split into lines. Recording
 * is separate from writing: an absent or disposed service still leaves call records but no file.
 * The remaining cases cover escaping, a full file, a folder that cannot be written and the time
 * stamp.
 */
#include "support/DeviceTestSupport.h"

#include "platform/core/Log.h"
#include "platform/device/AnalyticsService.h"
#include "platform/device/CallRecord.h"

#include <sstream>

using namespace platform;

namespace {

constexpr const char* APP_KEY = "feedc0ffee0123456789abc-11111111-2222-3333-4444-555555555555";

// Splits at each newline and drops it, so "a\nb\n" gives two lines with no empty third, and empty
// text gives none. The size of the result is therefore the number of entries written.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class AnalyticsServiceTest : public DeviceFixture {
protected:
    // A file that was never made reads as empty text here, so the tests for a silent service ask
    // the file system whether it exists.
    std::string fileText() const { return readWholeFile(storage / AnalyticsService::FILE_NAME); }
};

TEST_F(AnalyticsServiceTest, AppendsOneLinePerCallInTheStorageFolder) {
    AnalyticsService service;
    service.startSession(APP_KEY);
    EXPECT_TRUE(service.sessionOpen());
    service.tagEvent("Challenge", Value::object({{"challenge", "warDrum"}, {"passed", true}, {"score", 12}}));
    service.tagEvent("Plain");
    service.tagError("E1", "went wrong");
    service.closeSession();

    auto lines = linesOf(fileText());
    // One line each for the start, the two events, the error and the close.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_NE(lines[0].find("\"kind\":\"sessionStart\""), std::string::npos);
    // Each attribute goes as its name and the text of its value.
    EXPECT_NE(
        lines[1].find("\"attributes\":{\"challenge\":\"warDrum\",\"passed\":\"true\",\"score\":\"12\"}"),
        std::string::npos)
        << lines[1];
    EXPECT_NE(lines[2].find("\"name\":\"Plain\",\"attributes\":{}"), std::string::npos);
    EXPECT_NE(lines[3].find("\"kind\":\"error\",\"name\":\"E1\",\"message\":\"went wrong\""),
              std::string::npos);
    EXPECT_NE(lines[4].find("\"kind\":\"sessionClose\""), std::string::npos);
}

TEST_F(AnalyticsServiceTest, TheKeyStaysOutOfTheFileTheRecordAndTheLog) {
    Log::Capture log;
    AnalyticsService service;
    service.startSession(APP_KEY);
    // The second start comes while a session is already open; it is still recorded, which makes
    // the count at the end 2.
    service.startSession(APP_KEY);
    EXPECT_EQ(fileText().find(APP_KEY), std::string::npos);
    EXPECT_FALSE(log.contains(APP_KEY));
    // Looks through the records of every service, so the key may not turn up under another name
    // either.
    for (const auto& call : CallRecord::all())
        for (const auto& arg : call.args)
            EXPECT_EQ(arg.toString().find(APP_KEY), std::string::npos);
    EXPECT_EQ(CallRecord::count(AnalyticsService::SERVICE, "startSession"), 2u);
}

TEST_F(AnalyticsServiceTest, TextThatWouldBreakALineIsEscaped) {
    AnalyticsService service;
    service.tagEvent("a\"b\nc", Value::object({{"k\\", "line\r\nbreak\x01"}}));
    auto lines = linesOf(fileText());
    // The newline inside the event's name is written as a backslash and an n, so one event stays
    // one line. A raw newline would make two.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"name\":\"a\\\"b\\nc\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("\"k\\\\\":\"line\\r\\nbreak\\u0001\""), std::string::npos) << lines[0];
}

TEST_F(AnalyticsServiceTest, AbsentOrDisposedServiceWritesNothingButRecords) {
    // Presence is switched off before the service is made and on again before the second one, so
    // the two reasons for silence are tested apart.
    Device::setPresent(AnalyticsService::SERVICE, false);
    EXPECT_FALSE(AnalyticsService::isSupported());
    AnalyticsService absent;
    absent.startSession(APP_KEY);
    absent.tagEvent("Lost");
    EXPECT_FALSE(std::filesystem::exists(storage / AnalyticsService::FILE_NAME));

    Device::setPresent(AnalyticsService::SERVICE, true);
    AnalyticsService disposed;
    disposed.dispose();
    disposed.tagEvent("Lost");
    EXPECT_FALSE(std::filesystem::exists(storage / AnalyticsService::FILE_NAME));
    // One record from the absent service and one from the disposed one: the call is noted before
    // or regardless of the decision not to write.
    EXPECT_EQ(CallRecord::count(AnalyticsService::SERVICE, "tagEvent"), 2u);
}

TEST_F(AnalyticsServiceTest, AnUnwritableFolderIsLoggedOnce) {
    // A file where the folder should be.
    std::ofstream(storage / "blocked") << "x";
    AnalyticsService service(storage / "blocked");
    Log::Capture log;
    service.tagEvent("One");
    service.tagEvent("Two");
    // Both events fail to append, but the second failure adds no line, so a bad folder cannot
    // flood the log.
    EXPECT_EQ(log.count("AnalyticsService: cannot append"), 1u);
}

TEST_F(AnalyticsServiceTest, AFullFileIsMovedAside) {
    {
        // The inner scope closes the stream, so all the bytes are on disk before the service looks
        // at the file.
        std::ofstream full(storage / AnalyticsService::FILE_NAME, std::ios::binary);
        full << std::string(AnalyticsService::MAX_FILE_BYTES, 'x');
    }
    AnalyticsService service;
    service.tagEvent("Fresh");
    // The old file keeps exactly its size: a file that has reached the limit is moved before the
    // new line is written, and that line starts a fresh file.
    EXPECT_EQ(std::filesystem::file_size(storage / "analytics.log.old"), AnalyticsService::MAX_FILE_BYTES);
    auto lines = linesOf(fileText());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Fresh"), std::string::npos);
}

TEST_F(AnalyticsServiceTest, EventsCarryTheMillisecondClock) {
    // Sixty frames make one second on the virtual clock, hence 1000 below. Rounding each frame to
    // 16 or 17 ms would give 960 or 1020.
    driver.step(60);
    AnalyticsService service;
    service.tagEvent("Later");
    EXPECT_NE(fileText().find("{\"time\":1000,"), std::string::npos) << fileText();
}

} // namespace
