// Whole-game journeys through the real application on the headless driver: a new player from the
// credits to a first early-America challenge and back to era selection, a returning player, the
// settings kept across a restart, and the back key on the title screens.

#include "game/screens/TitleAppSupport.h"
#include "game/screens/challenge/challenges/TomahawkThrowTestSupport.h"

#include "framework/display/Timeline.h"
#include "framework/display/TouchyButton.h"
#include "game/screens/EraChallenge.h"
#include "game/screens/FactDetails.h"
#include "game/screens/GamePanel.h"
#include "game/screens/challenge/ChallengeResult.h"
#include "game/screens/eraselect/EraSelectEnviro.h"
#include "game/screens/eraselect/EraSelectPanel.h"
#include "game/ui/FoldedButton.h"
#include "platform/core/Random.h"
#include "platform/host/MainLoop.h"

#include <cmath>

namespace title_test {
namespace {

using framework::App;
using game::ScreenID;
using game::TomahawkThrowChallenge;
using Tomahawk = game::TomahawkThrowChallengeProbe;

constexpr int PLENTY = 60 * 60;

class TitleFlowTest : public TitleAppTest {
protected:
    void SetUp() override {
        TitleAppTest::SetUp();
        platform::Random::seed(20261231);
    }

    std::shared_ptr<game::EraSelect> eras() const {
        return app ? std::dynamic_pointer_cast<game::EraSelect>(app->currentScreen()) : nullptr;
    }
    std::shared_ptr<game::EraChallenge> host() const {
        return app ? std::dynamic_pointer_cast<game::EraChallenge>(app->currentScreen()) : nullptr;
    }
    std::shared_ptr<game::GamePanel> panel() const {
        return app ? std::dynamic_pointer_cast<game::GamePanel>(app->currentOverlay()) : nullptr;
    }
    std::shared_ptr<game::FactDetails> cards() const {
        return app ? std::dynamic_pointer_cast<game::FactDetails>(app->currentOverlay()) : nullptr;
    }
    std::shared_ptr<TomahawkThrowChallenge> tomahawk() const {
        auto h = host();
        return h ? std::dynamic_pointer_cast<TomahawkThrowChallenge>(h->activeChallenge()) : nullptr;
    }
    bool openedScreen(const char* id) const { return screen() == id && !app->pendingScreen(); }
    void centreTap() { driver.tapAt(driver.stage().stageWidth() / 2.0, driver.stage().stageHeight() / 2.0); }

    // The credits played to their end, untouched.
    void watchTheCredits() {
        ASSERT_TRUE(driver.stepUntil([&] { return openedScreen(ScreenID::START); }, 1200))
            << "stuck on " << screen();
        driver.step(60);
    }

    // The welcome film skipped with a tap, the landscape's pan, the first era's introduction on the
    // map skipped too, and era selection at rest with its first era open.
    void throughTheWelcome() {
        ASSERT_TRUE(driver.stepUntil([&] { return openedScreen(ScreenID::MAP); }, 120));
        driver.step(30);
        screenshot("flow-welcome-film");
        centreTap();
        ASSERT_TRUE(driver.stepUntil([&] { return openedScreen(ScreenID::ERA_SELECT); }, 120));
        EXPECT_TRUE(eras()->introMode());
        EXPECT_TRUE(user().hasPlayedNarration("welcome"));
        // The pan runs until the welcome narration has ended; the first era's map follows.
        ASSERT_TRUE(driver.stepUntil([&] { return openedScreen(ScreenID::MAP); }, PLENTY)) << screen();
        EXPECT_EQ(App::state().screenParams.get("era").asString(), "earlyamerica");
        driver.step(30);
        centreTap();
        ASSERT_TRUE(driver.stepUntil([&] { return openedScreen(ScreenID::ERA_SELECT); }, PLENTY)) << screen();
        ASSERT_TRUE(
            driver.stepUntil([&] { return firstPanel().mode() == game::EraSelectPanel::CHALLENGE; }, PLENTY))
            << "the first era's lock never broke: " << firstPanel().mode();
        driver.step(60);
        screenshot("flow-era-select");
    }
    game::EraSelectPanel& firstPanel() const { return *eras()->enviro()->panels().front(); }
    std::shared_ptr<platform::DisplayObject> thumbnail(const std::string& id) const {
        for (const auto& row : firstPanel().content()->children())
            if (auto container = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(row))
                if (auto cell = container->getChildByName(id))
                    return cell;
        return nullptr;
    }
    void tapFolded(game::FoldedButton& button, int frames = 15) { tap(*button.view(), frames); }

