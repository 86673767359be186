/*
 * Checks what an era panel shows in its locked, details and grid modes, and when it sends its
 * events. The tests first give the player goals and facts, then open the screen, then switch modes
 * with setMode() and read the resulting display tree by child name. Goals and facts are granted
 * before opening in each test that needs them, since the lock state and the counts are built from
 * the player's record. The thumbnail clips are shared between builds of a panel, so several tests
 * switch modes back and forth to see that nothing stale or missing remains.
 */
#include "EraSelectTestSupport.h"

#include "framework/display/BitmapShape.h"
#include "platform/core/Random.h"

using namespace eraselect_test;
using game::EraSelectEvent;

namespace {

std::string textOf(const platform::DisplayObjectContainer& parent, const std::string& path) {
    auto field = std::dynamic_pointer_cast<platform::TextField>(parent.findByPath(path));
    return field ? field->text() : "<none>";
}

class EraSelectPanelTest : public EraSelectFixture {
protected:
    // The star row that the grid put into the thumbnail clip of cell i: "F" for a full star, "E" for an
    // empty one.
    static std::string stars(const EraSelectPanel& p, int i) {
        auto row = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(
            p.challengePanels().at(std::size_t(i))->getChildByName("sholder" + std::to_string(i)));
        if (!row)
            return "<none>";
        std::string out;
        for (const auto& star : row->children()) {
            auto shape = std::dynamic_pointer_cast<framework::BitmapShape>(star);
            // A star is full when its bitmap shares its data with the panel's full star. Any other
            // child reads as "E". The conditional covers the whole condition before its result is
            // appended.
            out += shape && shape->getData() == p.starFull()->getData() ? "F" : "E";
        }
        return out;
    }
    // False for a missing piece as well as for a hidden one. The progress test below expects true
    // for both paths used here, which proves that the names exist.
    static bool shown(const EraSelectPanel& p, int i, const std::string& path) {
        auto piece = p.challengePanels().at(std::size_t(i))->findByPath(path);
        return piece && piece->visible();
    }
    // Keeps the order in which the challenge lists its goals; the progress test relies on that to
    // pick the last one.
    static std::vector<std::string> goalIDs(const std::string& challenge) {
        std::vector<std::string> ids;
        for (const auto& goal : game::Challenges::getChallengeInfoByID(challenge)->achievements())
            ids.push_back(goal.id);
        return ids;
    }
};

// A new player asks for an era that is still locked. The mode is stored as requested, but the
// panel goes on showing the lock and its content stays empty, also after a later setMode().
TEST_F(EraSelectPanelTest, ALockedEraShowsWhatItNeedsAndKeepsTheRequestedMode) {
    openEraSelect(Value::object({{"era", "colonies"}, {"challengeMode", "details"}}));
    auto& p = panel(1);
    EXPECT_TRUE(p.isLocked());
    EXPECT_TRUE(p.lockedView()->visible());
    EXPECT_EQ(p.lockedView()->x(), EraSelectPanel::LOCKED_X);
    // The price of this era: 3 stars and 2 facts. The lock-break test grants exactly these
    // amounts.
    EXPECT_EQ(textOf(*p.lockedView(), "starCountText"), "3");
    EXPECT_EQ(textOf(*p.lockedView(), "dykCountText"), "2");
    EXPECT_EQ(p.content()->numChildren(), 0u);
    p.setMode(EraSelectPanel::CHALLENGE);
    EXPECT_EQ(p.mode(), EraSelectPanel::CHALLENGE);
    EXPECT_TRUE(p.lockedView()->visible());
    EXPECT_EQ(p.content()->numChildren(), 0u);
}

TEST_F(EraSelectPanelTest, AnUnlockedEraWithNothingWonShowsZeroCountsAndEmptyStars) {
    // Without parameters the screen opens on the first era with its details.
    openEraSelect(Value());
    auto& p = panel(0);
    ASSERT_EQ(p.mode(), EraSelectPanel::DETAILS);
    EXPECT_FALSE(p.lockedView()->visible());
    EXPECT_EQ(textOf(*p.content(), "facts/countText"), "0");
    // One fact for each of the era's five challenges. The goal total below is added up from the
    // challenge list, so it holds when goals are added.
    EXPECT_EQ(textOf(*p.content(), "facts/totalText"), "5");
    EXPECT_EQ(textOf(*p.content(), "achievements/countText"), "0");
    int goals = 0;
    for (const auto& id : game::Eras::EARLY_AMERICA().challengeIDs())
        goals += int(goalIDs(id).size());
    EXPECT_EQ(textOf(*p.content(), "achievements/totalText"), std::to_string(goals));

    p.setMode(EraSelectPanel::CHALLENGE);
    for (int i = 0; i < 5; ++i) {
        // One star per goal, all empty: a challenge with four goals must give "EEEE".
        EXPECT_EQ(stars(p, i),
                  std::string(goalIDs(game::Eras::EARLY_AMERICA().challengeIDs()[i]).size(), 'E'));
        EXPECT_FALSE(shown(p, i, "infoBadge/collected")) << i;
        EXPECT_FALSE(shown(p, i, "mastered")) << i;
    }
    // Five challenges: three above two, each row centred, cells 200 apart.
    ASSERT_EQ(p.content()->numChildren(), 2u);
    auto top = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(p.content()->getChildAt(0));
    auto bottom = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(p.content()->getChildAt(1));
    EXPECT_EQ(top->numChildren(), 3u);
    EXPECT_EQ(bottom->numChildren(), 2u);
    EXPECT_EQ(top->y(), -10);
    EXPECT_EQ(bottom->y(), 190);
    // The offset is cut to a whole pixel, so a row 581 wide stands at -290 and not at -290.5.
    EXPECT_EQ(top->x(), -std::trunc(top->width() / 2));
    EXPECT_EQ(bottom->x(), -std::trunc(bottom->width() / 2));
    auto third = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(thumbnail(p, "startFire"));
    // Third cell of the top row: two steps of 200. The offset sits on the child inside the named
    // cell, not on the cell itself.
    EXPECT_EQ(third->getChildAt(0)->x(), 400);

    // Back to the details: the star rows leave the shared thumbnails.
    p.setMode(EraSelectPanel::DETAILS);
    // The grid put the star rows into clips that outlive it, so leaving the grid has to take them
    // out again; otherwise the next grid would find the old ones.
    EXPECT_EQ(stars(p, 0), "<none>");
}

TEST_F(EraSelectPanelTest, EveryLaterDetailsViewShowsTheYearAndCountsAgain) {
    grantFacts(2);
    openEraSelect(Value());
    auto& p = panel(0);
    // Opening the screen was the first build. Going through the grid throws the details away, so
    // builds 2 and 3 have to put the same pieces in again.
    for (int build = 2; build <= 3; ++build) {
        p.setMode(EraSelectPanel::CHALLENGE);
        p.setMode(EraSelectPanel::DETAILS, true, true);
        for (const char* piece : {"year", "facts", "achievements"})
            EXPECT_TRUE(p.content()->getChildByName(piece)) << piece << " in build " << build;
        EXPECT_EQ(textOf(*p.content(), "facts/countText"), "2") << build;
        EXPECT_EQ(textOf(*p.content(), "facts/totalText"), "5") << build;
    }
    EXPECT_FALSE(log.contains("[EraSelectPanel] missing"));
}

TEST_F(EraSelectPanelTest, TheEraFigureStandsClearOfTheGoalsTabAndItsNameWithinIt) {
    openEraSelect(Value());
    driver.step(60);
    auto& figure = *panel(0).character();
    // Both boxes are measured in stage coordinates, because the figure and the tab have different
    // parents and their own coordinates could not be compared.
    const auto body = figure.getBounds(&driver.stage());
    const auto tab = screen()->tabAchievements()->getBounds(&driver.stage());
    EXPECT_FALSE(body.intersects(tab)) << "figure " << body.x << "," << body.y << " " << body.width << "x"
                                       << body.height << "; tab " << tab.x << "," << tab.y;
    // The name is no wider than the drawn figure under it.
    double left = 0, right = 0, nameWidth = 0;
    for (const auto& piece : figure.children()) {
        const auto box = piece->getBounds(&figure);
        if (std::dynamic_pointer_cast<platform::TextField>(piece)) {
            nameWidth = box.width;
        } else {
            // The name is left out of the extent; if it were included, the comparison below could
            // never fail. Both edges start at 0, so the extent also takes in the figure's own
            // origin.
            left = std::min(left, box.x);
            right = std::max(right, box.x + box.width);
        }
    }
    // Without a text field the width would stay 0 and pass the next check unnoticed.
    EXPECT_GT(nameWidth, 0);
    EXPECT_LE(nameWidth, right - left);
}

TEST_F(EraSelectPanelTest, BadgesStarsAndMasteredMarksFollowTheProgress) {
    const auto& early = game::Eras::EARLY_AMERICA().challengeIDs();
    // Cell 0: every goal and the fact; cell 1: the fact and one goal; cell 2: every goal, no fact.
    for (const auto& id : goalIDs(early[0]))
        user().addAchievement(id);
    user().addFact(early[0], false);
    user().addFact(early[1], false);
    // The last goal on the list is granted, yet the first star must be full: the row counts goals
    // and does not match stars to them.
    user().addAchievement(goalIDs(early[1]).back());
    for (const auto& id : goalIDs(early[2]))
        user().addAchievement(id);
    user().resetEraUnlocks();
    // The value true asks for the grid, where the other tests pass "details".
    openEraSelect(Value::object({{"era", "earlyamerica"}, {"challengeMode", true}}));
    auto& p = panel(0);
    ASSERT_EQ(p.mode(), EraSelectPanel::CHALLENGE);
    const auto full = [&](const std::string& id) { return std::string(goalIDs(id).size(), 'F'); };
    EXPECT_EQ(stars(p, 0), full(early[0]));
    EXPECT_TRUE(shown(p, 0, "infoBadge/collected"));
    EXPECT_TRUE(shown(p, 0, "mastered"));
    // Full stars come first, whichever goals are held.
    EXPECT_EQ(stars(p, 1).front(), 'F');
    EXPECT_TRUE(shown(p, 1, "infoBadge/collected"));
    // The mark needs both conditions. Cell 1 has its fact but not every goal, cell 2 has every
    // goal but no fact, and neither gets it.
    EXPECT_FALSE(shown(p, 1, "mastered"));
    EXPECT_EQ(stars(p, 2), full(early[2]));
    EXPECT_FALSE(shown(p, 2, "infoBadge/collected"));
    EXPECT_FALSE(shown(p, 2, "mastered"));
    EXPECT_EQ(p.challengePanels()[0]->getChildAs<platform::MovieClip>("infoBadge")->currentFrameLabel(),
              "earlyamerica");
}

TEST_F(EraSelectPanelTest, GridsOfFourAndOfOne) {
    grantGoals(71);
    grantFacts(22);
    user().resetEraUnlocks();
    openEraSelect(Value::object({{"era", "colonies"}, {"challengeMode", true}}));
    auto& colonies = panel(1);
    ASSERT_EQ(colonies.content()->numChildren(), 2u);
    // Four challenges are laid out as two above two, where five gave three above two.
    for (const auto& row : colonies.content()->children())
        EXPECT_EQ(std::dynamic_pointer_cast<platform::DisplayObjectContainer>(row)->numChildren(), 2u);
    // The final era's one cell (its ship can be played there too).
    panel(5).setMode(EraSelectPanel::CHALLENGE);
    ASSERT_EQ(panel(5).content()->numChildren(), 1u);
    EXPECT_TRUE(thumbnail(panel(5), "mayflower"));
}

TEST_F(EraSelectPanelTest, TheLockBreaksOnlyWhileThePanelIsEnabled) {
    // Just enough for this era. There is no reset of the unlocks here, so the era still counts as
    // newly opened and its lock has to break on screen.
    grantGoals(3);
    grantFacts(2);
    user().playedNarration("colonies");
    openEraSelect(Value::object({{"era", "colonies"}, {"challengeMode", "details"}}));
    auto& p = panel(1);
    // Whatever broke in the opening frames, hold a new break with the panel disabled.
    if (!p.lockBreakPending()) {
        // Lists the era as new again and returns the panel to its lock, which sets up a break that
        // has not run yet.
        user().newEraUnlocks = {"colonies"};
        p.setMode(EraSelectPanel::LOCKED);
    }
    ASSERT_TRUE(p.lockBreakPending());
    p.setEnabled(false);
    driver.step(10);
    // Ten frames pass without the break starting, and the era also stays on the player's list, so
    // the unlock is not lost while the panel is disabled.
    EXPECT_TRUE(p.lockBreakPending());
    EXPECT_FALSE(user().newEraUnlocks.empty());
    int unlocks = 0;
    p.addEventListener(
        EraSelectEvent::ERA_UNLOCK,
        [&](platform::Event& e) {
            ++unlocks;
            EXPECT_EQ(e.data.get("eraID").toString(), "colonies");
        },
        this);
    // The waiting break starts on the first frame after enabling. The event is sent once, and the
    // era leaves the list at the same time.
    p.setEnabled(true);
    driver.step(1);
    EXPECT_EQ(unlocks, 1);
    EXPECT_TRUE(user().newEraUnlocks.empty());
    // The locked view stays visible while it breaks, and the panel then opens on its grid,
    // although the screen was opened for the details.
    ASSERT_TRUE(driver.stepUntil([&] { return !p.lockedView()->visible(); }, 60));
    EXPECT_EQ(p.mode(), EraSelectPanel::CHALLENGE);
    // The listener refers to a local counter, so it has to go before the test returns and the
    // panel lives on until TearDown.
    p.removeEventListenersOf(this);
}

TEST_F(EraSelectPanelTest, TheFinalErasDetailsAreItsFestiveScreenEachTimeAndAModeChangeWaitsForItsPage) {
    grantGoals(71);
    grantFacts(22);
    user().resetEraUnlocks();
    openEraSelect(Value::object({{"era", "f4a"}, {"challengeMode", "details"}}));
    int festive = 0;
    // Registered after opening, so the count covers the one return to the details below and not
    // the first showing.
    panel(5).addEventListener(
        EraSelectEvent::F4A_FESTIVITIES, [&](platform::Event&) { ++festive; }, this);
    panel(5).setMode(EraSelectPanel::CHALLENGE);
    panel(5).setMode(EraSelectPanel::DETAILS);
    // No frame has run since setMode(), so the event is sent during the call itself.
    EXPECT_EQ(festive, 1);
    EXPECT_TRUE(panel(5).content()->getChildByName("finalScreen"));

    // Panel 2 is not current: its "modeChange" waits until it is ticked again.
    int changes = 0;
    panel(2).addEventListener(
        EraSelectEvent::MODE_CHANGE, [&](platform::Event&) { ++changes; }, this);
    panel(2).setMode(EraSelectPanel::CHALLENGE);
    driver.step(5);
    EXPECT_EQ(changes, 0);
    // The five frames above did not reach this panel because its page is not current. One tick by
    // hand delivers the waiting event, and delivers it once.
    panel(2).tick();
    EXPECT_EQ(changes, 1);
    panel(5).removeEventListenersOf(this);
    panel(2).removeEventListenersOf(this);
}

TEST_F(EraSelectPanelTest, TheCharacterEntersThenBlinksAtRandomIntervals) {
    openEraSelect(Value());
    auto& p = panel(0);
    ASSERT_TRUE(p.blinking());
    EXPECT_EQ(p.blinkDelay(), EraSelectPanel::FIRST_BLINK_MS);
    // The delay keeps its first value until the first blink; a new value within 360 frames shows
    // that a blink has been run and the next one drawn.
    ASSERT_TRUE(driver.stepUntil([&] { return p.blinkDelay() != EraSelectPanel::FIRST_BLINK_MS; }, 6 * 60));
    const double next = p.blinkDelay();
    // The drawn delay is either the fixed quick one or lies in the random range, whose upper end
    // is excluded.
    EXPECT_TRUE(next == EraSelectPanel::QUICK_BLINK_MS ||
                (next >= EraSelectPanel::BLINK_MIN_MS && next < EraSelectPanel::BLINK_MAX_MS))
        << next;
    // The entrance is either still playing or stands on its last frame; it may not stop halfway.
    EXPECT_TRUE(p.characterLine().isStepping() ||
                p.characterLine().currentFrame() == p.characterLine().totalFrames());
    p.setEnabled(false);
    EXPECT_FALSE(p.blinking());
}

} // namespace
