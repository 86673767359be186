/*
 * Exercises the smaller device services: each call is recorded, and the services that can be
 * absent are switched off through the device's presence setting. Answers that a real device would
 * give later, such as the advertising id or the availability of video, arrive as events only when
 * the driver steps a frame. Nothing may arrive before that step, or after the asking object is
 * gone. The last test runs without a main loop, where later work and exit have nowhere to go.
 */
#include "support/DeviceTestSupport.h"

#include "platform/core/Log.h"
#include "platform/device/AdvertisingId.h"
#include "platform/device/AppExit.h"
#include "platform/device/CallRecord.h"
#include "platform/device/ImmersiveMode.h"
#include "platform/device/InstallAttribution.h"
#include "platform/device/SocialNetwork.h"
#include "platform/device/Vibration.h"
#include "platform/device/VideoPlayback.h"
#include "platform/device/WebView.h"
#include "platform/host/MainLoop.h"

using namespace platform;

namespace {

using DeviceServices = DeviceFixture;

TEST_F(DeviceServices, ImmersiveModeReportsTheFullScreenWhenPresent) {
    Device::selectProfile("android-phone-hd");
    EXPECT_TRUE(ImmersiveMode::isSupported());
    EXPECT_TRUE(ImmersiveMode::enter(false));
    // The size comes from the selected profile, here 1920 by 1080.
    EXPECT_EQ(ImmersiveMode::width(), 1920);
    EXPECT_EQ(ImmersiveMode::height(), 1080);

    Device::setPresent(ImmersiveMode::SERVICE, false);
    EXPECT_FALSE(ImmersiveMode::isSupported());
    EXPECT_FALSE(ImmersiveMode::enter(false));
    // The refused call is recorded like the accepted one, so the count is 2.
    EXPECT_EQ(CallRecord::count(ImmersiveMode::SERVICE, "enter"), 2u);
}

TEST_F(DeviceServices, VibrationRecordsTheRequest) {
    EXPECT_TRUE(Vibration::isSupported());
    Vibration::vibrate(10);
    Vibration::vibrate(25, {100, 50}, 0);
    auto calls = CallRecord::of(Vibration::SERVICE);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].args[0].asInt(), 10);
    // A call that gives only the first argument records -1 for the third; the second call passes
    // 0, which is a different value and not the default.
    EXPECT_EQ(calls[0].args[2].asInt(), -1);
    EXPECT_EQ(calls[1].args[1], Value::array({Value(100), Value(50)}));
    Device::setPresent(Vibration::SERVICE, false);
    EXPECT_FALSE(Vibration::isSupported());
}

TEST_F(DeviceServices, InstallAttributionKeepsOnlyTheLengthsOfItsKeys) {
    auto& attribution = InstallAttribution::instance();
    // Both calls must return the same object, since later callers rely on what was set up earlier.
    EXPECT_EQ(&attribution, &InstallAttribution::instance());
    attribution.init("12345", "abcdefabcdefabcdefabcdefabcdefab");
    attribution.setIncludeDeviceId(true);
    attribution.measureSession();
    attribution.measureAction("Colonies Unlocked");
    EXPECT_TRUE(attribution.initialised());

    auto calls = CallRecord::of(InstallAttribution::SERVICE);
    // One record for each of the four calls, in the order made, so index 3 is the action. Its name
    // is kept as plain text, unlike the two keys.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].args[0], CallRecord::secret("12345"));
    EXPECT_EQ(calls[0].args[1].get("length").asInt(), 32);
    EXPECT_EQ(calls[3].args[0].asString(), "Colonies Unlocked");
}

TEST_F(DeviceServices, TheAdvertisingIdArrivesLaterAsJson) {
    AdvertisingId ids;
    std::string answer;
    ids.addEventListener(AdvertisingId::ANSWER, [&](Event& e) { answer = e.data.asString(); });
    ids.request();
    // The request only queues the answer; a listener added before the next frame would still be in
    // time.
    EXPECT_TRUE(answer.empty());
    driver.step();
    // The answer is one JSON text in the event's data, compared as a whole, so the order of its
    // fields and the lack of spaces matter.
    EXPECT_EQ(answer, std::string("{\"advertisingId\":\"") + AdvertisingId::LOCAL_ID +
                          "\",\"isLimitAdTrackingEnabled\":false}");

    InstallAttribution::instance().setAdvertisingId(AdvertisingId::LOCAL_ID, false);
    EXPECT_EQ(InstallAttribution::instance().advertisingId(), AdvertisingId::LOCAL_ID);
}

