/*
 * Checks how AppSettings::setQuality turns a stage size and a platform into a scale, an HD flag
 * and a logical screen, and what it logs on the way. Each row sets up a device profile, runs
 * setQuality once and compares the results with the log lines in their order. The profile is
 * static, so it is put back after each row. A separate test covers the rounding of the centre and
 * the choice of slow devices.
 */
#include "framework/app/AppSettings.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/device/ImmersiveMode.h"
#include "platform/display/Stage.h"

#include <gtest/gtest.h>

#include <cmath>

using framework::AppSettings;

namespace {

// One device and its expected results. Width and height are the stage's, in either orientation;
// the logical size is expected with the longer side first.
struct Row {
    const char* what;
    const char* os; // nullptr: the platform gives none
    int w, h;
    bool packaged;
    bool immersive; // the facility is present
    double scale;
    bool hd;
    double logicalW, logicalH;
    const char* scaledLine; // nullptr: no "**SCALED SIZE" line
    bool immersiveFails = false;
};

// On Android the long side gives a height of side * 768 / 1136, rounded up, and the scale is that
// height / 768. For 1280 this is 865.35, so 866 and 866 / 768. Where the long side is below 1136
// the scale is short side / 640 instead, as 600 / 640 = 0.9375, though the log still shows 1024 x
// 693. HD needs a scale above 1.5. The iOS rows switch from scale 1 to 2 at a long side of 2048.
const Row ROWS[] = {
    {"the default tablet", "android", 1280, 800, true, true, 866.0 / 768, false, 1280 / (866.0 / 768),
     800 / (866.0 / 768), "**SCALED SIZE: 1280 x 866"},
    {"the same tablet in portrait", "android", 800, 1280, true, true, 866.0 / 768, false,
     1280 / (866.0 / 768), 800 / (866.0 / 768), "**SCALED SIZE: 1280 x 866"},
    {"the design size", "android", 1136, 640, true, true, 1, false, 1136, 640, nullptr},
    {"one pixel wider than the design", "android", 1137, 640, true, false, 769.0 / 768, false,
     1137 / (769.0 / 768), 640 / (769.0 / 768), "**SCALED SIZE: 1137 x 769"},
    {"a small screen maps its short side to 640", "android", 1024, 600, true, true, 0.9375, false,
     1024 / 0.9375, 640, "**SCALED SIZE: 1024 x 693"},
    {"800 x 480", "android", 800, 480, true, true, 0.75, false, 800 / 0.75, 640, "**SCALED SIZE: 800 x 541"},
    {"1024 x 768", "android", 1024, 768, true, true, 1.2, false, 1024 / 1.2, 640,
     "**SCALED SIZE: 1024 x 693"},
    {"exactly 1.5 is not high definition", "android", 1704, 960, true, true, 1.5, false, 1136, 640,
     "**SCALED SIZE: 1704 x 1152"},
    {"a full-HD phone", "android", 1920, 1080, true, true, 1299.0 / 768, true, 1920 / (1299.0 / 768),
     1080 / (1299.0 / 768), "**SCALED SIZE: 1920 x 1299"},
    {"a failed immersive request keeps the full-screen size", "android", 1280, 800, true, true, 866.0 / 768,
     false, 1280 / (866.0 / 768), 800 / (866.0 / 768), "**SCALED SIZE: 1280 x 866", true},
    {"iOS at 2048", "ios", 2048, 1536, true, false, 2, true, 1024, 768, nullptr},
    {"iOS at 2047", "ios", 1536, 2047, true, false, 1, false, 2047, 1536, nullptr},
    {"outside the packaged runtime", nullptr, 1280, 800, false, false, 1, false, 1280, 800, nullptr},
};

class AppSettingsQuality : public testing::TestWithParam<Row> {
protected:
    // Without this the profile and the facilities set for one row would still apply to the next.
    void TearDown() override { platform::Device::reset(); }
};

} // namespace

