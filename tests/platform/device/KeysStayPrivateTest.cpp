/*
 * Hands every entry of KEYS to the service that takes it, then gathers log lines, recorded call
 * arguments and stored files into one text and searches it for each key. The log capture has to
 * exist before the first service runs, and the frames must be stepped before gathering, so that
 * late output is included.
 */
#include "ZipMaker.h"
#include "support/DeviceTestSupport.h"

#include "platform/core/Log.h"
#include "platform/device/AnalyticsService.h"
#include "platform/device/AudienceMeasurementExtension.h"
#include "platform/device/CallRecord.h"
#include "platform/device/ExpansionFiles.h"
#include "platform/device/ExtensionContext.h"
#include "platform/device/InstallAttribution.h"
#include "platform/device/SocialNetwork.h"

using namespace platform;

namespace {

// Each key of the build, given to the service that takes it.
const std::vector<std::string> KEYS = {
    "KEYANALYTICS0123456789abcdef-00000000-0000-0000-0000-000000000000",
    "1112223",
    "KEYPUBLISHER0123456789abcdef0123",
    "55511",
    "KEYCONVERSION0123456789abcdef012",
    "999888777666555",
    "KEYSTOREPUBLICKEYbase64+/=AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA",
};

using KeysStayPrivate = DeviceFixture;

// The indices into KEYS are fixed by position, so a new key goes at the end and needs a call here
// that uses it. Short keys such as 55511 match as plain substrings, so unrelated output holding
// those digits would fail the test too.
TEST_F(KeysStayPrivate, NoKeyReachesTheLogTheCallRecordOrAnyFile) {
    Log::Capture log;

    AnalyticsService analytics;
    analytics.startSession(KEYS[0]);
    analytics.tagEvent("Start", Value::object({{"era", "earlyamerica"}}));
    analytics.closeSession();

    auto audience = ExtensionContext::create(AudienceMeasurementExtension::ID, "");
    audience->call("configureAndStart", KEYS[1], KEYS[2]);

    InstallAttribution::instance().init(KEYS[3], KEYS[4]);
    SocialNetwork::init(KEYS[5]);

    writeZip(app / "main.100.org.example.game.obb", {{"a.txt", "a"}});
    ExpansionFiles expansion;
    ExpansionRequest request;
    request.publicKey = KEYS[6];
    request.version = "100";
    request.sizeText = "1"; // wrong on purpose: the error path logs too
    request.fileName = "main.100.org.example.game.obb";
    expansion.deliver(request);
    // The true size of the zip just written, so the second delivery takes the success path; the
    // a.txt check below proves that it unpacked.
    request.sizeText = std::to_string(std::filesystem::file_size(app / request.fileName));
    expansion.deliver(request);
    driver.step(2);
    ASSERT_TRUE(std::filesystem::exists(storage / "expansion" / "main" / "a.txt"));

    std::string everything;
    for (const auto& line : log.lines())
        everything += line + "\n";
    for (const auto& call : CallRecord::all())
        for (const auto& arg : call.args)
            everything += arg.toString() + "\n";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(storage.path()))
        if (entry.is_regular_file())
            everything += readWholeFile(entry.path()) + "\n";
    // Guards against an empty search: the event's value must turn up in the gathered text, or
    // finding no key would prove nothing.
    ASSERT_NE(everything.find("earlyamerica"), std::string::npos);
    for (const auto& key : KEYS)
        EXPECT_EQ(everything.find(key), std::string::npos) << key;
}

} // namespace
