// The settings menu over the title screen: the switches and their marks, saved at once and kept
// across a restart, the page links on a device without a web view, DONE and the back key. The pages
// themselves are in MainMenuPageTest.

#include "TitleAppSupport.h"

#include "framework/display/Timeline.h"
#include "game/ui/FoldedButton.h"
#include "platform/device/WebView.h"

namespace title_test {
namespace {

using game::MainMenu;
using game::ScreenID;

class MainMenuTest : public TitleAppTest {
protected:
    void openMenu() {
        toTitle();
        if (HasFatalFailure())
            return;
        driver.step(60);
        tap(*titleScreen()->settingsTab(), 1);
        showOverlay(ScreenID::MAIN_MENU);
        driver.step(30);
    }
    platform::DisplayObject& panelChild(const char* name) const {
        return *menu()->panel()->getChildByName(name);
    }
    int soundFrame() const { return menu()->soundMark()->currentFrame(); }
    int vibrationFrame() const { return menu()->vibrationMark()->currentFrame(); }
    int lastFrame() const { return menu()->soundMark()->totalFrames(); }
};

TEST_F(MainMenuTest, ThePanelRisesIntoTheMiddleWithDoneAtItsFoot) {
    openMenu();
    auto panel = menu()->panel();
    const platform::Point centre = framework::App::settings().center();
    EXPECT_DOUBLE_EQ(panel->x(), centre.x - std::trunc(panel->width() / 2));
    const auto done = menu()->doneButton()->view();
    EXPECT_EQ(done->parent(), panel.get());
    // The placeholder panel is 470 high with a 6-pixel outline.
    EXPECT_DOUBLE_EQ(done->y(), 476 - MainMenu::DONE_BOTTOM);
    EXPECT_TRUE(menu()->pageText(MainMenu::PAGE_PRIVACY).has_value());
    EXPECT_TRUE(menu()->pageText(MainMenu::PAGE_TERMS).has_value());
    screenshot("settings");
}

TEST_F(MainMenuTest, TheMarksShowTheStoredPreferencesWithoutAnimation) {
    start();
    user().setMute(true);
    restart();
    driver.tapAt(10, 10);
    driver.tapAt(10, 10);
    ASSERT_TRUE(driver.stepUntil([&] { return titleScreen() != nullptr; }, 60));
    framework::App::state().callOverlay(ScreenID::MAIN_MENU);
    showOverlay(ScreenID::MAIN_MENU);
    EXPECT_EQ(soundFrame(), 1);
    EXPECT_EQ(vibrationFrame(), menu()->vibrationMark()->totalFrames());
}

TEST_F(MainMenuTest, TheSwitchesSaveAtOnceAndAnimateTheirMarks) {
    openMenu();
    ASSERT_EQ(soundFrame(), lastFrame());
    tap(panelChild("toggleSound"), 1);
    EXPECT_TRUE(user().mute());
    EXPECT_EQ(soundFrame(), 1); // off at once
    EXPECT_DOUBLE_EQ(platform::SoundMixer::volume(), 0);
    tap(panelChild("toggleSound"), 1);
    EXPECT_FALSE(user().mute());
    EXPECT_LT(soundFrame(), lastFrame()); // on: it plays to its end
    driver.step(lastFrame() + 2);
    EXPECT_EQ(soundFrame(), lastFrame());

    tap(panelChild("toggleVibration"), 1);
    EXPECT_FALSE(user().vibrate());
    EXPECT_EQ(vibrationFrame(), 1);
    tap(panelChild("toggleSound"), 1);

    // Both were written to the preferences record at once.
    restart();
    EXPECT_TRUE(user().mute());
    EXPECT_FALSE(user().vibrate());
    EXPECT_DOUBLE_EQ(platform::SoundMixer::volume(), 0);
}

TEST_F(MainMenuTest, WithoutAWebViewThePageLinksDoNothing) {
    platform::Device::setPresent(platform::WebView::SERVICE, false);
    openMenu();
    tap(panelChild("privacy"));
    EXPECT_FALSE(menu()->pageOpen());
    tap(panelChild("terms"));
    EXPECT_FALSE(menu()->pageOpen());
    EXPECT_EQ(overlay(), ScreenID::MAIN_MENU);
}

TEST_F(MainMenuTest, DoneAndTheBackKeyEachCloseTheMenu) {
    openMenu();
    tap(*menu()->doneButton()->view(), 15);
    EXPECT_EQ(overlay(), "");
    tap(*titleScreen()->settingsTab(), 1);
    showOverlay(ScreenID::MAIN_MENU);
    back();
    EXPECT_EQ(overlay(), "");
    EXPECT_EQ(screen(), ScreenID::START);
}

} // namespace
} // namespace title_test
