/*
 * Drives the era-select screen with simulated pointer input and checks how pages scroll, which
 * sounds play and which challenge a tap starts. Two page numbers run through the tests: currPage()
 * is the target, which changes as soon as a gesture is decided, while page() follows the scroll
 * position. Most paging tests therefore act, check currPage(), wait with settle() and then check
 * page(). The paging suite runs at three device sizes, the range test at the design width, and the
 * last two tests at the base fixture's default size.
 */
#include "EraSelectTestSupport.h"

#include "framework/display/BitmapShape.h"

#include <cmath>

using namespace eraselect_test;

namespace {

// Paging at scale 1 and at a scale above 1: pointer travel is in device pixels, so every distance
// here is a design distance times the scale.
class EraSelectPaging : public EraSelectFixture, public testing::WithParamInterface<std::pair<int, int>> {
protected:
    // The base SetUp reads this before the application starts, so the scale is already fixed when
    // the screen is built.
    std::pair<int, int> deviceSize() const override { return GetParam(); }

    // Leaves each test at rest on page 1, with the eras up to page 2 open and page 3 the first
    // locked one. The unlocks have to be granted before the screen opens, and the base SetUp has
    // to run before either.
    void SetUp() override {
        EraSelectFixture::SetUp();
        unlockUpToRevolution();
        openEraSelect(Value::object({{"era", "colonies"}, {"challengeMode", "details"}}));
        driver.step(30);
    }
    // A point on the landscape of the current page, away from the panel and the buttons.
    platform::Point landscape() { return {screenCentre().x, driver.stage().stageHeight() - 30.0}; }
    // An exact comparison is intended: the scroll ends on the rest position itself. It uses the
    // target page, so it stays false while a fling is still on its way there.
    bool atRest() { return enviro().xPos() == enviro().restPosition(enviro().currPage()); }
    // A failed ASSERT in here ends this helper and marks the test as failed, but the calling test
    // runs on to its next line.
    void settle() {
        ASSERT_TRUE(driver.stepUntil([&] { return atRest(); }, 200));
    }
};

TEST_P(EraSelectPaging, TapLimitsFollowTheScale) {
    // Both limits are cut to whole device pixels. At scale 2 they are 20 and 2; at a scale of 1.04
    // they would be 10 and 1.
    EXPECT_EQ(enviro().dragStart(), int(std::trunc(10 * scale())));
    EXPECT_EQ(enviro().dragDelay(), int(std::trunc(1 * scale())));
    EXPECT_EQ(enviro().page(), 1);
    EXPECT_TRUE(atRest());
}

TEST_P(EraSelectPaging, AFlingMovesOnePageWithTheTransitionSound) {
    // 60 design pixels in 2 frames is 30 a frame, which counts as a fling. The slow drag further
    // down moves 5 a frame and does not.
    drag(landscape(), -60 * scale(), 2);
    // The target changes on release, while page() is checked after the scroll has arrived.
    EXPECT_EQ(enviro().currPage(), 2);
    EXPECT_TRUE(enviro().soundFX.transition->isPlaying());
    settle();
    EXPECT_EQ(enviro().page(), 2);
    EXPECT_TRUE(panel(2).enabled());

    drag(landscape(), 60 * scale(), 2);
    EXPECT_EQ(enviro().currPage(), 1);
    settle();
    EXPECT_EQ(enviro().page(), 1);
}

TEST_P(EraSelectPaging, AFlingAgainstTheFirstPageStaysThereSoundsAndGivesThePanelBack) {
    // The left arrow leads from page 1 to page 0, where that same arrow is dimmed and disabled
    // because no page lies before it.
    ASSERT_TRUE(driver.tapOn(*enviro().leftArrow()->view));
    settle();
    ASSERT_EQ(enviro().page(), 0);
    EXPECT_DOUBLE_EQ(enviro().leftArrow()->view->alpha(), EraSelectEnviro::DISABLED_ARROW_ALPHA);
    EXPECT_FALSE(enviro().leftArrow()->enabled());
    driver.step(30);
    drag(landscape(), 60 * scale(), 2);
    // The target stays 0, yet the gesture is treated as a page move: the sound plays and the panel
    // is disabled until the scroll is back at rest.
    EXPECT_EQ(enviro().currPage(), 0);
    EXPECT_TRUE(enviro().soundFX.transition->isPlaying());
    EXPECT_FALSE(panel(0).enabled());
    settle();
    EXPECT_TRUE(panel(0).enabled());
    EXPECT_TRUE(panel(0).blinking());
}

// Shows page() and currPage() apart. Rest positions are 1136 design pixels apart, so the middle
// between two pages is 568 away; a drag of 600 passes it and makes page 2 current while the
// pointer is down. The release is too slow for a fling, so the target is still page 1 and the
// scroll returns there.
TEST_P(EraSelectPaging, ASlowDragPastTheMiddleChangesPageWhileHeldAndSnapsBackOnRelease) {
    const auto from = landscape();
    driver.pointerDown(from.x, from.y);
    // 600 design pixels in steps of 5, slow enough never to fling.
    for (int f = 1; f <= 120; ++f)
        driver.pointerMove(from.x - 5 * scale() * f, from.y);
    driver.step(10);
    EXPECT_EQ(enviro().page(), 2);
    // The theme follows page(), so it changes during the drag and not at the release.
    EXPECT_EQ(screen()->activeTheme(), &screen()->themes()[2]);
    EXPECT_FALSE(panel(2).enabled());
    driver.pointerUp(from.x - 600 * scale(), from.y);
    settle();
    EXPECT_EQ(enviro().currPage(), 1);
    EXPECT_EQ(enviro().page(), 1);
    EXPECT_TRUE(panel(1).enabled());
}

// The press freezes the scroll for as long as it is held. A release without movement resumes
// towards the fling's target, page 2, although the scroll was stopped before arriving.
TEST_P(EraSelectPaging, APressDuringAFlingStopsItAndTheReleaseDecidesFromItsTarget) {
    drag(landscape(), -60 * scale(), 2);
    driver.step(5);
    const double stopped = enviro().xPos();
    driver.pointerDown(landscape().x, landscape().y);
    driver.step(3);
    EXPECT_DOUBLE_EQ(enviro().xPos(), stopped);
    driver.pointerUp(landscape().x, landscape().y);
    settle();
    EXPECT_EQ(enviro().currPage(), 2);
}

TEST_P(EraSelectPaging, ArrowsPageWithTheSoundAfterAPause) {
    ASSERT_TRUE(driver.tapOn(*enviro().rightArrow()->view));
    EXPECT_EQ(enviro().currPage(), 2);
    // An arrow sets the target at once without passing through the dragging state, and its sound
    // starts some frames later, unlike a fling's, which is heard on release.
    EXPECT_FALSE(enviro().dragging());
    EXPECT_FALSE(enviro().soundFX.transition->isPlaying());
    ASSERT_TRUE(driver.stepUntil([&] { return enviro().soundFX.transition->isPlaying(); }, 30));
    settle();
    EXPECT_EQ(enviro().page(), 2);
    // The arrow's page keeps its details: arrows ask for nothing else.
    EXPECT_EQ(panel(2).mode(), EraSelectPanel::DETAILS);
}

TEST_P(EraSelectPaging, ATapOpensTheGridAndATapOnAThumbnailStartsItsChallenge) {
    tapAt(landscape());
    EXPECT_EQ(panel(1).mode(), EraSelectPanel::CHALLENGE);
    // The grid's sound is checked one frame after the tap, while the mode has already changed on
    // release.
    driver.step(1);
    EXPECT_TRUE(enviro().soundFX.challenges->isPlaying());
    driver.step(30);
    auto thumb = thumbnail(panel(1), "mayflower");
    ASSERT_TRUE(thumb);

    // A drag that ends on a thumbnail does not start it, then or at a later tap elsewhere.
    platform::Point on;
    ASSERT_TRUE(driver.pointOn(*thumb, on));
    // Starts 30 design pixels to the right and ends exactly on the thumbnail. That is beyond the
    // tap limit of 10, and at 5 pixels a frame it is no fling either, so the page stays.
    drag({on.x + 30 * scale(), on.y}, -30 * scale(), 6);
    settle();
    EXPECT_EQ(currentScreenID(), ScreenID::ERA_SELECT);
    // No challenge may be left noted on the panel, or the next tap on the landscape would start
    // it.
    EXPECT_TRUE(panel(1).challengeData().isUndefined());
    tapAt(landscape());
    EXPECT_EQ(currentScreenID(), ScreenID::ERA_SELECT);

    ASSERT_TRUE(driver.pointOn(*thumb, on));
    tapAt(on);
    ASSERT_TRUE(driver.stepUntil([&] { return currentScreenID() == ScreenID::ERA_CHALLENGE; }, 5));
    EXPECT_EQ(App::state().screenParams.toString(), "{challenge: mayflower, era: colonies}");
}

TEST_P(EraSelectPaging, ATapOnALockedEraSoundsTheLockAndBouncesThePanel) {
    // Two taps lead from page 1 over page 2 to page 3; settling in between lets the first move
    // finish before the second is asked for.
    ASSERT_TRUE(driver.tapOn(*enviro().rightArrow()->view));
    settle();
    ASSERT_TRUE(driver.tapOn(*enviro().rightArrow()->view));
    settle();
    ASSERT_EQ(enviro().page(), 3);
    ASSERT_TRUE(panel(3).isLocked());
    auto backdrop = panel(3).view()->getChildByName("panel");
    tapAt(landscape());
    EXPECT_TRUE(enviro().soundFX.locked->isPlaying());
    // The requested mode is kept even though the locked view is what stays on show.
    EXPECT_EQ(panel(3).mode(), EraSelectPanel::CHALLENGE);
    EXPECT_TRUE(panel(3).lockedView()->visible());
    // The bounce shrinks the backdrop from the first frame and must end at a scale of exactly 1,
    // not near it.
    driver.step(1);
    EXPECT_LT(backdrop->scaleX(), 1);
    driver.step(20);
    EXPECT_DOUBLE_EQ(backdrop->scaleX(), 1);
}

INSTANTIATE_TEST_SUITE_P(Scales, EraSelectPaging,
                         testing::Values(std::pair{1136, 768}, std::pair{2272, 1536}, std::pair{1280, 800}),
                         [](const auto& info) {
                             // Builds the readable end of each test name, such as 1136x768.
                             // GoogleTest accepts letters, digits and underscores there, hence the
                             // x as separator.
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

// The page ranges at the design width: neighbouring ranges overlap and the lower page wins.
class EraSelectPageRanges : public EraSelectFixture {
protected:
    std::pair<int, int> deviceSize() const override { return {1136, 768}; }
};

TEST_F(EraSelectPageRanges, EachScrollPositionMakesOnePageCurrent) {
    openEraSelect(Value::object({{"fromstart", true}}));
    struct Row {
        double xPos;
        int page;
    };
    // Page n rests at -(608 + 1136 * n), so pages 0 and 1 meet at -1176: -1175 is still page 0 and
    // -1177 is page 1. The second -1175 comes straight after page 5 and shows that the way there
    // does not matter. -9000 lies far past the last rest position, and page 0 is expected there,
    // not 5.
    for (const Row& row : {Row{-608, 0}, Row{-1175, 0}, Row{-1177, 1}, Row{-1744, 1}, Row{-2313, 2},
                           Row{-6288, 5}, Row{-1175, 0}, Row{-9000, 0}}) {
        enviro().setXPos(row.xPos);
        EXPECT_EQ(enviro().page(), row.page) << row.xPos;
    }
    EXPECT_DOUBLE_EQ(enviro().restPosition(0), -608);
    EXPECT_DOUBLE_EQ(enviro().restPosition(5), -6288);
}

} // namespace

namespace {

TEST_F(EraSelectFixture, ASlowDeviceDrawsTheFarSceneryOnceAndLeavesTheForegroundOut) {
    // Has to be set before the screen opens, because the scenery is put together while it is
    // built.
    App::settings().slowDevice = true;
    openEraSelect(Value::object({{"fromstart", true}}));
    ASSERT_TRUE(enviro().flatBackground());
    // Index 0 is drawn first, so the flat picture lies behind the other children.
    EXPECT_EQ(enviro().getChildIndex(enviro().flatBackground().get()), 0);
    EXPECT_FALSE(enviro().getChildByName("fg"));
    EXPECT_FALSE(enviro().getChildByName("sky"));
    // The arrows stay on top, the left one last.
    EXPECT_EQ(enviro().getChildAt(enviro().numChildren() - 1), enviro().leftArrow()->view);
}

TEST_F(EraSelectFixture, TheFinalErasOneCellGridStartsItsShip) {
    // Enough goals and facts to open the last era, page 5. They are granted before opening, and
    // the reset keeps the unlocks from counting as new.
    grantGoals(71);
    grantFacts(22);
    user().resetEraUnlocks();
    openEraSelect(Value::object({{"era", "f4a"}, {"challengeMode", "details"}}));
    auto& last = panel(5);
    // A tap on the final era's page changes nothing there.
    tapAt({screenCentre().x, driver.stage().stageHeight() - 30.0});
    EXPECT_EQ(last.mode(), EraSelectPanel::DETAILS);
    // Back from the fact book after the unlock, the panel is asked for its grid.
    last.setMode(EraSelectPanel::CHALLENGE);
    driver.step(40);
    auto cell = thumbnail(last, "mayflower");
    ASSERT_TRUE(cell);
    platform::Point on;
    ASSERT_TRUE(driver.pointOn(*cell, on));
    tapAt(on);
    // Checks the request in the application state, not the screen that later answers it.
    EXPECT_EQ(App::state().screenID, std::optional<std::string>(ScreenID::ERA_CHALLENGE));
    EXPECT_EQ(App::state().screenParams.toString(), "{challenge: mayflower, era: f4a}");
}

} // namespace
