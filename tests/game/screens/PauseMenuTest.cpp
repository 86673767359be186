// The pause menu over a run of the stub mini-game in the real challenge host, with the real game
// panel: its layout and slide, and each of its controls end to end.

#include "FrontEndTestSupport.h"

#include "framework/display/TouchyButton.h"
#include "framework/util/storage/FileStorage.h"
#include "game/screens/PauseMenu.h"
#include "game/screens/challenge/challenges/ui/ChallengeCountdown.h"
#include "game/screens/overlay/PanelMotion.h"
#include "platform/display/MovieClip.h"
#include "platform/media/SoundMixer.h"

#include <algorithm>
#include <cmath>

using front_end_test::FrontEndTest;
using game::GamePanel;
using game::PauseMenu;
using game::ScreenID;
using game::Voriri;
using platform::MovieClip;
using platform::Value;

namespace {

// Puts the real pause menu over a stub run and works each control from the tap to its effect.
// playThenPause brings a test to the menu at rest; the test then taps one control and checks the
// requested screen or overlay, the host's paused state, the saved mute, or how often a screen was
// built. The fixture wraps the screen factory it inherits, so only the pause id is answered here
// and the game panel stays the one the base fixture supplies.
class PauseMenuTest : public FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        // The capture copies the inherited factory before the assignment replaces it. Calling
        // app->screens from inside the lambda instead would call this same lambda again without
        // end.
        app->screens = [this, panels = app->screens](
                           const std::string& id) -> std::shared_ptr<framework::AbstractAppScreen> {
            if (id != ScreenID::PAUSE)
                return panels(id);
            auto made = std::make_shared<PauseMenu>();
            // The listener takes a raw pointer because a shared one, held by the menu's own
            // listener, would keep the menu alive in a cycle. The height has to be noted during
            // OPEN, since the slide has moved the panel on by the time a test can look.
            made->addEventListener(
                platform::Event::OPEN,
                [this, m = made.get()](platform::Event&) { yAtOpen = m->panel()->y(); }, this);
            return made;
        };
    }

    // Plays past the goals panel (a best is stored, so no first-time instructions) and its
    // countdown, then pauses with the host's pause button.
    void playThenPause() {
        user().saveChallengeData(host_test::StubChallenge::ID, Value::object({{"highscore", 10}}));
        startStubRun();
        tap(*panel()->rightButton());
        ASSERT_TRUE(driver.stepUntil([&] { return !host()->paused(); }, 400));
        pause();
    }
    void pause() {
        tap(*host()->pauseButton()->view, 2);
        ASSERT_TRUE(driver.stepUntil([&] { return menu() != nullptr; }, 30));
        // Lets the slide run out, so the panel is at its resting place before a test measures it
        // or taps on it.
        driver.step(game::PanelMotion::FRAMES);
    }
    // Null when no overlay is up or when it is of another kind, such as the game panel, so menu()
    // also answers whether the pause menu is showing.
    std::shared_ptr<PauseMenu> menu() const {
        return std::dynamic_pointer_cast<PauseMenu>(app->currentOverlay());
    }
    void tapOption(int i) { tap(*menu()->options()[static_cast<std::size_t>(i)]->view, 2); }
    int optionIcon(int i) const {
        return menu()
            ->options()[static_cast<std::size_t>(i)]
            ->view->getChildAs<MovieClip>("top")
            ->currentFrame();
    }
    // Down means standing exactly on the "tap" frame. A switch that has played its release rests
    // at "tap_end" and counts as up.
    bool mutePressed() const {
        const auto& option = *menu()->muteOption();
        return option.view->currentFrame() == option.timeline->getLabelFrameNumber("tap");
    }
    int builds(const char* id) const {
        return static_cast<int>(std::count(app->builtIDs.begin(), app->builtIDs.end(), id));
    }
    // Builds a second user on its own file storage, so the answer comes from what was saved and
    // not from the live user's memory.
    bool storedMute() {
        game::User stored(std::make_shared<framework::FileStorage>());
        return stored.mute();
    }

    double yAtOpen = 0;
};

