// The game on the simulated iOS tablet, headless: its scale, the app list, the rating prompt's store
// page and the promotion card, the brand video on the video plane and the fade over its last picture.

#include "framework/app/App.h"
#include "framework/app/AppSettings.h"
#include "framework/app/AppState.h"
#include "game/QuorvaleIOS.h"
#include "game/StoreSettings.h"
#include "game/screens/Credits.h"
#include "game/screens/CrossPromo.h"
#include "game/screens/MoreApps.h"
#include "game/screens/ScreenID.h"
#include "game/screens/challenge/Voriri.h"
#include "game/screens/credits/CreditClip.h"
#include "game/screens/credits/CreditVideo.h"
#include "game/screens/era/Eras.h"
#include "game/user/User.h"
#include "platform/core/Log.h"
#include "platform/device/AlertDialogExtension.h"
#include "platform/device/CallRecord.h"
#include "platform/device/Device.h"
#include "platform/device/DeviceProfile.h"
#include "platform/device/StoreLinks.h"
#include "platform/device/VideoPlane.h"
#include "platform/device/VideoStream.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/fs/FileSystem.h"
#include "platform/media/SoundMixer.h"
#include "platform/render/Canvas.h"
#include "platform/render/Renderer.h"
#include "platform/testing/HeadlessDriver.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using game::Credits;
using game::CreditVideo;
using game::ScreenID;

constexpr int VIDEO_PICTURES = 90; // three seconds at 30 a second
// Each picture stays up for two game frames, so 90 pictures take 90 * 2 = 180 frames.
constexpr int VIDEO_FRAMES = 180;  // at the game's 60

class IosDeviceTest : public testing::Test {
protected:
    // The profile is set after reset(), which resets the device too, and before start() builds the
    // application that reads it.
    void SetUp() override {
        reset();
        platform::Renderer::install();
        platform::Device::setProfile(*platform::DeviceProfile::find("ios-tablet"));
    }
    void TearDown() override {
        // app is still null when a test ends before start() has built it.
        if (app)
            driver.stage().removeChild(app.get());
        // The fixture's reference is dropped before reset(), so the application is not kept alive
        // past the framework state it works with.
        app.reset();
        reset();
    }
    // This state is static and outlives a test, so it is reset on both sides: a test neither
    // inherits anything from the one before nor leaves anything behind.
    static void reset() {
        framework::App::reset();
        game::Voriri::reset();
        game::Eras::resetUnlocked();
        platform::Device::reset();
        platform::SoundMixer::stopAll();
        platform::SoundMixer::useNullOutput();
    }
    static fs::path generatedApp() { return fs::path(QUORVALE_GENERATED_DIR) / "app"; }

