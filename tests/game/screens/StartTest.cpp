// The title screen inside the application: its layout and tabs, the build-in, the pulses and their
// pause, the sound mix under the overlays, and where a tap on the scene or a tab leads.

#include "TitleAppSupport.h"

#include "framework/media/BasicSound.h"
#include "game/audio/SFX.h"
#include "game/audio/SoundFX.h"
#include "platform/core/Timer.h"
#include "platform/events/MouseEvent.h"
#include "platform/host/MainLoop.h"

#include <cmath>

namespace title_test {
namespace {

using game::ScreenID;
using game::Start;

// The two level helpers read the volume of loops owned by the title screen, so they may be used
// only while that screen is up.
class StartTest : public TitleAppTest {
protected:
    double ambienceLevel() const { return titleScreen()->ambience()->sound()->volume(); }
    double themeLevel() const { return titleScreen()->introduction()->sound()->volume(); }
    // Past the build-in and the three-tick wait for the loops.
    void settle() { driver.step(60); }
};

TEST_F(StartTest, TheArtStandsWhereTheLayoutPutsIt) {
    toTitle();
    auto title = titleScreen();
    ASSERT_TRUE(title);
    const auto& settings = framework::App::settings();
    const platform::Point centre = settings.center();
    EXPECT_DOUBLE_EQ(title->bg()->x(), centre.x);
    EXPECT_DOUBLE_EQ(title->chars()->y(), centre.y);
    // The characters take no mouse input of their own. A tap on a figure has to reach the scene
    // behind it, which a later test tries with a real tap.
    EXPECT_FALSE(title->chars()->mouseEnabled());
    EXPECT_DOUBLE_EQ(title->tapView()->y(), centre.y + Start::TAP_OFFSET_Y);
    EXPECT_DOUBLE_EQ(title->promoView()->x(), settings.screenDimensions->width - 40);
    EXPECT_DOUBLE_EQ(title->promoView()->y(), 40);
    EXPECT_DOUBLE_EQ(title->settingsTab()->y(), 20);
    // The second tab hangs 5 below the first, cut to a whole number: a first tab 60.5 high would
    // put it at 85.
    EXPECT_DOUBLE_EQ(title->appsTab()->y(), std::trunc(20 + title->settingsTab()->height() + 5));
    auto tabs = std::dynamic_pointer_cast<platform::MovieClip>(title->appsTab()->getChildByName("tabs"));
    ASSERT_TRUE(tabs);
    EXPECT_EQ(tabs->currentFrame(), Start::TAB1_FRAME);
    // Display order, bottom to top; no film tab before the welcome film was heard.
    EXPECT_FALSE(title->hasMovieTab());
    // The six are the background, the badge, the characters, two tabs and the prompt. The film tab
    // would make it seven.
    EXPECT_EQ(title->numChildren(), 6);
    EXPECT_EQ(title->getChildAt(0), title->bg());
    EXPECT_EQ(title->getChildAt(1), title->promoView());
    EXPECT_EQ(title->getChildAt(5), title->tapView());
}

TEST_F(StartTest, PlayersWhoHeardTheWelcomeFilmGetItsTabAndItPlaysTheFilmAgain) {
    start();
    // The film must be on the player's record before the title is called, so this test starts the
    // application and calls the screen itself instead of using toTitle().
    user().playedNarration(Start::WELCOME);
    framework::App::state().callScreen(ScreenID::START);
    ASSERT_TRUE(driver.stepUntil([&] { return titleScreen() != nullptr; }, 30));
    auto title = titleScreen();
    ASSERT_TRUE(title->hasMovieTab());
    EXPECT_EQ(title->numChildren(), 7);
    EXPECT_DOUBLE_EQ(title->movieTab()->y(),
                     std::trunc(title->appsTab()->y() + title->appsTab()->height() + 5));
    auto tabs = std::dynamic_pointer_cast<platform::MovieClip>(title->movieTab()->getChildByName("tabs"));
    EXPECT_EQ(tabs->currentFrame(), Start::TAB2_FRAME);
    settle();
    screenshot("title-with-film-tab");
    tap(*title->movieTab());
    ASSERT_TRUE(driver.stepUntil([&] { return screen() == ScreenID::MAP; }, 30));
    // The film tab leads to the map, and the era parameter is what tells the map to show the
    // welcome.
    EXPECT_EQ(framework::App::state().screenParams.get("era").asString(), "welcome");
}

TEST_F(StartTest, TheBuildInEndsInThePromptAndThePulsesThatRunOnTheirTimers) {
    toTitle();
    auto title = titleScreen();
    // The pulses must wait for the build-in. A timer already running here could pump the prompt
    // before it has appeared.
    EXPECT_FALSE(title->pulseTimer()->running());
    settle();
    EXPECT_EQ(title->bg()->currentFrame(), title->bg()->totalFrames());
    EXPECT_EQ(title->promoView()->currentFrame(), title->promoView()->totalFrames());
    EXPECT_TRUE(title->pulseTimer()->running());
    EXPECT_TRUE(title->promoTimer()->running());
    ASSERT_TRUE(driver.stepUntil(
        [&] { return title->tapView()->currentFrame() == title->tapView()->totalFrames(); }, 60));
    screenshot("title");
    // The prompt pumps again at its 3 s pulse.
    ASSERT_TRUE(driver.stepUntil(
        [&] { return title->tapView()->currentFrame() < title->tapView()->totalFrames(); }, 200));
    // The wait above allows 200 frames, a little more than the 180 that 3 s take at 60 frames a
    // second. The prompt must restart at its "pump" label or later; a frame before it would mean
    // that its entrance was played again.
    EXPECT_GE(title->tapView()->currentFrame(), title->tapView()->frameOfLabel("pump"));
}

TEST_F(StartTest, TheCreditDroneGivesWayToTheAmbienceThreeTicksAfterOpening) {
    toTitle();
    settle();
    auto drone = framework::App::sfx().getSFX(game::SFX::CREDIT_DRONE);
    EXPECT_FALSE(drone->isPlaying());
    EXPECT_TRUE(titleScreen()->ambience()->sound()->isPlaying());
    EXPECT_DOUBLE_EQ(ambienceLevel(), 1);
    EXPECT_TRUE(titleScreen()->introduction()->sound()->isPlaying());
    // The theme is already playing, but at volume zero. The later change between the two loops is
    // therefore one of volume, not of starting and stopping.
    EXPECT_DOUBLE_EQ(themeLevel(), 0);
}

TEST_F(StartTest, ANewPlayersTapOnTheSceneOpensTheFirstRunSlidesAndTheThemeTakesOver) {
    toTitle();
    settle();
    tap(*titleScreen()->bg());
    showOverlay(ScreenID::INTRODUCTION);
    EXPECT_TRUE(slides()->noob());
    EXPECT_TRUE(titleScreen()->inOrientation());
    EXPECT_FALSE(titleScreen()->pulseTimer()->running());
    // The volumes fade over several frames, so the mix is read only after 45 steps, when it has
    // settled.
    driver.step(45);
    EXPECT_DOUBLE_EQ(ambienceLevel(), 0);
    EXPECT_DOUBLE_EQ(themeLevel(), 0.75);
}

TEST_F(StartTest, ATapOnThePromptOrACharacterGoesThroughToTheScene) {
    for (const char* path : {"tap", "characters"}) {
        SCOPED_TRACE(path);
        // Each pass needs a new player, because the first tap opens the introduction and may leave
        // a record of it. The application is stopped before its stored files are deleted and
        // started again only by toTitle().
        stop();
        reset();
        useTablet();
        for (const auto& entry : fs::directory_iterator(storage.path()))
            fs::remove_all(entry.path());
        toTitle();
        settle();
        auto object = titleScreen()->findByPath(path);
        ASSERT_TRUE(object);
        if (auto figures = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(object);
            figures && std::string(path) == "characters")
            object = figures->getChildAt(0); // on a figure, not in the gap between them
        const auto box = object->getBounds(nullptr);
        // The tap goes to a point, the middle of the box, and not to the object. What lies there
        // and accepts input decides who gets it: a box at x 100 with width 50 is tapped at 125.
        driver.tapAt(box.x + box.width / 2, box.y + box.height / 2);
        showOverlay(ScreenID::INTRODUCTION);
    }
}

TEST_F(StartTest, OtherOverlaysTurnTheAmbienceDownAndClosingThemRestartsThePulses) {
    toTitle();
    settle();
    tap(*titleScreen()->settingsTab());
    showOverlay(ScreenID::MAIN_MENU);
    EXPECT_FALSE(titleScreen()->pulseTimer()->running());
    EXPECT_FALSE(titleScreen()->promoTimer()->running());
    driver.step(45);
    // An ordinary overlay leaves the ambience at a quarter and the theme silent, unlike the
    // first-run slides, where the theme replaces the ambience.
    EXPECT_DOUBLE_EQ(ambienceLevel(), 0.25);
    EXPECT_DOUBLE_EQ(themeLevel(), 0);
    back();
    EXPECT_EQ(overlay(), "");
    // The timers are running again as soon as the overlay has closed, whereas the volume below
    // needs its fade first.
    EXPECT_TRUE(titleScreen()->pulseTimer()->running());
    driver.step(45);
    EXPECT_DOUBLE_EQ(ambienceLevel(), 1);
}

TEST_F(StartTest, AnOverlayOpenedDuringTheBuildInHoldsThePulsesUntilItCloses) {
    toTitle();
    // A tab answers at once, while the scene is still building in.
    tap(*titleScreen()->settingsTab(), 1);
    showOverlay(ScreenID::MAIN_MENU);
    // Sixty frames are enough for the build-in to end under the menu. Its end would normally start
    // the timers, so this catches a start that ignores the open overlay.
    driver.step(60);
    auto title = titleScreen();
    EXPECT_EQ(title->promoView()->currentFrame(), title->promoView()->totalFrames())
        << "the build-in went on";
    EXPECT_FALSE(title->pulseTimer()->running());
    EXPECT_FALSE(title->promoTimer()->running());
    back();
    EXPECT_TRUE(title->pulseTimer()->running());
    EXPECT_TRUE(title->promoTimer()->running());
}

TEST_F(StartTest, TheHowToPlayTabOpensTheSlidesInTheirOrdinaryMode) {
    toTitle();
    tap(*titleScreen()->appsTab());
    showOverlay(ScreenID::INTRODUCTION);
    // The same slides open as from a tap on the scene, and this player is new too. The ordinary
    // mode therefore comes from the tab and not from the player's record.
    EXPECT_FALSE(slides()->noob());
}

TEST_F(StartTest, ABadgeTapAsksForThePromotionCard) {
    toTitle();
    settle();
    // A real tap at the badge's centre: nothing of the shell (the corner pieces) lies over it.
    tap(*titleScreen()->promoView());
    // Reads the overlay the state was asked for, so the test does not depend on the card being
    // built and shown.
    EXPECT_EQ(framework::App::state().overlayID.value_or(""), ScreenID::CROSSPROMO);
}

TEST_F(StartTest, AnIntroducedPlayerWhoNeverHeardTheWelcomeGoesToTheWelcomeFilm) {
    toTitle();
    // Set after the title has been built, so the title has to look at the player when the tap
    // comes and not remember an earlier answer.
    user().setIntroduced(true);
    settle();
    tap(*titleScreen()->bg());
    ASSERT_TRUE(driver.stepUntil([&] { return screen() == ScreenID::MAP; }, 30));
}

TEST_F(StartTest, TheBackKeyLeavesTheGameFromTheTitle) {
    toTitle();
    EXPECT_FALSE(platform::MainLoop::current()->application().exitCode());
    // With no overlay open the key has nothing to close, so it ends the application with exit code
    // 0.
    back();
    EXPECT_EQ(platform::MainLoop::current()->application().exitCode(), 0);
}

} // namespace
} // namespace title_test

