#pragma once

// The whole application, headless on the simulated Android tablet, over the generated assets and a
// storage folder of the test's own.

#include "framework/app/App.h"
#include "game/QuorvaleAndroid.h"
#include "game/screens/ScreenID.h"
#include "game/screens/challenge/Voriri.h"
#include "game/screens/era/Eras.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/device/DeviceProfile.h"
#include "platform/device/ExpansionFiles.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/fs/FileSystem.h"
#include "platform/media/SoundMixer.h"
#include "platform/render/Renderer.h"
#include "platform/testing/HeadlessDriver.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace app_test {

// AppType is the application put on the stage: the game itself, or a subclass with a test's own
// screen table.
template <class AppType = game::QuorvaleAndroid> class WholeAppTest : public testing::Test {
protected:
    void SetUp() override {
        reset();
        platform::Renderer::install();
        useTablet();
    }
    void TearDown() override {
        stop();
        reset();
    }
    // The application keeps its state in globals, so each test and each relaunch starts them afresh.
    static void reset() {
        framework::App::reset();
        game::Voriri::reset();
        game::Eras::resetUnlocked();
        platform::Device::reset();
        platform::ExpansionFiles::resetSettings();
        platform::SoundMixer::stopAll();
        platform::SoundMixer::useNullOutput();
        platform::SoundMixer::setVolume(1);
    }
    static void useTablet() {
        platform::Device::setProfile(*platform::DeviceProfile::find("android-tablet"));
    }
    static std::filesystem::path generatedApp() {
        return std::filesystem::path(QUORVALE_GENERATED_DIR) / "app";
    }

    // A new application on the stage, run until the credits are up.
    void start(const std::filesystem::path& appFolder = generatedApp()) {
        files = std::make_unique<platform::FileSystem>(appFolder, storage.path());
        app = std::make_shared<AppType>();
        driver.stage().addChild(app);
        ASSERT_TRUE(driver.stepUntil([&] { return screen() == game::ScreenID::CREDITS; }, 120))
            << "never reached Credits";
    }
    void stop() {
        if (app)
            driver.stage().removeChild(app.get());
        app.reset();
    }

    std::string screen() const { return app && app->currentScreen() ? app->currentScreen()->name() : ""; }
    std::string overlay() const { return app && app->currentOverlay() ? app->currentOverlay()->name() : ""; }
    void back(int frames = 3) {
        driver.key(platform::Keyboard::BACK);
        driver.step(frames);
    }

    TempFolder storage;
    std::unique_ptr<platform::FileSystem> files;
    platform::HeadlessDriver driver{1280, 800};
    std::shared_ptr<AppType> app;
    platform::Log::Capture log;
};

} // namespace app_test