TEST_P(AppSettingsQuality, ScaleHdAndLogicalScreen) {
    const Row& r = GetParam();
    platform::DeviceProfile profile = platform::DeviceProfile::standard();
    // A refused immersive request must not take the immersive size: make it differ.
    profile.width = r.immersiveFails ? 1920 : r.w;
    profile.height = r.immersiveFails ? 1080 : r.h;
    profile.packaged = r.packaged;
    platform::Device::setProfile(profile);
    platform::Device::setPresent("immersive", r.immersive);
    platform::ImmersiveMode::setEnterSucceeds(!r.immersiveFails);
    // The stage has the row's size even where the profile says 1920 x 1080. In the row with the
    // failed request, using the profile would give 1299 / 768 instead of the expected 866 / 768.
    platform::Stage stage(r.w, r.h);

    AppSettings settings;
    // Without a platform name the setting is left untouched, and the log then shows "null".
    if (r.os)
        settings.os = r.os;
    // Starts right before setQuality, so the first captured line is the one for the OS.
    platform::Log::Capture log;
    settings.setQuality(stage);

    EXPECT_NEAR(settings.scale, r.scale, 1e-12);
    EXPECT_EQ(settings.hd, r.hd);
    ASSERT_TRUE(settings.screenDimensions.has_value());
    EXPECT_NEAR(settings.screenDimensions->width, r.logicalW, 1e-9);
    EXPECT_NEAR(settings.screenDimensions->height, r.logicalH, 1e-9);
    // Adding 0.5 before floor rounds halves up: 1280 / (866 / 768) is about 1135.15, its half
    // 567.58, and the centre 568.
    EXPECT_DOUBLE_EQ(settings.center().x, std::floor(r.logicalW / 2 + 0.5));
    ASSERT_GE(log.lines().size(), 4u);
    EXPECT_EQ(log.lines()[0], std::string("**OS: ") + (r.os ? r.os : "null"));
    EXPECT_EQ(log.lines()[1], std::string("**HD: ") + (r.hd ? "true" : "false"));
    // rfind from position 0 can match only at the start, so this tests the prefix and leaves the
    // rest of the line open.
    EXPECT_EQ(log.lines()[2].rfind("**DEVICE DIMENSIONS: ", 0), 0u);
    EXPECT_EQ(log.lines()[3].rfind("**SCALE: ", 0), 0u);
    if (r.scaledLine) {
        // The size line is the fifth and last one, and it is missing altogether where the row
        // names none.
        ASSERT_EQ(log.lines().size(), 5u);
        EXPECT_EQ(log.lines()[4], r.scaledLine);
    } else {
        EXPECT_EQ(log.lines().size(), 4u);
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, AppSettingsQuality, testing::ValuesIn(ROWS));

TEST(AppSettings, CentreRoundsHalvesUpAndSlowDevicesByModel) {
    AppSettings s;
    // Half of 853.333 is 426.67, which gives 427; half of 641 is exactly 320.5, which goes up to
    // 321.
    s.screenDimensions = platform::Rectangle{0, 0, 853.333, 641};
    EXPECT_EQ(s.center(), (platform::Point{427, 321}));

    struct Model {
        const char* os;
        bool slow;
    };
    // The device name is the last word of the OS string. Of these, iPhone2,1 and iPod3,1 count as
    // slow, while newer iPhones and Android do not.
    const Model models[] = {{"iPhone OS 3.1.3 iPhone2,1", true},
                            {"iPhone OS 6.1 iPhone4,1", false},
                            {"iPhone OS 5.0 iPod3,1", true},
                            {"Android 4.4", false},
                            {"iPhone OS 7 iPhone5,2", false}};
    for (const auto& m : models) {
        platform::DeviceProfile p = platform::DeviceProfile::standard();
        p.os = m.os;
        // Emptied so that the decision can come only from the OS string.
        p.model = "";
        platform::Device::setProfile(p);
        platform::Stage stage(p.width, p.height);
        platform::Log::Capture quiet;
        s.setQuality(stage);
        EXPECT_EQ(s.slowDevice, m.slow) << m.os;
    }
    platform::Device::reset();
}