namespace title_test {
namespace {

// One way the title can build in. The name also becomes the end of the test's name, so it must be
// unique and hold only letters, digits or underscores.
struct BuildCase {
    const char* name;
    bool heardWelcome;
    bool slowDevice;
    // When each part begins to play, in ms after the list starts; -1 for a part not in the list.
    int bg, characters, tab0, tab1, tab2, promo;
};

class StartBuildTest : public TitleAppTest, public testing::WithParamInterface<BuildCase> {};

TEST_P(StartBuildTest, ThePartsOpenOneAfterAnotherOnTheirWaits) {
    const auto& c = GetParam();
    start();
    if (c.heardWelcome)
        user().playedNarration(Start::WELCOME);
    framework::App::settings().slowDevice = c.slowDevice;
    framework::App::state().callScreen(ScreenID::START);
    // Waiting until no screen is pending puts the time taken below at the moment of opening. An
    // earlier reading would make each part look late.
    ASSERT_TRUE(driver.stepUntil([&] { return titleScreen() != nullptr && !app->pendingScreen(); }, 30));
    auto title = titleScreen();
    // The list starts as the screen opens; the background or, on a slow device, the characters
    // open first.
    const double opened = driver.nowMs();
    struct Part {
        std::shared_ptr<platform::MovieClip> clip;
        int due;
        double began = -1;
    };
    // Without the welcome film there is no film tab and its clip is null. The loop below skips a
    // null clip, and its due time of -1 keeps it out of the final check.
    std::vector<Part> parts = {
        {title->bg(), c.bg},        {title->chars(), c.characters}, {title->settingsTab(), c.tab0},
        {title->appsTab(), c.tab1}, {title->movieTab(), c.tab2},    {title->promoView(), c.promo}};
    // A slow device gets the finished background at once, which is why its case gives the
    // background no start time.
    if (c.slowDevice) {
        EXPECT_EQ(title->bg()->currentFrame(), title->bg()->totalFrames());
    }
    for (int frame = 0; frame < 60; ++frame) {
        driver.step();
        for (auto& part : parts) {
            // A clip rests on frame 1 until its turn, so the first step that finds it further on
            // marks its start. Once began is set it is not overwritten. Sixty steps last 1000 ms,
            // well past the latest start at 495.
            if (part.clip && part.began < 0 && part.due >= 0 && part.clip->currentFrame() > 1)
                part.began = driver.nowMs() - opened;
        }
    }
    const double frameMs = 1000.0 / 60;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].due < 0)
            continue;
        ASSERT_GE(parts[i].began, 0) << c.name << ": part " << i << " never opened";
        // A part opens in the first frame at or after its time (never in the opening frame itself)
        // and shows its second frame there.
        const double expected = std::max(1.0, std::ceil(parts[i].due / frameMs)) * frameMs;
        // A wait of 205 ms is 12.3 frames, so the part opens in frame 13, at about 216.7 ms. Waits
        // of 0 and 5 ms both give frame 1, at about 16.7 ms. The tolerance of 1 ms is far below a
        // frame, so being one frame off fails.
        EXPECT_NEAR(parts[i].began, expected, 1) << c.name << ": part " << i;
    }
    EXPECT_EQ(title->hasMovieTab(), c.heardWelcome);
}

// The tabs follow each other by 20 ms and the badge comes 250 ms after the last of them. With the
// film tab that is 245 + 250 = 495, without it 225 + 250 = 475.
INSTANTIATE_TEST_SUITE_P(BuildIn, StartBuildTest,
                         testing::Values(BuildCase{"withFilmTab", true, false, 0, 5, 205, 225, 245, 495},
                                         BuildCase{"withoutFilmTab", false, false, 0, 5, 205, 225, -1, 475},
                                         BuildCase{"slowDevice", false, true, -1, 5, 205, 225, -1, 475}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace title_test
