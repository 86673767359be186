/*
 * Opens the era selection screen with different parameters and player profiles, and checks the
 * page, panel mode, music and next screen that follow. Goals and facts are granted before the
 * screen opens, because they decide which eras are unlocked and whether a new one is waiting to be
 * shown. The driver then steps frames through the slides, fades, lock breaks and the welcome pan.
 * Results are read from the panels and sounds, from the recorded tracking and fade calls, and from
 * the parameters handed to the next screen.
 */
#include "eraselect/EraSelectTestSupport.h"

using namespace eraselect_test;
using game::EraSelectEvent;

namespace {

// One row of the table: the parameters to open the screen with, and the era and mode it must
// settle on. The name becomes part of the test's name, so it has to be unique and made of letters,
// digits or underscores.
struct ParamCase {
    const char* name;
    Value params;
    const char* era;
    const char* mode;
};

// The fixture already brings the testing::Test base, so only the parameter interface is added;
// TestWithParam would bring that base in a second time.
class EraSelectParams : public EraSelectFixture, public testing::WithParamInterface<ParamCase> {};

TEST_P(EraSelectParams, TheParametersChooseThePageAndThePanelMode) {
    unlockUpToRevolution();
    openEraSelect(GetParam().params);
    EXPECT_EQ(screen()->defaultEra(), GetParam().era);
    EXPECT_EQ(screen()->defaultMode(), GetParam().mode);
    EXPECT_FALSE(screen()->introMode());
    EXPECT_EQ(enviro().activePanel->eraID(), GetParam().era);
    EXPECT_EQ(enviro().activePanel->mode(), GetParam().mode);
    // The page is at its resting place as soon as the screen has opened, with no slide from
    // another page.
    EXPECT_EQ(enviro().xPos(), enviro().restPosition(enviro().currPage()));
}

// A missing or empty era falls back to earlyamerica. With no parameters at all the mode is
// details, while fromstart alone gives challenge. A boolean challengeMode leads to challenge
// whether it is true or false; details has to be asked for by name.
INSTANTIATE_TEST_SUITE_P(
    Cases, EraSelectParams,
    testing::Values(ParamCase{"none", Value(), "earlyamerica", "details"},
                    ParamCase{"fromStart", Value::object({{"fromstart", true}}), "earlyamerica", "challenge"},
                    ParamCase{"modeFalse", Value::object({{"era", "colonies"}, {"challengeMode", false}}),
                              "colonies", "challenge"},
                    ParamCase{"modeDetails",
                              Value::object({{"era", "revolution"}, {"challengeMode", "details"}}),
                              "revolution", "details"},
                    ParamCase{"emptyEra", Value::object({{"era", ""}, {"challengeMode", "details"}}),
                              "earlyamerica", "details"},
                    ParamCase{"modeTrue", Value::object({{"era", "colonies"}, {"challengeMode", true}}),
                              "colonies", "challenge"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EraSelectFixture, TheCountTabsTheTimedEventAndTheMenuButton) {
    grantGoals(2);
    grantFacts(1);
    openEraSelect(Value::object({{"fromstart", true}}));
    auto count = [](const std::shared_ptr<platform::MovieClip>& tab) {
        return tab->getChildAs<platform::TextField>("countText")->text();
    };
    EXPECT_EQ(count(screen()->tabAchievements()), "2");
    EXPECT_EQ(count(screen()->tabDYK()), "1");
    // Read once: a goal won meanwhile does not change the tab.
    grantGoals(1);
    EXPECT_EQ(count(screen()->tabAchievements()), "2");
    // Opening the screen starts one timed event without parameters; leaving through the menu
    // button must close it under the same name.
    EXPECT_EQ(tracker->timed(), std::vector<std::string>{"start Era Select undefined"});

    // The arrows stand halfway between the menu button's bottom edge and the goals tab.
    const auto& menu = *screen()->menuButton()->view;
    const double bottom = std::trunc(menu.y() + menu.height());
    // Both the edge and half of the gap are cut to whole pixels, so the positions can be compared
    // exactly. With an edge at 100.6 and the tab at 305 the arrows stand at 100 + 102 = 202.
    const double arrowY = bottom + std::trunc((screen()->tabAchievements()->y() - bottom) / 2);
    EXPECT_EQ(enviro().leftArrow()->view->y(), arrowY);
    EXPECT_EQ(enviro().rightArrow()->view->y(), arrowY);
    EXPECT_GT(arrowY, bottom);

    // The menu slides in from the left and ends at x 0.
    EXPECT_LT(screen()->menuButton()->view->x(), 0);
    // Forty frames let the slide finish, so the button can be compared with exactly 0 and then
    // tapped where it rests.
    driver.step(40);
    EXPECT_EQ(screen()->menuButton()->view->x(), 0);
    EXPECT_EQ(screen()->tabDYK()->x(), 0);

    ASSERT_TRUE(driver.tapOn(*screen()->menuButton()->view));
    ASSERT_TRUE(driver.stepUntil([&] { return currentScreenID() == ScreenID::START; }, 20));
    EXPECT_EQ(tracker->timed().back(), "end Era Select undefined");
}

TEST_F(EraSelectFixture, TheFactsTabOpensTheFactBookWithThePanelsRequestedMode) {
    // The colonies are still locked: the panel shows its lock but keeps the requested mode.
    openEraSelect(Value::object({{"era", "colonies"}, {"challengeMode", true}}));
    EXPECT_TRUE(panel(1).lockedView()->visible());
    EXPECT_EQ(panel(1).mode(), EraSelectPanel::CHALLENGE);
    driver.step(40);
    ASSERT_TRUE(driver.tapOn(*screen()->tabDYK()));
    ASSERT_TRUE(driver.stepUntil([&] { return currentScreenID() == ScreenID::FACTBOOK; }, 5));
    // The boolean true that opened the screen is handed on as the mode's name, so the fact book
    // receives text.
    EXPECT_EQ(App::state().screenParams.toString(), "{era: colonies, challengeMode: challenge}");
}

TEST_F(EraSelectFixture, ThemesFadeInOnTheCurrentPageAndOutWhenItChanges) {
    unlockUpToRevolution();
    openEraSelect(Value::object({{"era", "colonies"}, {"challengeMode", "details"}}));
    const auto& themes = screen()->themes();
    // The active theme is a pointer into the screen's own list, in page order, so comparing
    // addresses shows which page's music is meant.
    ASSERT_EQ(screen()->activeTheme(), &themes[1]);
    EXPECT_TRUE(themes[1].theme->isPlaying());
    EXPECT_FALSE(themes[0].theme->isPlaying()); // faded out and stopped while the page was moved
    driver.step(EraSelect::EraTheme::FADE_FRAMES);
    EXPECT_DOUBLE_EQ(themes[1].theme->volume(), 1);

    ASSERT_TRUE(driver.tapOn(*enviro().rightArrow()->view));
    // Seventy frames cover the slide to the next page and the fade of the old theme down to its
    // stop.
    driver.step(70);
    EXPECT_EQ(enviro().page(), 2);
    EXPECT_EQ(screen()->activeTheme(), &themes[2]);
    EXPECT_FALSE(themes[1].theme->isPlaying());
    EXPECT_DOUBLE_EQ(themes[1].theme->volume(), 0);
}

TEST_F(EraSelectFixture, PausingSilencesTheThemeAndUnpausingFadesItBack) {
    openEraSelect(Value::object({{"fromstart", true}}));
    // The theme is brought to full level first, so that the drop caused by the pause can be seen.
    driver.step(EraSelect::EraTheme::FADE_FRAMES);
    const auto& theme = *screen()->activeTheme();
    screen()->setPaused(true);
    // A pause cuts the level at once, without a fade; the sound itself is stopped by the next
    // frame.
    EXPECT_DOUBLE_EQ(theme.theme->volume(), 0);
    driver.step(1);
    EXPECT_FALSE(theme.theme->isPlaying());
    screen()->setPaused(false);
    // Playing resumes within the call, but the level needs the whole fade to climb back to 1.
    EXPECT_TRUE(theme.theme->isPlaying());
    driver.step(EraSelect::EraTheme::FADE_FRAMES);
    EXPECT_DOUBLE_EQ(theme.theme->volume(), 1);
}

TEST_F(EraSelectFixture, ANewEraWhoseIntroductionWasNeverHeardGoesToTheMapFirst) {
    // Three goals and two facts are enough for the colonies. Their narration is not marked as
    // played, and that sends the player to the map.
    grantGoals(3);
    grantFacts(2);
    ASSERT_EQ(user().newEraUnlocks, std::vector<std::string>{"colonies"});
    openEraSelect(Value::object({{"era", "earlyamerica"}, {"challengeMode", true}}));
    EXPECT_EQ(currentScreenID(), ScreenID::MAP);
    // The new era replaces the earlyamerica that was asked for.
    EXPECT_EQ(App::state().screenParams.toString(), "{era: colonies}");
    // The screen gives way before its timed event starts, so no event is left open.
    EXPECT_TRUE(tracker->timed().empty());
}

TEST_F(EraSelectFixture, WithTwoNewErasOnlyTheLastIsShown) {
    grantGoals(10);
    grantFacts(4);
    ASSERT_EQ(user().newEraUnlocks, (std::vector<std::string>{"colonies", "revolution"}));
    // Only the later era's narration is marked as played. The colonies' is not, and still the
    // screen stays, so the earlier unlock does not lead to the map.
    user().playedNarration("revolution");
    openEraSelect(Value::object({{"fromstart", true}}));
    EXPECT_EQ(screen()->defaultEra(), "revolution");
    EXPECT_EQ(enviro().page(), 2);
    // The colonies were unlocked too, but not last: their panel shows its details.
    EXPECT_FALSE(panel(1).lockedView()->visible());
}

TEST_F(EraSelectFixture, AHeardNewEraOpensOnItsPageAndItsLockBreaksIntoTheGrid) {
    grantGoals(3);
    grantFacts(2);
    user().playedNarration("colonies");
    // The screen is called directly and stepped only until it exists, so that the lock can be
    // caught before it has gone.
    App::state().callScreen(ScreenID::ERA_SELECT,
                            Value::object({{"era", "earlyamerica"}, {"challengeMode", true}}));
    std::vector<std::string> events;
    ASSERT_TRUE(driver.stepUntil([&] { return screen() != nullptr; }, 30));
    // Opened and ticked in the same frames: follow the panel from here.
    auto& p = panel(1);
    p.addEventListener(
        EraSelectEvent::ERA_UNLOCK, [&](platform::Event& e) { events.push_back(e.type()); }, this);
    p.addEventListener(
        EraSelectEvent::MODE_CHANGE,
        [&](platform::Event& e) { events.push_back(e.data.get("mode").toString()); }, this);
    EXPECT_EQ(enviro().page(), 1);
    EXPECT_TRUE(p.lockedView()->visible());
    // The break may already have begun in the frames that opened the screen. If it is still
    // pending, the lock must stand on its break frame, and one more frame sets it off.
    if (p.lockBreakPending()) {
        EXPECT_EQ(p.lockLine().currentFrame(), EraSelectPanel::LOCK_BREAK_FRAME);
        driver.step(1);
    }
    // The entry is used up when the break starts, while the lock is still in view.
    EXPECT_TRUE(user().newEraUnlocks.empty());
    EXPECT_TRUE(enviro().soundFX.unlock->isPlaying());
    ASSERT_TRUE(driver.stepUntil([&] { return !p.lockedView()->visible(); }, 60));
    EXPECT_EQ(p.mode(), EraSelectPanel::CHALLENGE);
    // One more frame is allowed for the mode event and the challenges sound to follow the change
    // of mode.
    driver.step(1);
    EXPECT_EQ(events.back(), "challenge");
    EXPECT_TRUE(enviro().soundFX.challenges->isPlaying());
    // The handlers write to the local events list, which ends with this body while the panel lives
    // on, so they have to be taken off here.
    p.removeEventListenersOf(this);
}

TEST_F(EraSelectFixture, AFinalEraUnlockNeverRedirectsAndKeepsTheMusicSilentUntilItsOwnEnds) {
    grantGoals(71);
    grantFacts(22);
    ASSERT_EQ(user().newEraUnlocks.back(), "f4a");
    openEraSelect(Value::object({{"fromstart", true}}));
    // No narration was marked as played, which for the colonies leads to the map; the final era
    // stays on this screen.
    ASSERT_EQ(currentScreenID(), ScreenID::ERA_SELECT);
    EXPECT_TRUE(screen()->finalEraUnlock());
    EXPECT_EQ(enviro().page(), 5);
    driver.step(2);
    EXPECT_TRUE(enviro().soundFX.unlockfinal->isPlaying());
    for (const auto& theme : screen()->themes())
        EXPECT_FALSE(theme.theme->isPlaying()) << theme.id;
    // The final era's festive screen follows the lock break, with its confetti sound.
    ASSERT_TRUE(driver.stepUntil([&] { return enviro().soundFX.unlockconfetti->isPlaying(); }, 60));
    EXPECT_EQ(panel(5).mode(), "");
    // Paging meanwhile restarts each new page's theme at level 0 and stops it again.
    ASSERT_TRUE(driver.tapOn(*enviro().leftArrow()->view));
    ASSERT_TRUE(driver.stepUntil([&] { return enviro().page() == 4; }, 90));
    driver.step(2);
    // The active theme follows the page although its sound is held back, so the right one is ready
    // when the unlock music ends.
    EXPECT_EQ(screen()->activeTheme(), &screen()->themes()[4]);
    EXPECT_FALSE(screen()->activeTheme()->theme->isPlaying());
    // The flag drops when the unlock music is over. From then on the theme of the page now in view
    // plays and fades in from silence.
    ASSERT_TRUE(driver.stepUntil([&] { return !screen()->finalEraUnlock(); }, 400));
    EXPECT_TRUE(screen()->activeTheme()->theme->isPlaying());
    driver.step(EraSelect::EraTheme::FADE_FRAMES);
    EXPECT_DOUBLE_EQ(screen()->activeTheme()->theme->volume(), 1);
}

TEST_F(EraSelectFixture, TheWelcomePanFollowsTheNarrationThenAsksForTheFirstEraOnTheMap) {
    auto narration = App::sfx().loadNarration("assets/audio/music/Colonies.mp3");
    driver.step(2);
    narration->play();
    // The narration must be playing before the screen opens, since the pan is timed by what is
    // left of it; this uses up its first second.
    driver.step(60);
    openEraSelect(Value::object({{"era", "welcome"}}));
    EXPECT_TRUE(screen()->introMode());
    EXPECT_EQ(fades, std::vector<std::string>{"fadeToBlack"});
    EXPECT_FALSE(screen()->menuButton()->view->visible());
    EXPECT_FALSE(screen()->tabDYK()->visible());
    EXPECT_FALSE(enviro().takingPresses());
    EXPECT_EQ(screen()->activeTheme(), nullptr);
    EXPECT_EQ(panel(0).mode(), EraSelectPanel::LOCKED);
    // The welcome pan shows even the first era under its lock.
    EXPECT_TRUE(panel(0).lockedView()->visible());

    // Deactivation during the pan has no theme to fade and must not stop the pan.
    driver.deactivate();
    driver.activate();

    std::vector<int> pages;
    enviro().addEventListener(
        platform::Event::CHANGE, [&](platform::Event&) { pages.push_back(enviro().page()); }, this);
    // The narration has about 5 s left; the pan ends 2 s after it.
    ASSERT_TRUE(driver.stepUntil([&] { return fades.size() == 2; }, 6 * 60));
    EXPECT_EQ(fades.back(), "fadeFromBlack {durration: 60}");
    EXPECT_EQ(currentScreenID(), ScreenID::ERA_SELECT);
    ASSERT_TRUE(driver.stepUntil([&] { return currentScreenID() == ScreenID::MAP; }, 3 * 60));
    EXPECT_EQ(App::state().screenParams.toString(), "{era: earlyamerica}");
    // The end of the pan enters the first era as a new unlock; when more eras are open, as in the
    // next test, the list stays empty.
    EXPECT_EQ(user().newEraUnlocks, std::vector<std::string>{"earlyamerica"});
    // The listener was added after the opening, so the list begins with the first change of page.
    // The pan runs backwards from page 5 to the first era.
    EXPECT_EQ(pages, (std::vector<int>{4, 3, 2, 1, 0}));
}

TEST_F(EraSelectFixture, WithoutANarrationTheWelcomePanIsShortAndFadesAtOnce) {
    unlockUpToRevolution();
    openEraSelect(Value::object({{"era", "welcome"}}));
    // With no narration to wait for, both fades are already requested by the time the screen has
    // opened.
    EXPECT_EQ(fades, (std::vector<std::string>{"fadeToBlack", "fadeFromBlack {durration: 60}"}));
    // No theme is active during the pan, so pausing and resuming has none to fade, and it must not
    // disturb the pan's timing either.
    screen()->setPaused(true);
    screen()->setPaused(false);
    // After 115 frames the pan must still be running, and 20 more have to end it, which places its
    // length at about two seconds.
    driver.step(2 * 60 - 5);
    EXPECT_EQ(currentScreenID(), ScreenID::ERA_SELECT);
    // More than one era is unlocked: the pan ends on the title screen.
    ASSERT_TRUE(driver.stepUntil([&] { return currentScreenID() == ScreenID::START; }, 20));
    EXPECT_TRUE(user().newEraUnlocks.empty());
}

} // namespace

namespace {

TEST_F(EraSelectFixture, ATapOnAThumbnailStartsThatChallengeInTheHost) {
    unlockUpToRevolution();
    openEraSelect(Value::object({{"era", "revolution"}, {"challengeMode", true}}));
    driver.step(40);
    auto cell = thumbnail(panel(2), game::ChallengeID::YANKEE_DOODLE);
    ASSERT_TRUE(cell);
    platform::Point on;
    // pointOn fills in the point; the assertion stops the test before a tap could be made at an
    // unset position.
    ASSERT_TRUE(driver.pointOn(*cell, on));
    tapAt(on);
    // The goals panel comes up only if the host found a class for the id, so the thumbnail's id
    // has led to a real game.
    ASSERT_TRUE(driver.stepUntil([&] { return overlayID() == ScreenID::GAME_PANEL; }, 60));
    ASSERT_TRUE(host());
    EXPECT_EQ(game::Voriri::currentChallengeID, std::optional<std::string>("yankeeDoodle"));
    EXPECT_EQ(game::Voriri::currentEraID, std::optional<std::string>("revolution"));
    ASSERT_TRUE(host()->activeChallenge());
    EXPECT_EQ(host()->activeChallenge()->id(), game::ChallengeID::YANKEE_DOODLE);
    const auto timed = tracker->timed();
    EXPECT_EQ(timed.front(), "start Era Select undefined");
    // The host records events of its own after this one, so the end event is searched for and not
    // expected in last place.
    EXPECT_NE(std::find(timed.begin(), timed.end(), "end Era Select undefined"), timed.end());
}

} // namespace

namespace {

TEST_F(EraSelectFixture, AScreenClosedDuringTheWelcomePanNeverActsAgain) {
    auto narration = App::sfx().loadNarration("assets/audio/music/Colonies.mp3");
    driver.step(2);
    narration->play();
    openEraSelect(Value::object({{"era", "welcome"}}));
    // The test keeps only a weak pointer, as a shared one would hold the closed screen in memory
    // and spoil the last check.
    std::weak_ptr<EraSelect> closed = screen();
    App::state().callScreen(ScreenID::START);
    ASSERT_TRUE(driver.stepUntil([&] { return currentScreenID() == ScreenID::START; }, 5));
    // The narration ends and the pan's time runs out: no fade, no request from the closed screen.
    driver.step(10 * 60);
    EXPECT_EQ(fades, std::vector<std::string>{"fadeToBlack"});
    EXPECT_EQ(currentScreenID(), ScreenID::START);
    EXPECT_TRUE(user().newEraUnlocks.empty());
    EXPECT_TRUE(closed.expired());
}

} // namespace