    // The tomahawk game from its thumbnail, through its goals panel, played by a thrower who lets
    // go as the dot crosses the centre, to its scoreboard and on to era selection.
    void playTheTomahawk() {
        auto cell = thumbnail(TomahawkThrowChallenge::ID);
        ASSERT_TRUE(cell) << "no tomahawk on the first era's grid";
        tap(*cell, 1);
        ASSERT_TRUE(driver.stepUntil([&] { return panel() != nullptr; }, 120)) << "no goals panel";
        driver.step(30);
        screenshot("flow-goals");
        // First time: the instructions, then the goals, then play.
        while (panel()) {
            tapFolded(*panel()->rightButton());
            driver.step(5);
        }
        ASSERT_TRUE(driver.stepUntil([&] { return !host()->paused(); }, 300));
        for (int target = 1; target <= 4; ++target) {
            ASSERT_TRUE(driver.stepUntil(
                [&] {
                    auto g = tomahawk();
                    return g && Tomahawk::aiming(*g) && Tomahawk::crosshair(*g)->alpha() == 1 &&
                           std::hypot(Tomahawk::aimDot(*g)->x(), Tomahawk::aimDot(*g)->y()) <=
                               TomahawkThrowChallenge::AIM_DOT_HIT_THRESHOLD;
                },
                PLENTY))
                << "target " << target;
            if (target == 2)
                screenshot("flow-tomahawk");
            driver.tapAt(driver.stage().stageWidth() * 0.12, driver.stage().stageHeight() * 0.55);
            const int current = Tomahawk::currentTarget(*tomahawk());
            driver.stepUntil([&] { return !tomahawk() || Tomahawk::currentTarget(*tomahawk()) != current; },
                             PLENTY);
        }
        // The fact was not found in play: the host grants it and shows its card first.
        ASSERT_TRUE(driver.stepUntil([&] { return cards() != nullptr; }, PLENTY)) << overlay();
        EXPECT_TRUE(cards()->singleMode());
        driver.step(40);
        tap(*cards()->closeButton()->view);
        ASSERT_TRUE(driver.stepUntil(
            [&] { return panel() && panel()->currMode() == game::GamePanel::SCOREBOARD; }, 120));
        driver.step(240);
        screenshot("flow-scoreboard");
        tapFolded(*panel()->rightButton());
        ASSERT_TRUE(driver.stepUntil([&] { return openedScreen(ScreenID::ERA_SELECT); }, 120)) << screen();
    }
};

TEST_F(TitleFlowTest, ANewPlayerGoesFromTheCreditsToAFirstChallengeAndBackToTheEras) {
    start();
    watchTheCredits();
    screenshot("flow-title");
    tap(*titleScreen()->bg(), 1);
    showOverlay(ScreenID::INTRODUCTION);
    driver.step(70);
    for (int i = 0; i < 2; ++i) {
        tap(*slides()->nextButton().view, 12);
        ASSERT_TRUE(driver.stepUntil([&] { return !slides()->stripMoving(); }, 90));
    }
    tap(*slides()->nextButton().view, 1);
    throughTheWelcome();
    playTheTomahawk();
    driver.step(120);
    screenshot("flow-back-to-eras");

    // Progress was stored at once: goals, the fact, the best score, the narrations heard.
    for (const char* goal : {TomahawkThrowChallenge::ACHV_POINTS1, TomahawkThrowChallenge::ACHV_POT})
        EXPECT_TRUE(user().hasAchievement(goal)) << goal;
    EXPECT_TRUE(user().hasFact(TomahawkThrowChallenge::ID));
    const auto best = user().loadChallengeData(TomahawkThrowChallenge::ID).get("highscore");
    EXPECT_GT(best.asInt(), 0);
    restart();
    EXPECT_TRUE(user().introduced());
    EXPECT_TRUE(user().hasPlayedNarration("welcome"));
    EXPECT_TRUE(user().hasPlayedNarration("earlyamerica"));
    EXPECT_TRUE(user().hasFact(TomahawkThrowChallenge::ID));
    EXPECT_EQ(user().loadChallengeData(TomahawkThrowChallenge::ID).get("highscore").asInt(), best.asInt());
}

TEST_F(TitleFlowTest, AReturningPlayerGoesStraightFromTheTitleToEraSelection) {
    start();
    user().setIntroduced(true);
    user().playedNarration("welcome");
    user().playedNarration("earlyamerica");
    restart();
    watchTheCredits();
    ASSERT_TRUE(titleScreen()->hasMovieTab());
    tap(*titleScreen()->bg(), 1);
    ASSERT_TRUE(driver.stepUntil([&] { return openedScreen(ScreenID::ERA_SELECT); }, 60)) << screen();
    EXPECT_FALSE(eras()->introMode());
    EXPECT_EQ(overlay(), "");
}

TEST_F(TitleFlowTest, TheSettingsSwitchesHoldAcrossARestart) {
    start();
    watchTheCredits();
    tap(*titleScreen()->settingsTab(), 1);
    showOverlay(ScreenID::MAIN_MENU);
    driver.step(30);
    tap(*menu()->panel()->getChildByName("toggleSound"), 1);
    tap(*menu()->panel()->getChildByName("toggleVibration"), 1);
    tapFolded(*menu()->doneButton());
    EXPECT_EQ(overlay(), "");

    restart();
    EXPECT_TRUE(user().mute());
    EXPECT_FALSE(user().vibrate());
    EXPECT_DOUBLE_EQ(platform::SoundMixer::volume(), 0);
    watchTheCredits();
    tap(*titleScreen()->settingsTab(), 1);
    showOverlay(ScreenID::MAIN_MENU);
    EXPECT_EQ(menu()->soundMark()->currentFrame(), 1);
    EXPECT_EQ(menu()->vibrationMark()->currentFrame(), 1);
    // Switched back on, and that too is kept.
    driver.step(30);
    tap(*menu()->panel()->getChildByName("toggleSound"), 1);
    restart();
    EXPECT_FALSE(user().mute());
    EXPECT_DOUBLE_EQ(platform::SoundMixer::volume(), 1);
}

TEST_F(TitleFlowTest, TheBackKeyOnTheTitleScreens) {
    start();
    back(); // the credits: to the title at once
    ASSERT_TRUE(driver.stepUntil([&] { return openedScreen(ScreenID::START); }, 30));
    driver.step(30);
    for (const char* id : {ScreenID::INTRODUCTION, ScreenID::MAIN_MENU}) {
        App::state().callOverlay(id);
        showOverlay(id);
        back(); // an overlay closes; the title stays
        EXPECT_EQ(overlay(), "") << id;
        EXPECT_EQ(screen(), ScreenID::START) << id;
    }
    EXPECT_FALSE(platform::MainLoop::current()->application().exitCode());
    back(); // the title: the game ends
    EXPECT_EQ(platform::MainLoop::current()->application().exitCode(), 0);
}

} // namespace
} // namespace title_test