    // Builds the application on the given folder and steps until the credits are the current
    // screen, for at most 120 frames. A failed ASSERT here leaves only this helper, not the test
    // that called it, so tests still check video() before they use it.
    void start(const fs::path& appFolder = generatedApp()) {
        files = std::make_unique<platform::FileSystem>(appFolder, storage.path());
        app = std::make_shared<game::QuorvaleIOS>();
        driver.stage().addChild(app);
        ASSERT_TRUE(driver.stepUntil([&] { return credits() != nullptr; }, 120)) << "never reached Credits";
    }
    // Null before start() and whenever another screen is current, so tests also use it to see that
    // the credits have gone.
    std::shared_ptr<Credits> credits() const {
        return app ? std::dynamic_pointer_cast<Credits>(app->currentScreen()) : nullptr;
    }
    // The pointer is borrowed from the credits and holds only while the video is the active
    // credit. Null once another kind of credit has taken its place.
    const CreditVideo* video() const {
        auto c = credits();
        return c ? dynamic_cast<const CreditVideo*>(c->activeCredit()) : nullptr;
    }
    bool makerShown() const {
        auto c = credits();
        return c && c->activeCredit() && c->activeCredit()->view() &&
               c->activeCredit()->view()->name() == Credits::MAKER_CLIP;
    }
    // The wait accepts whichever overlay is up once loading is over, so close an earlier one
    // first. The cast gives null if the overlay is not a T. EXPECT is used because ASSERT cannot
    // stand in a function that returns a value.
    template <class T> std::shared_ptr<T> openOverlay(const char* id) {
        framework::App::state().callOverlay(id);
        EXPECT_TRUE(driver.stepUntil(
            [&] { return app->currentOverlay() && !framework::App::state().loading(); }, 60));
        driver.step(30);
        return std::dynamic_pointer_cast<T>(app->currentOverlay());
    }
    std::vector<std::string> opened() const {
        std::vector<std::string> urls;
        for (const auto& call : platform::CallRecord::of(platform::StoreLinks::SERVICE))
            urls.push_back(call.args.at(0).asString());
        return urls;
    }
    // The colour of a stage pixel as drawn now (0xRRGGBB).
    std::uint32_t pixel(int x, int y) {
        // A new canvas of the full stage size for each call, so x and y are stage pixels and
        // nothing of an earlier drawing remains.
        platform::Canvas canvas(driver.stage().stageWidth(), driver.stage().stageHeight());
        renderer.renderStage(driver.stage(), canvas);
        // Cairo may hold back drawing; the flush must come before the pixel memory is read
        // directly.
        cairo_surface_flush(canvas.surface());
        // The stride is in bytes and may exceed four times the width, so the row is found by bytes
        // and only then read as 32-bit pixels.
        const auto* row = cairo_image_surface_get_data(canvas.surface()) +
                          y * cairo_image_surface_get_stride(canvas.surface());
        return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xffffff;
    }

    // Declared first and therefore destroyed last, after the file system that works in this
    // folder.
    TempFolder storage;
    std::unique_ptr<platform::FileSystem> files;
    // The stage in physical pixels; at scale 2 this is the 1024x768 that the log reports.
    platform::HeadlessDriver driver{2048, 1536};
    std::shared_ptr<game::QuorvaleIOS> app;
    platform::Renderer renderer;
    // Capturing from construction on, before SetUp(), so the start-up lines are in it.
    platform::Log::Capture log;
};

TEST_F(IosDeviceTest, TheTabletRunsAtScaleTwoInHighDefinition) {
    start();
    EXPECT_TRUE(log.contains("**OS: ios"));
    EXPECT_EQ(log.count("**SCALE: 2"), 1u);
    EXPECT_EQ(log.count("**HD: true"), 1u);
    EXPECT_TRUE(log.contains("**DEVICE DIMENSIONS: 1024x768"));
    EXPECT_FALSE(log.contains("**SCALED SIZE"));
    const auto& settings = framework::App::settings();
    EXPECT_EQ(settings.scale, 2);
    EXPECT_TRUE(settings.hd);
    EXPECT_EQ(settings.assetPath, framework::AppSettings::PATH_HD);
    EXPECT_FALSE(settings.slowDevice);
    EXPECT_EQ(framework::App::storeID(), std::optional<std::string>(game::StoreSettings::STOREID_IOS));
}

