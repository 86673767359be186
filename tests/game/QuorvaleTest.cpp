// The application object on the simulated Android device: start-up with the expansion content, the
// screen table and redirect, the overlay backdrop, the fades, sound on activation and the back key.

#include "framework/app/App.h"
#include "framework/app/AppSettings.h"
#include "framework/app/AppState.h"
#include "framework/tracking/IGameTracker.h"
#include "game/QuorvaleAndroid.h"
#include "game/QuorvaleEvent.h"
#include "game/StoreSettings.h"
#include "game/screens/ScreenID.h"
#include "game/ui/Tint.h"
#include "game/user/User.h"
#include "platform/core/LogText.h"
#include "platform/device/AudienceMeasurementExtension.h"
#include "platform/device/Device.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/host/MainLoop.h"
#include "platform/media/SoundMixer.h"

#include "game/AppTestSupport.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using framework::App;
using game::QuorvaleAndroid;
using game::ScreenID;
using platform::Value;

namespace {

class ApplicationTest : public app_test::WholeAppTest<> {
protected:
    // A relaunch on the device's standard profile: the tablet is set only for the first launch.
    void restart() {
        // The application goes before the shared state is reset. The storage folder has to survive
        // this, as the next start() must find the records of the last run.
        stop();
        reset();
        start();
    }
};

TEST_F(ApplicationTest, StartsFromAFreshStorageFolderAndAgainWithTheStoredRecords) {
    start();
    EXPECT_TRUE(log.contains("[QuorvaleAndroid] platformInit(): mainVersion=100, mainSize="));
    // ASSERT, because the lines below dereference the optional.
    ASSERT_TRUE(app->expansionMountPath());
    // The closing slash matters: asset paths are appended to the mount path as plain text, as in
    // the next check.
    EXPECT_EQ(app->expansionMountPath()->back(), '/');
    EXPECT_TRUE(fs::exists(*app->expansionMountPath() + "assets/sd/UI.art")); // the content was unpacked
    EXPECT_EQ(App::storeID(), game::StoreSettings::STOREID_ANDROID);
    EXPECT_EQ(App::settings().os, "android");
    ASSERT_TRUE(App::user());
    EXPECT_FALSE(app->loadingIndicator()->visible());
    // Bottom to top: loading indicator, screens, tint, overlays, four corners.
    ASSERT_EQ(app->numChildren(), 8);
    EXPECT_EQ(app->getChildAt(0), app->loadingIndicator());
    EXPECT_EQ(app->getChildAt(2), app->tint());

    App::user()->addFact("warDrum", false);
    App::user()->setMute(true);
    restart();
    EXPECT_TRUE(App::user()->hasFact("warDrum"));
    EXPECT_TRUE(App::user()->mute());
    // The stored mute must reach the mixer during start-up, not merely be readable from the user.
    EXPECT_DOUBLE_EQ(platform::SoundMixer::volume(), 0);
}

TEST_F(ApplicationTest, AnApplicationTakenOffTheStageLeavesNoListenerThere) {
    start();
    // Makes sure there was a listener to lose; otherwise the zero below would hold without any
    // removal.
    ASSERT_GT(driver.stage().listenerCount(platform::KeyboardEvent::KEY_DOWN), 0u);
    driver.stage().removeChild(app.get());
    app.reset();
    EXPECT_EQ(driver.stage().listenerCount(platform::KeyboardEvent::KEY_DOWN), 0u);
    EXPECT_EQ(driver.stage().listenerCount(platform::Event::RESIZE), 0u);
    back(); // nothing left to hear it
}

TEST_F(ApplicationTest, WithoutTheDescriptorTheInstalledAssetsAreUsed) {
    TempFolder installed;
    // Only the assets folder is copied, which leaves main_validation.txt out.
    fs::copy(generatedApp() / "assets", installed.path() / "assets", fs::copy_options::recursive);
    start(installed.path());
    EXPECT_TRUE(log.contains("main_validation.txt is missing; using the installed assets"));
    EXPECT_FALSE(app->expansionMountPath());
}

// The descriptor is outside input: what the log echoes of it is valid UTF-8 whatever bytes it holds.
TEST_F(ApplicationTest, ADescriptorWithBadBytesIsEchoedEscaped) {
    TempFolder installed;
    fs::copy(generatedApp() / "assets", installed.path() / "assets", fs::copy_options::recursive);
    // Bytes FF and FE never occur in UTF-8, and C3 must be followed by a continuation byte, which
    // "(" is not. The size is the text before the space and the version the text between the first
    // two dots, so both fields carry bad bytes.
    std::ofstream(installed.path() / "main_validation.txt")
        << "12\xff\xfe main.1\xc3(.com.quorvale.game.obb\n";
    start(installed.path());
    // The doubled backslashes stand for single ones: the log holds the four characters \xC3 in
    // place of the byte.
    EXPECT_TRUE(log.contains("mainVersion=1\\xC3(, mainSize=12\\xFF\\xFE")) << log.lines().front();
    for (const auto& line : log.lines())
        EXPECT_TRUE(platform::LogText::isValid(line)) << line;
}

// The size is the text before the space, 79827, and the version the part of the file name between
// its first two dots, 12. Without a file name, or with one that has no dots, there is no
// descriptor. The function is static, so no application is started.
TEST(ExpansionDescriptor, GivesTheVersionCodeAndPassesTheSizeOn) {
    auto d = QuorvaleAndroid::readDescriptor("79827 main.12.com.quorvale.game.obb\n");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->version, "12");
    EXPECT_EQ(d->sizeText, "79827");
    EXPECT_FALSE(QuorvaleAndroid::readDescriptor("79827"));
    EXPECT_FALSE(QuorvaleAndroid::readDescriptor("1 main"));
}

