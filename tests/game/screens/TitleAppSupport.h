#pragma once

// The whole application on the simulated Android tablet, with the real credits, title screen,
// how-to-play slides, settings menu and era selection in its screen table; the rest of the table is the
// shell's.

#include "game/AppTestSupport.h"

#include "framework/app/App.h"
#include "framework/app/AppSettings.h"
#include "framework/app/AppState.h"
#include "framework/media/AudioSWF.h"
#include "game/QuorvaleAndroid.h"
#include "game/audio/AmbientSound.h"
#include "game/screens/Credits.h"
#include "game/screens/EraSelect.h"
#include "game/screens/Introduction.h"
#include "game/screens/MainMenu.h"
#include "game/screens/ScreenID.h"
#include "game/screens/Start.h"
#include "game/user/User.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/render/Canvas.h"
#include "platform/render/Renderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace title_test {

namespace fs = std::filesystem;

class TitleApp : public game::QuorvaleAndroid {
public:
    std::shared_ptr<framework::AbstractAppScreen> buildScreen(const std::string& id) override {
        using namespace game;
        std::shared_ptr<framework::AbstractAppScreen> screen;
        if (id == ScreenID::CREDITS)
            screen = std::make_shared<Credits>();
        else if (id == ScreenID::START)
            screen = std::make_shared<Start>();
        else if (id == ScreenID::INTRODUCTION)
            screen = std::make_shared<Introduction>();
        else if (id == ScreenID::MAIN_MENU)
            screen = std::make_shared<MainMenu>();
        else if (id == ScreenID::ERA_SELECT)
            screen = std::make_shared<EraSelect>();
        else
            return QuorvaleAndroid::buildScreen(id);
        screen->setName(id);
        return screen;
    }
};

class TitleAppTest : public app_test::WholeAppTest<TitleApp> {
protected:
    // The same storage folder, a new application: what a child sees on the next launch.
    void restart() {
        stop();
        reset();
        useTablet();
        start();
    }
    // From a fresh start through the credits (skipped by two presses) to an open title screen.
    void toTitle() {
        start();
        if (::testing::Test::HasFatalFailure())
            return;
        driver.tapAt(10, 10);
        driver.tapAt(10, 10);
        ASSERT_TRUE(driver.stepUntil([&] { return titleScreen() != nullptr; }, 60)) << "never reached Start";
        driver.step(2);
    }
    void showOverlay(const char* id) {
        ASSERT_TRUE(driver.stepUntil([&] { return overlay() == id; }, 60)) << id << " never opened";
    }

    std::shared_ptr<game::Start> titleScreen() const {
        return app ? std::dynamic_pointer_cast<game::Start>(app->currentScreen()) : nullptr;
    }
    std::shared_ptr<game::Credits> credits() const {
        return app ? std::dynamic_pointer_cast<game::Credits>(app->currentScreen()) : nullptr;
    }
    std::shared_ptr<game::Introduction> slides() const {
        return app ? std::dynamic_pointer_cast<game::Introduction>(app->currentOverlay()) : nullptr;
    }
    std::shared_ptr<game::MainMenu> menu() const {
        return app ? std::dynamic_pointer_cast<game::MainMenu>(app->currentOverlay()) : nullptr;
    }
    game::User& user() const { return *framework::App::user(); }

    void tap(const platform::DisplayObject& object, int frames = 10) {
        ASSERT_TRUE(driver.tapOn(object)) << "cannot reach " << object.name();
        driver.step(frames);
    }
    // A picture of the whole stage, for a look by eye.
    void screenshot(const std::string& name) {
        platform::Renderer renderer;
        platform::Canvas canvas(static_cast<int>(driver.stage().stageWidth()),
                                static_cast<int>(driver.stage().stageHeight()));
        renderer.renderStage(driver.stage(), canvas);
        const fs::path folder = fs::temp_directory_path() / "quorvale-title-shots";
        fs::create_directories(folder);
        EXPECT_TRUE(canvas.writePng(folder / (name + ".png")));
    }
};

} // namespace title_test