TEST_F(PauseMenuTest, SlidesUpIntoTheMiddleWithItsButtonsAndOptions) {
    playThenPause();
    auto m = menu();
    const auto& panel = *m->panel();
    const auto centre = framework::App::settings().center();
    // Halves are cut to whole pixels: a width of 301 gives 150, not 150.5. The same rounding is
    // expected for the panel, its header and both buttons.
    const double half = std::trunc(panel.width() / 2);
    EXPECT_EQ(panel.x(), centre.x - half);
    // Measured as the art gives it, before the header (which stands out above it) joins it.
    const double bodyHeight = panel.getChildAt(0)->height();
    EXPECT_EQ(m->restY(), centre.y - std::trunc(bodyHeight / 2) + PauseMenu::PANEL_DROP);
    // A second slide with the same resting height serves as the reference, and its first
    // nextFrame() is the height the panel must have had when OPEN was sent.
    auto slide = game::PanelMotion::rise(m->restY());
    EXPECT_EQ(yAtOpen, slide.nextFrame()) << "the first position shown is the slide's second frame";
    EXPECT_EQ(panel.y(), m->restY()) << "at rest once the slide is over";

    EXPECT_EQ(m->header()->parent(), m->panel().get());
    EXPECT_EQ(m->header()->x(), half);
    EXPECT_EQ(m->header()->y(), 20) << "the height the art gives it";
    const auto& resume = *m->buttonResume()->view();
    const auto& quit = *m->buttonQuit()->view();
    EXPECT_EQ(resume.parent(), m->panel().get());
    EXPECT_EQ(m->buttonResume()->width, PauseMenu::BUTTON_WIDTH);
    EXPECT_EQ(resume.x(), half - std::trunc(resume.width() / 2));
    EXPECT_EQ(resume.y(), PauseMenu::BUTTON_Y);
    EXPECT_EQ(quit.x(), half - std::trunc(quit.width() / 2));
    EXPECT_EQ(quit.y(), resume.y() + resume.height() + PauseMenu::BUTTON_GAP);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m->options()[static_cast<std::size_t>(i)]->id, "option" + std::to_string(i));
        // Frames count from 1, so option 0 shows frame 1 and option 2 shows frame 3. The fourth
        // option is left out because its icon depends on the mute.
        EXPECT_EQ(optionIcon(i), i + 1) << "option " << i;
    }
    // The same object, not a copy, which is why other tests may reach the sound switch as option
    // 3.
    EXPECT_EQ(m->muteOption(), m->options()[3]);
    EXPECT_TRUE(m->muteOption()->toggle);
    EXPECT_EQ(optionIcon(3), PauseMenu::ICON_SOUND_ON);
    EXPECT_FALSE(mutePressed());
    EXPECT_FALSE(log.contains("[PauseMenu]")) << "the placeholder art has every piece";
}

TEST_F(PauseMenuTest, ResumeClosesTheMenuAndTheRunGoesOnBehindTheCountdown) {
    playThenPause();
    // Taken while the run is paused, so any tick before the countdown ends shows up as a
    // difference.
    const int ticks = game().ticks;
    tap(*menu()->buttonResume());
    EXPECT_EQ(overlayName(), "");
    ASSERT_TRUE(host()->countdown()->isStarted());
    EXPECT_TRUE(host()->paused());
    driver.step(60);
    EXPECT_EQ(game().ticks, ticks) << "the game waits for the countdown";
    ASSERT_TRUE(driver.stepUntil([&] { return !host()->paused(); }, 200));
    driver.step(5);
    EXPECT_GT(game().ticks, ticks);
    EXPECT_EQ(Voriri::state(), game::ChallengeState::PLAYING);
}