TEST_F(ApplicationTest, AMissingAudienceMeasurementLeavesAnalyticsRunning) {
    // Set before start(), since the extension is looked for during start-up.
    platform::Device::setPresent(platform::AudienceMeasurementExtension::ID, false);
    start();
    EXPECT_TRUE(log.contains("[QuorvaleAndroid] audience measurement is not available"));
    ASSERT_TRUE(App::tracker());
    // Nothing is compared here: the call only has to go through without the extension.
    App::tracker()->logEvent("Probe");
}

TEST_F(ApplicationTest, TheEraListWaitsForTheWelcomeFilm) {
    start();
    // Until the welcome narration counts as played, a call for the era list is redirected to the
    // map with "welcome" as its era. The same call further down then goes through.
    App::state().callScreen(ScreenID::ERA_SELECT);
    ASSERT_TRUE(driver.stepUntil([&] { return screen() == ScreenID::MAP; }, 30));
    EXPECT_EQ(App::state().screenParams.get("era").toString(), "welcome");
    App::user()->playedNarration("welcome");
    App::state().callScreen(ScreenID::ERA_SELECT);
    EXPECT_TRUE(driver.stepUntil([&] { return screen() == ScreenID::ERA_SELECT; }, 30));
}

TEST_F(ApplicationTest, TheFadesRunByFrames) {
    start();
    auto tint = app->tint();
    App::dispatch().dispatchEvent(game::QuorvaleEvent("fadeToBlack")); // from black to clear
    driver.step(1);
    EXPECT_NEAR(tint->tintPerc(), 1 - 2.0 / 150, 1e-9); // tick k shows frame k + 1
    // 1 + 148 = 149 ticks show frame 150 of 150, so the tint is at 1 - 150/150 = 0 and its child
    // has been removed.
    driver.step(148);
    EXPECT_NEAR(tint->tintPerc(), 0, 1e-9);
    EXPECT_EQ(tint->numChildren(), 0);

    App::dispatch().dispatchEvent(game::QuorvaleEvent("fadeFromBlack")); // to black over 20 frames
    driver.step(1);
    EXPECT_NEAR(tint->tintPerc(), 2.0 / 20, 1e-9);
    // Sent while the 20-frame fade is still running, it replaces that fade and starts over: 2/60
    // after one tick. The length is read under exactly this spelling of the key.
    App::dispatch().dispatchEvent(game::QuorvaleEvent("fadeFromBlack", Value::object({{"durration", 60}})));
    driver.step(1);
    EXPECT_NEAR(tint->tintPerc(), 2.0 / 60, 1e-9);
    App::dispatch().dispatchEvent(game::QuorvaleEvent("fadeKill"));
    driver.step(1);
    EXPECT_EQ(tint->numChildren(), 0);
}

