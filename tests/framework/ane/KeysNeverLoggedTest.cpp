/*
 * Runs both trackers through a whole session with recognisable keys, then searches three places
 * for them: the captured log, the arguments in CallRecord and the analytics file in the scratch
 * storage. Normal use, verbose status logging and thrown error messages all feed the log before
 * the search, so a key leaking by one of those paths is found. The capture therefore has to begin
 * before the trackers are built and last until the end.
 */
#include "../tracking/DeviceScratch.h"

#include "framework/ane/comScore/ComScoreController.h"
#include "framework/tracking/ComScoreTracker.h"
#include "framework/tracking/LocalyticsTracker.h"
#include "framework/tracking/MultiTracker.h"

#include "platform/core/Log.h"
#include "platform/device/AnalyticsService.h"
#include "platform/device/CallRecord.h"
#include "platform/device/ExtensionContext.h"
#include "platform/device/ExtensionRegistry.h"

#include <memory>
#include <string>

using namespace framework;
using platform::Value;

namespace {

// Distinct texts of the forms the build's settings take.
constexpr const char* APP_KEY = "f00dfacecafe0123456789abcdef4242-beef";
constexpr const char* CLIENT_ID = "9182736";
constexpr const char* PUBLISHER_SECRET = "a1f21ceeaab95adb242958711c60b9f0";

using KeysNeverLoggedTest = DeviceScratch;

TEST_F(KeysNeverLoggedTest, StartingAndRunningTheTrackersLeavesNoKeyInTheLogOrTheRecords) {
    platform::Log::Capture log;
    auto comScore = std::make_shared<ComScoreTracker>();
    auto localytics = std::make_shared<LocalyticsTracker>(storage.path());
    comScore->configureAndStart(CLIENT_ID, PUBLISHER_SECRET);
    // Verbose mode makes the controller log the statuses it receives, so that the search covers
    // those lines too.
    comScore->controller()->setVerbose(true);
    localytics->startSession(APP_KEY);
    MultiTracker multi(comScore, localytics);
    multi.logEvent("Start");
    multi.logTimedEvent("Challenge", Value::object({{"challenge", "bowAndArrow"}}));
    driver.step(3);
    multi.endTimedEvent("Challenge");
    // Statuses are sent to the registered contexts directly, to make the verbose lines appear.
    for (const auto& context : platform::ExtensionRegistry::contexts(ComScoreController::EXTENSION_ID))
        context->dispatchStatus("started", "ok");
    // If starting a second session throws, the message is logged, so a key quoted in the error
    // text would fail the test as well.
    try {
        multi.startSession(APP_KEY);
    } catch (const std::exception& e) {
        platform::Log::write(e.what());
    }
    multi.endSession();
    multi.dispose();

    // The failure path of a device without audience measurement too.
    platform::Device::setPresent(ComScoreController::EXTENSION_ID, false);
    ComScoreTracker missing;
    try {
        missing.configureAndStart(CLIENT_ID, PUBLISHER_SECRET);
    } catch (const std::exception& e) {
        platform::Log::write(e.what());
    }

    // An empty log would contain no key either and let the test pass without having checked
    // anything.
    ASSERT_FALSE(log.lines().empty());
    for (const char* secret : {APP_KEY, CLIENT_ID, PUBLISHER_SECRET}) {
        EXPECT_FALSE(log.contains(secret)) << secret;
        // Arguments are searched in their text form, so a key nested inside an object or array
        // argument is looked for as well.
        for (const auto& call : platform::CallRecord::all())
            for (const auto& arg : call.args)
                EXPECT_EQ(arg.toString().find(secret), std::string::npos) << call.service << "." << call.name;
        EXPECT_EQ(readWholeFile(storage.path() / platform::AnalyticsService::FILE_NAME).find(secret),
                  std::string::npos);
    }
}

} // namespace