TEST_F(IosDeviceTest, TheAppListTheRatingPromptAndThePromotionCardTakeTheirIosBranches) {
    start();
    auto list = openOverlay<game::MoreApps>(ScreenID::APPS);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->apps().size(), 3u);
    // Frames count from 1 and the list from 0: entries 0, 1 and 2 show frames 1, 2 and 3.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(list->apps()[std::size_t(i)].iconFrame, i + 1);
    framework::App::state().closeOverlay();
    driver.step(2);

    // "Rate Now" opens the game's page in the iOS store.
    platform::CallRecord::clear();
    // The answer is laid down before checkInteractions(), so it is ready when the prompt comes up.
    platform::AlertDialogExtension::setScriptedAnswer(1);
    framework::App::user()->addInteraction(game::User::RATE_INTERVAL);
    framework::App::user()->checkInteractions();
    driver.step(3);
    // Comparing the whole list also proves that the page was opened exactly once.
    EXPECT_EQ(opened(), std::vector<std::string>{std::string(game::StoreSettings::IOS_PAGE) +
                                                 game::StoreSettings::STOREID_IOS});

    // The card shows its frame without a store link and a tap on it does nothing.
    platform::CallRecord::clear();
    auto promo = openOverlay<game::CrossPromo>(ScreenID::CROSSPROMO);
    ASSERT_TRUE(promo);
    EXPECT_EQ(promo->promoView()->currentFrame(), 1);
    // The tap must land, or the empty list below would prove nothing.
    ASSERT_TRUE(driver.tapOn(*promo->promoView()));
    driver.step(5);
    EXPECT_TRUE(opened().empty());
    EXPECT_EQ(app->currentOverlay(), promo);
}

TEST_F(IosDeviceTest, TheBrandVideoPlaysItsLengthThenFadesOverItsLastPictureThenTheMaker) {
    start();
    // start() takes a varying number of frames, so the length is measured from here rather than
    // from zero.
    const auto firstFrame = driver.loop().frameCount();
    // credit, and the stream taken from it below, belong to the active credit. Neither is read
    // after the maker's clip has replaced it.
    const CreditVideo* credit = video();
    ASSERT_TRUE(credit);
    ASSERT_TRUE(credit->plane() && credit->stream());
    ASSERT_EQ(driver.stage().underlayViews().size(), 1u);
    const auto rect = credit->plane()->viewPort();
    // The picture is wider than the stage and centred on it: x is -112 and the right edge -112 +
    // 2272 = 2160, so 112 pixels hang over on either side of the 2048.
    EXPECT_EQ(rect.x, (512 - 568) * 2);
    EXPECT_EQ(rect.y, 0);
    EXPECT_EQ(rect.width, 2272);
    EXPECT_EQ(rect.height, 1536);
    EXPECT_EQ(platform::CallRecord::count(platform::VideoStream::SERVICE, "play"), 1u);

    // The video lies beneath the game's drawing: its orb shows at the centre of the screen.
    driver.step(VIDEO_FRAMES / 2);
    const std::uint32_t orb = pixel(1024, 680);
    EXPECT_GT((orb >> 16) & 0xff, 0xc0) << std::hex << orb;
    EXPECT_FALSE(credits()->fading());

    // About 90 frames are left at this point; the limit of 180 leaves room and the exact length is
    // checked below.
    ASSERT_TRUE(driver.stepUntil([&] { return credits()->fading(); }, VIDEO_FRAMES));
    const auto* stream = credit->stream();
    EXPECT_EQ(stream->stats().pictures, std::uint64_t(VIDEO_PICTURES));
    EXPECT_TRUE(stream->stopped());
    // Frame-exact on the virtual clock: the last picture is shown for its time, then the fade begins.
    EXPECT_NEAR(double(driver.loop().frameCount() - firstFrame), VIDEO_FRAMES, 2);
    // The black layer darkens over the last picture, which stays on the plane.
    EXPECT_NE(stream->picture(), nullptr);
    // stepUntil() stops on the first frame that reports the fade, so this is the colour before the
    // layer has darkened it.
    const std::uint32_t before = pixel(1024, 680);
    // Three quarters into the fade the layer is dark but not yet opaque, so the red must have
    // dropped without reaching zero.
    driver.step(Credits::FADE_DELAY + Credits::FADE_FRAMES * 3 / 4);
    const std::uint32_t darker = pixel(1024, 680);
    EXPECT_LT((darker >> 16) & 0xff, (before >> 16) & 0xff);
    EXPECT_GT((darker >> 16) & 0xff, 0u);

    ASSERT_TRUE(driver.stepUntil([&] { return makerShown(); }, Credits::FADE_FRAMES));
    EXPECT_TRUE(driver.stage().underlayViews().empty()) << "the plane is released with the video";
    // rfind(prefix, 0) == 0 asks whether a line begins with the prefix. A video that plays through
    // writes no such line.
    EXPECT_TRUE(log.lines().end() ==
                std::find_if(log.lines().begin(), log.lines().end(),
                             [](const std::string& l) { return l.rfind("VideoStream:", 0) == 0; }));
}