TEST_F(ApplicationTest, OverlaysShowABlurredTintedPictureOfTheScreen) {
    start();
    // A hard edge across the middle of the screen: white above, black below.
    auto edge = std::make_shared<platform::Sprite>();
    // The black square is drawn first and the white band over its top 300 rows, so the edge lies
    // at y = 300.
    edge->graphics().beginFill(0x000000);
    edge->graphics().drawRect(0, 0, 2000, 2000);
    edge->graphics().beginFill(0xffffff);
    edge->graphics().drawRect(0, 0, 2000, 300);
    app->currentScreen()->addChild(edge);
    App::state().callOverlay(ScreenID::MAIN_MENU);
    ASSERT_TRUE(driver.stepUntil([&] { return overlay() == ScreenID::MAIN_MENU; }, 30));
    auto tint = app->tint();
    EXPECT_TRUE(tint->isOpen);
    EXPECT_DOUBLE_EQ(tint->tintLevel, 0.5);
    // The pictures in the tint stand in for the screens, which are hidden and paused while an
    // overlay is up.
    EXPECT_FALSE(app->screens()->visible());
    EXPECT_TRUE(app->currentScreen()->paused());
    auto blurred = std::dynamic_pointer_cast<platform::Bitmap>(tint->blurredSnapshot());
    ASSERT_TRUE(blurred);
    const auto& dims = *App::settings().screenDimensions;
    EXPECT_EQ(blurred->bitmapData()->width(), int(dims.width));
    EXPECT_EQ(blurred->bitmapData()->height(), int(dims.height));
    ASSERT_TRUE(tint->sharpSnapshot()); // not a slow device: the sharp picture fades under the blur

    // Hard edges of the screen are soft in the blurred picture: its steepest step along the middle
    // column is much smaller.
    auto sharpData = std::dynamic_pointer_cast<platform::Bitmap>(tint->sharpSnapshot())->bitmapData();
    // Gives the largest difference between two neighbouring rows in the middle column. The blue
    // byte is enough because the picture is black and white. Rows start at 1 since each is
    // compared with the one above.
    auto steepest = [](const platform::BitmapData& image) {
        int most = 0;
        const int x = image.width() / 2;
        for (int y = 1; y < image.height(); ++y)
            most = std::max(
                most, std::abs(int(image.getPixel32(x, y) & 0xff) - int(image.getPixel32(x, y - 1) & 0xff)));
        return most;
    };
    // Confirms that the edge is in the sharp picture; without it the blurred one could pass by
    // being flat.
    EXPECT_GT(steepest(*sharpData), 100);
    EXPECT_LT(steepest(*blurred->bitmapData()), 40);
    // Holding the picture keeps its address from being reused, so the comparison below can only
    // match the same object.
    const auto first = tint->blurredSnapshot();
    App::state().callOverlay(ScreenID::INTRODUCTION); // one overlay replaces another
    ASSERT_TRUE(driver.stepUntil([&] { return overlay() == ScreenID::INTRODUCTION; }, 30));
    // The picture is kept, not taken again: the screens are hidden by now.
    EXPECT_EQ(tint->blurredSnapshot(), first);
    EXPECT_TRUE(app->currentScreen()->paused());

    App::state().closeOverlay();
    ASSERT_TRUE(driver.stepUntil([&] { return overlay().empty(); }, 30));
    EXPECT_FALSE(tint->isOpen);
    EXPECT_TRUE(app->screens()->visible());
    EXPECT_FALSE(app->currentScreen()->paused());
}

TEST_F(ApplicationTest, DeactivationSilencesAndActivationRestoresUnlessMuted) {
    start();
    driver.deactivate();
    driver.step();
    EXPECT_DOUBLE_EQ(platform::SoundMixer::volume(), 0);
    driver.activate();
    driver.step();
    EXPECT_DOUBLE_EQ(platform::SoundMixer::volume(), 1);
    // The second round repeats the first with mute on: activation must leave the volume at 0
    // instead of putting it back to 1.
    App::user()->setMute(true);
    driver.deactivate();
    driver.step();
    driver.activate();
    driver.step();
    EXPECT_DOUBLE_EQ(platform::SoundMixer::volume(), 0);
}

TEST_F(ApplicationTest, TheBackKeyClosesOverlaysPausesChallengesAndLeavesFromTheTitle) {
    start();
    back(); // on the credits: to the title screen
    ASSERT_TRUE(driver.stepUntil([&] { return screen() == ScreenID::START; }, 30));

    App::state().callOverlay(ScreenID::MAIN_MENU);
    ASSERT_TRUE(driver.stepUntil([&] { return overlay() == ScreenID::MAIN_MENU; }, 30));
    back(); // an overlay up on the title: it closes, the game does not exit
    EXPECT_TRUE(driver.stepUntil([&] { return overlay().empty(); }, 30));
    // The exit code is empty until the application exits, which sets it apart from the 0 at the
    // end.
    EXPECT_FALSE(platform::MainLoop::current()->application().exitCode());

    // Only the state is changed and no challenge is built; the back key goes by screenID.
    App::state().screenID = ScreenID::ERA_CHALLENGE; // as while a challenge runs
    back();
    // overlayID holds the overlay asked for, so it can be read without waiting for the overlay to
    // open.
    EXPECT_EQ(App::state().overlayID, ScreenID::PAUSE);
    back();
    EXPECT_FALSE(App::state().overlayID);

    App::state().screenID = ScreenID::START;
    back();
    EXPECT_EQ(platform::MainLoop::current()->application().exitCode(), 0);
}

} // namespace
