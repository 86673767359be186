// The how-to-play slides over the title screen: the projector's opening, paging with the arrows and
// by dragging, the last slide's button in both modes, and the introduced mark.

#include "TitleAppSupport.h"

#include "framework/display/TouchyButton.h"

namespace title_test {
namespace {

using game::Introduction;
using game::ScreenID;

// Opens the slides in either of their two modes and pages through them, waiting for the strip to
// come to rest before a test reads the page.
class IntroductionTest : public TitleAppTest {
protected:
    // The slides over the title screen, switched on and faded up.
    void openSlides(bool firstRun) {
        // A failed assertion inside toTitle returns only from toTitle, so the check below is
        // needed to stop here before the title screen is used.
        toTitle();
        if (HasFatalFailure())
            return;
        driver.step(60);
        // The way in decides the mode: a tap on the background starts the first run, the apps tab
        // opens the ordinary mode with its close button.
        if (firstRun)
            tap(*titleScreen()->bg(), 1);
        else
            tap(*titleScreen()->appsTab(), 1);
        showOverlay(ScreenID::INTRODUCTION);
        // Waits out the projector's switch-on and the fade, with five frames to spare, so that
        // tests begin with the slides visible and at rest.
        driver.step(Introduction::SWITCH_ON_TICKS + Introduction::FADE_IN_FRAMES + 5);
    }
    // The strip moves left to show later pages, so a page rests at its position negated. The page
    // must be a valid index into PAGE_POSITIONS.
    double restX(int page) const { return -Introduction::PAGE_POSITIONS[static_cast<std::size_t>(page)]; }
    // Gives 0 when the button has no type clip. Frames count from 1, so 0 stands for no frame at
    // all.
    int typeFrame() const {
        auto type = std::dynamic_pointer_cast<platform::MovieClip>(
            slides()->nextButton().view->getChildByName("type"));
        return type ? type->currentFrame() : 0;
    }
    // Returns at once if the strip is already still, and fails the test if it is still moving
    // after 90 frames.
    void settleStrip() {
        ASSERT_TRUE(driver.stepUntil([&] { return !slides()->stripMoving(); }, 90));
    }
    // Not for the last slide, whose button leaves the slides instead of moving the strip; tests
    // tap that one directly.
    void next() {
        tap(*slides()->nextButton().view, 12);
        settleStrip();
    }
};

TEST_F(IntroductionTest, OpeningMarksThePlayerIntroducedAndTheProjectorComesOn) {
    toTitle();
    driver.step(60);
    ASSERT_FALSE(user().introduced());
    tap(*titleScreen()->bg(), 1);
    showOverlay(ScreenID::INTRODUCTION);
    // Marked on opening, not on reaching the last slide, so a player who leaves early still counts
    // as introduced.
    EXPECT_TRUE(user().introduced());
    auto intro = slides();
    EXPECT_FALSE(intro->slides()->visible());
    EXPECT_FALSE(intro->closeButton().view->visible()); // first run: no way out but through
    EXPECT_DOUBLE_EQ(intro->slides()->x(), restX(0));
    EXPECT_EQ(intro->dot(0)->currentFrame(), 2);
    driver.step(Introduction::SWITCH_ON_TICKS + 2);
    EXPECT_TRUE(intro->slides()->visible());
    EXPECT_TRUE(intro->projectorLoop().isPlaying());
    // The grain's fade begins below zero, so it stays unseen at first and ends at 0.25.
    EXPECT_LT(intro->grain()->alpha(), 0);
    driver.step(Introduction::FADE_IN_FRAMES + 2);
    EXPECT_DOUBLE_EQ(intro->screen()->y(), 0);
    EXPECT_NEAR(intro->grain()->alpha(), 0.25, 1e-9);
    // The glow does not settle on one value, so a range is checked.
    EXPECT_GE(intro->glow()->alpha(), 0.84);
    EXPECT_LE(intro->glow()->alpha(), 1.0);
    screenshot("slides-first");

    // The mark is saved at once: the next launch remembers it.
    restart();
    EXPECT_TRUE(user().introduced());
}

TEST_F(IntroductionTest, FirstRunThroughTheSlidesGoesOnIntoTheGame) {
    openSlides(true);
    next();
    EXPECT_EQ(slides()->currPage(), 1);
    EXPECT_DOUBLE_EQ(slides()->slides()->x(), restX(1));
    EXPECT_EQ(typeFrame(), Introduction::TYPE_ONWARD);
    next();
    EXPECT_EQ(slides()->currPage(), 2);
    // In the first run the last slide's button offers to play; in the ordinary mode the same slide
    // shows the close type.
    EXPECT_EQ(typeFrame(), Introduction::TYPE_PLAY);
    // Frame 2 marks the dot of the current page, frame 1 the others.
    EXPECT_EQ(slides()->dot(2)->currentFrame(), 2);
    EXPECT_EQ(slides()->dot(0)->currentFrame(), 1);
    screenshot("slides-last");
    tap(*slides()->nextButton().view, 12);
    // Era selection, turned into the welcome film for a player who has not heard it.
    ASSERT_TRUE(driver.stepUntil([&] { return screen() == ScreenID::MAP; }, 60));
    EXPECT_EQ(overlay(), "");
}

TEST_F(IntroductionTest, InTheOrdinaryModeTheLastButtonAndTheCloseButtonCloseTheSlides) {
    openSlides(false);
    EXPECT_TRUE(slides()->closeButton().view->visible());
    next();
    next();
    EXPECT_EQ(typeFrame(), Introduction::TYPE_CLOSE);
    tap(*slides()->nextButton().view, 12);
    EXPECT_EQ(overlay(), "");
    EXPECT_EQ(screen(), ScreenID::START);

    // The last slide's button has closed the slides, so they are opened a second time to try the
    // close button from the first page.
    tap(*titleScreen()->appsTab(), 1);
    showOverlay(ScreenID::INTRODUCTION);
    driver.step(40);
    tap(*slides()->closeButton().view, 12);
    EXPECT_EQ(overlay(), "");
}

TEST_F(IntroductionTest, ThePreviousArrowStepsBackAndHidesOnTheFirstSlide) {
    openSlides(false);
    next();
    EXPECT_TRUE(slides()->prevButton().enabled());
    tap(*slides()->prevButton().view, 12);
    settleStrip();
    EXPECT_EQ(slides()->currPage(), 0);
    // lastPage catches up with currPage once the strip has settled.
    EXPECT_EQ(slides()->lastPage(), 0);
    EXPECT_FALSE(slides()->prevButton().enabled());
}

// One drag: the page it starts from, the distance in x (negative is to the left), the frames it
// takes and the page it must end on. Distance over frames gives the speed.
struct DragCase {
    const char* name;
    int startPage;
    double dx;
    int frames;
    int endPage;
};

class IntroductionDragTest : public IntroductionTest, public testing::WithParamInterface<DragCase> {};

TEST_P(IntroductionDragTest, AReleaseSettlesOnTheSlideItsMotionChose) {
    const auto& c = GetParam();
    openSlides(false);
    // Pages forward with the button first, so each drag starts from a strip at rest.
    for (int i = 0; i < c.startPage; ++i)
        next();
    const double y = 400;
    driver.dragFrom(640, y, 640 + c.dx, y, c.frames);
    settleStrip();
    EXPECT_EQ(slides()->currPage(), c.endPage) << c.name;
    EXPECT_EQ(slides()->lastPage(), c.endPage) << c.name;
    EXPECT_NEAR(slides()->slides()->x(), restX(c.endPage), 1e-6) << c.name;
    EXPECT_FALSE(slides()->dragging());
}

// A fling covers 300 in 4 frames, 75 a frame, and turns one page; the slow drag covers 60 in 40
// frames, 1.5 a frame, and falls back to page 1. At either end a fling outwards stays on the same
// page, and a tap without motion changes nothing.
INSTANTIATE_TEST_SUITE_P(Releases, IntroductionDragTest,
                         testing::Values(DragCase{"tap", 1, 0, 1, 1}, DragCase{"fling left", 0, -300, 4, 1},
                                         DragCase{"fling right", 1, 300, 4, 0},
                                         DragCase{"slow drag", 1, -60, 40, 1},
                                         DragCase{"fling left on the last", 2, -300, 4, 2},
                                         DragCase{"fling right on the first", 0, 300, 4, 0}),
                         [](const auto& info) {
                             // GoogleTest does not accept spaces in a parameter's name, so "fling
                             // left" becomes fling_left.
                             std::string name = info.param.name;
                             for (auto& ch : name)
                                 if (ch == ' ')
                                     ch = '_';
                             return name;
                         });

TEST_F(IntroductionTest, TheBackKeyClosesTheFirstRunSlidesAndTheNextTapGoesToTheEras) {
    openSlides(true);
    // The back key works in the first run too, although the close button is hidden there.
    back();
    EXPECT_EQ(overlay(), "");
    EXPECT_EQ(screen(), ScreenID::START);
    tap(*titleScreen()->bg());
    // Introduced now: the era list is asked for, and the welcome film stands in for it.
    ASSERT_TRUE(driver.stepUntil([&] { return screen() == ScreenID::MAP; }, 60));
}

TEST_F(IntroductionTest, ClosingWhileTheStripMovesStopsTheMove) {
    openSlides(false);
    // next() would wait until the strip is at rest, so the button is tapped directly and the test
    // goes on as soon as the strip moves.
    tap(*slides()->nextButton().view, 0);
    ASSERT_TRUE(driver.stepUntil([&] { return slides()->stripMoving(); }, 15));
    driver.step(3);
    // Holds on to the strip so that its position can still be read after the slides have closed.
    auto strip = slides()->slides();
    back();
    // Taken after closing, in the middle of the move. The strip must stay at exactly this place,
    // and a move still running would shift it within the 30 frames.
    const double x = strip->x();
    driver.step(30);
    EXPECT_DOUBLE_EQ(strip->x(), x);
}

} // namespace
} // namespace title_test