TEST_F(IosDeviceTest, APressDuringTheVideoClosesTheStreamAndShowsTheMakerAtOnce) {
    start();
    // 30 of the 180 frames, so the video is still well short of its end.
    driver.step(30);
    ASSERT_TRUE(video());
    ASSERT_TRUE(video()->stream()->playing());
    driver.tapAt(20, 20);
    // Checked with no further step after the tap: the maker does not wait for a fade.
    EXPECT_TRUE(makerShown());
    EXPECT_FALSE(credits()->fading());
    EXPECT_TRUE(driver.stage().underlayViews().empty());
}

TEST_F(IosDeviceTest, ClosingTheCreditsReleasesThePlane) {
    start();
    driver.step(10);
    framework::App::state().callScreen(ScreenID::START);
    ASSERT_TRUE(driver.stepUntil([&] { return !credits(); }, 60));
    EXPECT_TRUE(driver.stage().underlayViews().empty());
}

// A copy of the installed application whose brand video is missing or damaged.
struct BrokenVideo {
    const char* name;
    // Gets the path of the video inside the copied application and changes or removes that file in
    // place.
    std::function<void(const fs::path&)> spoil;
};

class IosBrokenVideoTest : public IosDeviceTest, public testing::WithParamInterface<BrokenVideo> {};

TEST_P(IosBrokenVideoTest, CountsAsEndedWithOneLogLineAndTheFadeFollows) {
    TempFolder installed;
    // The damage is done to a copy, since the other tests start from the generated folder itself.
    fs::copy(generatedApp(), installed.path(), fs::copy_options::recursive);
    GetParam().spoil(installed.path() / CreditVideo::VIDEO_FILE);
    start(installed.path());
    ASSERT_TRUE(video());
    // Three frames instead of the video's 180: the failure itself ends the credit.
    ASSERT_TRUE(driver.stepUntil([&] { return credits()->fading(); }, 3)) << "never a wait for a press";
    std::size_t lines = 0;
    // The path may be logged with or without quotes. The || yields 0 or 1, so a line is counted at
    // most once.
    for (const auto& l : log.lines())
        lines += l.rfind("VideoStream: cannot play \"assets/Orbisk.mp4\"", 0) == 0 ||
                 l.rfind("VideoStream: cannot play assets/Orbisk.mp4", 0) == 0;
    EXPECT_EQ(lines, 1u);
    ASSERT_TRUE(
        driver.stepUntil([&] { return makerShown(); }, Credits::FADE_DELAY + Credits::FADE_FRAMES + 2));
    EXPECT_TRUE(driver.stage().underlayViews().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Video, IosBrokenVideoTest,
    testing::Values(BrokenVideo{"missing", [](const fs::path& f) { fs::remove(f); }},
                    BrokenVideo{"garbage",
                                [](const fs::path& f) {
                                    // The temporary stream closes at the end of the statement, so
                                    // the new content is in the file before start() opens it.
                                    std::ofstream(f, std::ios::binary | std::ios::trunc)
                                        << "not a video at all";
                                }},
                    BrokenVideo{"cut short", [](const fs::path& f) { fs::resize_file(f, 2000); }},
                    BrokenVideo{"empty", [](const fs::path& f) { fs::resize_file(f, 0); }}),
    [](const testing::TestParamInfo<BrokenVideo>& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so "cut short"
        // becomes "cut_short".
        std::string n = info.param.name;
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

} // namespace