TEST_F(PauseMenuTest, QuitGoesToTheErasOfTheRunWithoutEndingIt) {
    playThenPause();
    // Read while the run still exists, because the host has left by the time the later checks are
    // made.
    const std::string eraID = era();
    tap(*menu()->buttonQuit());
    // The request is in the state as soon as the tap returns; the screen itself may take up to 30
    // more frames to change.
    EXPECT_EQ(framework::App::state().screenID.value_or(""), ScreenID::ERA_SELECT);
    EXPECT_EQ(framework::App::state().screenParams, Value::object({{"era", eraID}, {"challengeMode", true}}));
    ASSERT_TRUE(driver.stepUntil([&] { return screenName() == ScreenID::ERA_SELECT; }, 30));
    EXPECT_FALSE(Voriri::currentChallengeID) << "the host has left";
    const auto& calls = tracker->calls;
    // rfind with position 0 matches only at the start, so "end x" counts and "send x" does not.
    EXPECT_TRUE(std::none_of(calls.begin(), calls.end(), [](const std::string& c) {
        return c.rfind("end ", 0) == 0;
    })) << "no run was reported as played";
    EXPECT_FALSE(user().hasFact(host_test::StubChallenge::ID)) << "a run left early grants no fact";
    // The one panel is the goals panel that opened the run; a scoreboard would make it two.
    EXPECT_EQ(builds(ScreenID::GAME_PANEL), 1) << "no scoreboard";
}

TEST_F(PauseMenuTest, RestartStartsTheSameChallengeAfreshInANewHost) {
    playThenPause();
    const int first = game().serial;
    // Holding the old host keeps its address in use, so the comparison below cannot be fooled by a
    // new host allocated in the same place.
    const auto firstHost = host();
    tapOption(0);
    EXPECT_EQ(
        framework::App::state().screenParams,
        Value::object({{"challenge", host_test::StubChallenge::ID}, {"era", era()}, {"refresh", true}}));
    ASSERT_TRUE(driver.stepUntil([&] { return panel() != nullptr; }, 60));
    EXPECT_NE(host(), firstHost);
    EXPECT_EQ(builds(ScreenID::ERA_CHALLENGE), 2);
    ASSERT_NE(host_test::StubChallenge::last, nullptr);
    EXPECT_NE(host_test::StubChallenge::last->serial, first) << "a new game";
    EXPECT_EQ(Voriri::currentChallengeID.value_or(""), host_test::StubChallenge::ID);
    EXPECT_EQ(Voriri::currentEraID.value_or(""), era());
    EXPECT_EQ(panel()->currMode().value_or(""), GamePanel::ACHIEVEMENTS) << "the new run's goals";
}

TEST_F(PauseMenuTest, GoalsAndInstructionsReopenTheGamePanelThenPlayResumes) {
    const std::pair<int, const char*> rows[] = {{1, GamePanel::ACHIEVEMENTS}, {2, GamePanel::INSTRUCTIONS}};
    for (const auto& [option, mode] : rows) {
        SCOPED_TRACE(mode);
        playThenPause();
        // Without a best the panel would open on the first-time instructions.
        user().saveChallengeData(host_test::StubChallenge::ID, Value(nullptr));
        tapOption(option);
        ASSERT_TRUE(panel());
        EXPECT_EQ(framework::App::state().overlayParams,
                  Value::object({{"mode", mode}, {"bypassNoob", true}}));
        EXPECT_EQ(panel()->currMode().value_or(""), mode);
        EXPECT_TRUE(panel()->bypassNoob());
        EXPECT_FALSE(panel()->firstTime());
        EXPECT_TRUE(host()->paused()) << "the run stays paused under the panel";

        tap(*panel()->rightButton());
        EXPECT_EQ(overlayName(), "");
        EXPECT_TRUE(host()->countdown()->isStarted());
        ASSERT_TRUE(driver.stepUntil([&] { return !host()->paused(); }, 400));
        // Leaves the run so that the next pass can start a new one from the title. playThenPause
        // also stores a best again, replacing the one erased above.
        framework::App::state().callScreen(ScreenID::START);
        driver.step(2);
    }
}

