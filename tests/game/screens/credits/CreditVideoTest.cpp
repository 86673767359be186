// The brand video credit on a device without a hardware video plane, and the plane's rectangle.

#include "game/screens/credits/CreditVideo.h"
#include "framework/app/App.h"
#include "framework/app/AppSettings.h"
#include "platform/device/CallRecord.h"
#include "platform/device/Device.h"
#include "platform/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

namespace {

using game::CreditVideo;

class CreditVideoTest : public testing::Test {
protected:
    // Settings and device state are shared by the process, so they are cleared on both sides of a
    // test. The driver, as a member, exists before SetUp() and outlives TearDown().
    void SetUp() override {
        framework::App::reset();
        platform::Device::reset();
    }
    void TearDown() override {
        framework::App::reset();
        platform::Device::reset();
    }
    platform::HeadlessDriver driver;
};

TEST_F(CreditVideoTest, AnUnavailableVideoPlaneEndsTheCreditOnceOnALaterFrame) {
    int calls = 0;
    CreditVideo video(nullptr, [&] { ++calls; });
    video.open();
    // The callback does not run inside open(), so the caller can finish its own setup first.
    EXPECT_EQ(calls, 0);
    driver.step(3);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(video.ended());
    // Further frames must not report the end a second time.
    driver.step(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(CreditVideoTest, AClosedCreditNeverCallsBack) {
    int calls = 0;
    CreditVideo video(nullptr, [&] { ++calls; });
    video.open();
    // Comes before any frame has run, so the pending end is dropped.
    video.close();
    driver.step(3);
    EXPECT_EQ(calls, 0);
}

TEST_F(CreditVideoTest, ThePlaneIsTheDesignRectangleCentredOnTheScreenInDevicePixels) {
    auto& settings = framework::App::settings();
    settings.scale = 2;
    settings.screenDimensions = platform::Rectangle{0, 0, 1280, 768};
    const auto rect = CreditVideo::planeRect();
    const auto centre = settings.center();
    // 568 and 384 are half of the 1136 by 768 design size; subtracting them from the centre gives
    // the top left corner, and the scale turns it into device pixels.
    EXPECT_DOUBLE_EQ(rect.x, (centre.x - 568) * 2);
    EXPECT_DOUBLE_EQ(rect.y, (centre.y - 384) * 2);
    EXPECT_DOUBLE_EQ(rect.width, 1136 * 2);
    EXPECT_DOUBLE_EQ(rect.height, 768 * 2);
}

} // namespace
