/*
 * Checks the table of device profiles and the process-wide device settings built on it. Profiles
 * are looked up by exact name and carry the screen size, the system text and whether the app
 * counts as packaged. The registry tests run on a fixture that resets the device before and after
 * each test, so a changed profile or presence does not leak into the next one. The last cases
 * cover memory, folders and work posted to a later frame.
 */
#include "support/DeviceTestSupport.h"

#include "platform/core/Log.h"
#include "platform/device/DeviceProfile.h"

using namespace platform;

namespace {

// Expected values for one profile. The system text is compared by its beginning only, so the
// version after it can change freely.
struct ProfileRow {
    const char* name;
    int width;
    int height;
    bool packaged;
    const char* osPrefix;
};

class KnownProfiles : public ::testing::TestWithParam<ProfileRow> {};

TEST_P(KnownProfiles, HaveTheirSizeAndSystemTexts) {
    const auto& row = GetParam();
    auto profile = DeviceProfile::find(row.name);
    // Must be an assertion that ends the test, since the lines below read through the optional.
    ASSERT_TRUE(profile.has_value());
    EXPECT_EQ(profile->width, row.width);
    EXPECT_EQ(profile->height, row.height);
    EXPECT_EQ(profile->packaged, row.packaged);
    EXPECT_TRUE(profile->os.starts_with(row.osPrefix)) << profile->os;
    EXPECT_FALSE(profile->model.empty());
    // Held in landscape, as the game expects.
    EXPECT_GT(profile->width, profile->height);
}

// Three profiles share 1136 by 640, so a size does not identify a profile; the name does. Only
// "desktop" is unpackaged.
INSTANTIATE_TEST_SUITE_P(Device, KnownProfiles,
                         ::testing::Values(ProfileRow{"android-tablet", 1280, 800, true, "Android "},
                                           ProfileRow{"android-phone-hd", 1920, 1080, true, "Android "},
                                           ProfileRow{"android-design", 1136, 640, true, "Android "},
                                           ProfileRow{"android-small", 800, 480, true, "Android "},
                                           ProfileRow{"desktop", 1136, 640, false, "Linux"},
                                           ProfileRow{"ios-tablet", 2048, 1536, true, "iPhone OS "},
                                           ProfileRow{"ios-phone", 1136, 640, true, "iPhone OS "}));

// Goes over the whole table, so a new profile must keep the rule: a name starting with "ios-" and
// the two flags go together.
TEST(DeviceProfile, OnlyTheIosProfilesAreIosAndHaveAVideoPlane) {
    for (const auto& p : DeviceProfile::all()) {
        const bool ios = p.name.starts_with("ios-");
        EXPECT_EQ(p.ios(), ios) << p.name;
        EXPECT_EQ(p.videoPlane, ios) << p.name;
    }
}

TEST(DeviceProfile, DefaultIsThePackagedAndroidTablet) {
    EXPECT_EQ(DeviceProfile::standard().name, DeviceProfile::DEFAULT_NAME);
    // The default is also the first entry, so reordering the table breaks this test.
    EXPECT_EQ(DeviceProfile::all().front(), DeviceProfile::standard());
    EXPECT_EQ(DeviceProfile::standard().width, 1280);
    EXPECT_EQ(DeviceProfile::standard().height, 800);
    EXPECT_TRUE(DeviceProfile::standard().packaged);
}

TEST(DeviceProfile, UnknownNamesAreNotFound) {
    EXPECT_FALSE(DeviceProfile::find("").has_value());
    // Names are compared exactly: a trailing space or capital letters are enough to miss.
    EXPECT_FALSE(DeviceProfile::find("android-tablet ").has_value());
    EXPECT_FALSE(DeviceProfile::find("ANDROID-TABLET").has_value());
}

using DeviceRegistry = DeviceFixture;

TEST_F(DeviceRegistry, StartsOnTheDefaultProfileHeadless) {
    EXPECT_EQ(Device::profile(), DeviceProfile::standard());
    EXPECT_FALSE(Device::windowed());
}

TEST_F(DeviceRegistry, SelectsAProfileByName) {
    EXPECT_TRUE(Device::selectProfile("android-phone-hd"));
    EXPECT_EQ(Device::profile().width, 1920);
    EXPECT_EQ(Device::profile().height, 1080);
}

TEST_F(DeviceRegistry, AnUnknownNameIsReportedAndKeepsTheProfile) {
    // Starts from a profile other than the default, so that keeping the current one can be told
    // from falling back to the default.
    Device::selectProfile("android-design");
    Log::Capture log;
    EXPECT_FALSE(Device::selectProfile("toaster"));
    EXPECT_EQ(Device::profile().name, "android-design");
    EXPECT_TRUE(log.contains("unknown device \"toaster\""));
    // This name is neither the one asked for nor the one in use, so it can only come from the list
    // of known names in the message.
    EXPECT_TRUE(log.contains("android-tablet"));
}

TEST_F(DeviceRegistry, ResetRestoresEverySetting) {
    // Each setting is moved off its default first; otherwise the checks after the reset would
    // prove nothing.
    Device::selectProfile("desktop");
    Device::setWindowed(true);
    Device::setPresent("vibration", false);
    Device::reset();
    EXPECT_EQ(Device::profile(), DeviceProfile::standard());
    EXPECT_FALSE(Device::windowed());
    EXPECT_TRUE(Device::isPresent("vibration"));
}

TEST_F(DeviceRegistry, PresenceIsASettingPerService) {
    EXPECT_TRUE(Device::isPresent("vibration"));
    Device::setPresent("vibration", false);
    EXPECT_FALSE(Device::isPresent("vibration"));
    // Switching one service off leaves the others present, and a service nobody has set counts as
    // present.
    EXPECT_TRUE(Device::isPresent("immersive"));
    Device::setPresent("vibration", true);
    EXPECT_TRUE(Device::isPresent("vibration"));
}

TEST_F(DeviceRegistry, VersionComesFromTheBuild) {
    // Both literals pin the current version, so raising it means changing them here too.
    EXPECT_EQ(Device::version(), "1.0.0");
    EXPECT_EQ(Device::versionCode(), 100);
}

TEST_F(DeviceRegistry, MemoryFigureIsThatOfThisProcess) {
    auto before = Device::memoryBytes();
    EXPECT_GT(before, 0u);
    // Touching 64 MiB of fresh memory must show in the figure.
    std::vector<char> block(64u << 20);
    // One write in each 4096 bytes, 16384 in all, so that each page of that size is really in use
    // and not just reserved.
    for (std::size_t i = 0; i < block.size(); i += 4096)
        block[i] = 1;
    // Tells the compiler that the block's memory may be read here, so it cannot drop the writes or
    // the block as unused.
    asm volatile("" : : "r"(block.data()) : "memory");
    // Asks for only half of the 64 MiB, which leaves room for memory the process gives back in the
    // meantime.
    EXPECT_GT(Device::memoryBytes(), before + (32u << 20));
}

TEST_F(DeviceRegistry, FoldersAreThoseOfTheFileSystemInUse) {
    // The fixture's file system was built on two fresh folders, and the device must report those
    // rather than folders of its own.
    EXPECT_EQ(Device::applicationFolder(), files.folder(FileSystem::Root::Application));
    EXPECT_EQ(Device::storageFolder(), files.folder(FileSystem::Root::Storage));
}

TEST_F(DeviceRegistry, LaterWorkRunsOnALaterFrame) {
    int runs = 0;
    EXPECT_TRUE(Device::post("a test's work", [&] { ++runs; }));
    // Posting must not run the work at once, even though the loop exists. The counter is captured
    // by reference and outlives the frame that changes it.
    EXPECT_EQ(runs, 0);
    driver.step();
    EXPECT_EQ(runs, 1);
}

} // namespace