TEST_F(PauseMenuTest, TheSoundSwitchTogglesTheStoredMuteAndStaysOnTheMenu) {
    playThenPause();
    tapOption(3);
    EXPECT_TRUE(user().mute());
    EXPECT_TRUE(storedMute()) << "saved at once";
    EXPECT_DOUBLE_EQ(platform::SoundMixer::volume(), 0);
    // Gives the button time to play a release, so the check that it is still down means something.
    driver.step(10);
    EXPECT_TRUE(mutePressed()) << "held down, its release not played";
    EXPECT_EQ(optionIcon(3), PauseMenu::ICON_SOUND_OFF);
    EXPECT_TRUE(menu()) << "the menu stays up";
    EXPECT_TRUE(host()->paused());

    tapOption(3);
    driver.step(10);
    EXPECT_FALSE(user().mute());
    EXPECT_FALSE(storedMute());
    EXPECT_DOUBLE_EQ(platform::SoundMixer::volume(), 1);
    EXPECT_EQ(menu()->muteOption()->timeline->currentFrameLabel, "tap_end");
    EXPECT_EQ(optionIcon(3), PauseMenu::ICON_SOUND_ON);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(optionIcon(i), i + 1) << "the other options keep their icons";
}

TEST_F(PauseMenuTest, OpenedWhileMutedTheSwitchShowsDownAndAReleaseUnmutes) {
    // Set before the menu exists, so the switch has to take its first position and icon from the
    // user and not from a tap.
    user().setMute(true);
    playThenPause();
    EXPECT_TRUE(mutePressed());
    EXPECT_EQ(optionIcon(3), PauseMenu::ICON_SOUND_OFF);
    tapOption(3);
    driver.step(10);
    EXPECT_FALSE(user().mute());
    EXPECT_FALSE(storedMute());
    EXPECT_FALSE(mutePressed());
    EXPECT_EQ(optionIcon(3), PauseMenu::ICON_SOUND_ON);
}

TEST_F(PauseMenuTest, AnOptionPressedButReleasedElsewhereDoesNothing) {
    playThenPause();
    for (int i = 0; i < PauseMenu::OPTION_COUNT; ++i) {
        SCOPED_TRACE(i);
        platform::Point on;
        ASSERT_TRUE(driver.pointOn(*menu()->options()[static_cast<std::size_t>(i)]->view, on));
        driver.pointerDown(on.x, on.y);
        // The release lands near the stage's corner, away from the option, so the press never
        // becomes a tap.
        driver.pointerUp(2, 2);
        driver.step(10);
        EXPECT_TRUE(menu()) << "still up";
    }
    EXPECT_FALSE(user().mute());
    // Together these three checks cover all four options: a restart would build a second host,
    // goals or instructions a second panel, and the switch would set the mute.
    EXPECT_EQ(builds(ScreenID::ERA_CHALLENGE), 1);
    EXPECT_EQ(builds(ScreenID::GAME_PANEL), 1);
}

} // namespace

namespace {

TEST_F(PauseMenuTest, WithNoRunRestartOnlyClosesTheMenu) {
    framework::App::state().callScreen(ScreenID::START);
    driver.step(2);
    // With no host there is no pause button to tap, so the overlay is requested directly and the
    // wait for its slide is repeated here.
    showOverlay(ScreenID::PAUSE, Value());
    driver.step(game::PanelMotion::FRAMES);
    tapOption(0);
    EXPECT_EQ(overlayName(), "");
    EXPECT_EQ(screenName(), ScreenID::START);
    // Zero rather than one, as this test never starts a run: a restart without a challenge must
    // not open a host.
    EXPECT_EQ(builds(ScreenID::ERA_CHALLENGE), 0);
    EXPECT_TRUE(log.contains("[PauseMenu] no challenge is running, so there is nothing to restart"));
}

} // namespace