TEST_F(DeviceServices, AnAbsentAdvertisingIdFacilityNeverAnswers) {
    Device::setPresent(AdvertisingId::SERVICE, false);
    AdvertisingId ids;
    int answers = 0;
    ids.addEventListener(AdvertisingId::ANSWER, [&](Event&) { ++answers; });
    ids.request();
    // Absence is not reported as an event, so a caller gets silence and not an error, even after
    // several frames.
    driver.step(3);
    EXPECT_EQ(answers, 0);
}

TEST_F(DeviceServices, AFacilityGoneBeforeItsAnswerIsSafe) {
    {
        // Both objects ask for an answer and are destroyed before the frame that would deliver it.
        // Queued work that held a bare pointer to them would then touch freed memory; the test
        // passes by getting through the steps.
        AdvertisingId ids;
        ids.request();
        VideoPlayback video(&driver.stage());
        video.requestAvailability();
    }
    driver.step(2);
    SUCCEED();
}

TEST_F(DeviceServices, SocialNetworkEventsAreRecorded) {
    SocialNetwork::init("123456789012345");
    SocialNetwork::activateApp();
    SocialNetwork::logEvent("Mobile App Achievement", Value::object({{"level", "colonies"}}));
    auto calls = CallRecord::of(SocialNetwork::SERVICE);
    ASSERT_EQ(calls.size(), 3u);
    // Only the length of the id is kept, 15 for the one above, while event names and attributes
    // stay readable.
    EXPECT_EQ(calls[0].args[0].get("length").asInt(), 15);
    EXPECT_EQ(calls[1].name, "activateApp");
    EXPECT_EQ(calls[2].args[1].get("level").asString(), "colonies");
}

TEST_F(DeviceServices, VideoReportsUnavailableOnALaterFrame) {
    EXPECT_FALSE(VideoPlayback::isAvailable());
    VideoPlayback video(&driver.stage());
    EXPECT_TRUE(video.planes().empty());
    std::vector<std::string> reports;
    // The listener keeps a copy of each report, so the comparison at the end also shows that there
    // was exactly one.
    video.addEventListener(VideoAvailabilityEvent::AVAILABILITY, [&](Event& e) {
        reports.push_back(static_cast<VideoAvailabilityEvent&>(e).availability);
    });
    video.requestAvailability();
    EXPECT_TRUE(reports.empty());
    driver.step();
    EXPECT_EQ(reports, std::vector<std::string>{VideoPlayback::UNAVAILABLE});
}

TEST_F(DeviceServices, TheWebViewIsThereUnlessTheDeviceLacksIt) {
    EXPECT_TRUE(WebView::isSupported());
    EXPECT_NE(WebView::create(), nullptr);
    Device::setPresent(WebView::SERVICE, false);
    EXPECT_FALSE(WebView::isSupported());
    // Callers must check the result for null: create refuses by returning nothing, and still
    // leaves a record.
    EXPECT_EQ(WebView::create(), nullptr);
    EXPECT_EQ(CallRecord::count(WebView::SERVICE, "create"), 2u);
}

TEST_F(DeviceServices, AppExitEndsTheRunningLoopWithItsCode) {
    // True means that a running loop took the exit code; without a loop the same call returns
    // false, as the next test shows.
    EXPECT_TRUE(AppExit::exit(3));
    EXPECT_EQ(driver.loop().application().exitCode(), 3);
    EXPECT_EQ(CallRecord::count(AppExit::SERVICE, "exit"), 1u);
}

// A plain test, not one on the fixture, because the fixture's driver brings a main loop. The
// assertion stops the test if an earlier one left its loop behind.
TEST(DeviceServicesWithoutLoop, LaterWorkAndExitAreDroppedWithALogLine) {
    ASSERT_EQ(MainLoop::current(), nullptr);
    Log::Capture log;
    EXPECT_FALSE(AppExit::exit(0));
    EXPECT_FALSE(Device::post("a test's work", [] {}));
    EXPECT_TRUE(log.contains("no main loop"));
    // Done by hand, as there is no fixture here to restore the defaults for later tests.
    Device::reset();
}

} // namespace
