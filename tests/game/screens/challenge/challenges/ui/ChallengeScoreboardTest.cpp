/*
 * Checks the scoreboard's layout, texts, alignment to the right edge and flown score boosts. The
 * board keeps a main and a detail score; a flown boost changes the number at once, while the text
 * waits until the label arrives and COMPLETE is sent. Direct boosts skip the flight. A layout may
 * change the board's width, and on the display list the board then moves to stay at the right edge
 * and sends RESIZE. The fixture holds the current board and counts both events.
 */
#include "UIKitTestSupport.h"

#include "game/screens/challenge/challenges/ui/ChallengeScoreboard.h"

#include <cmath>

using game::ChallengeScoreboard;
using platform::MovieClip;
using platform::Point;

namespace {

class Scoreboard : public uikit_test::UIKitTest {
protected:
    // Each call replaces the fixture's board, so a test can go through several modes, but the two
    // event counters carry on from board to board.
    std::shared_ptr<ChallengeScoreboard> make(bool withIcon,
                                              const char* mode = ChallengeScoreboard::DISPLAY_MODE_BASIC) {
        std::shared_ptr<MovieClip> icon;
        if (withIcon) {
            icon = std::make_shared<MovieClip>();
            icon->graphics().beginFill(0xffcc00);
            // A radius of 18 makes the icon 36 wide, centred on its origin; that is why the layout
            // checks work with half its width.
            icon->graphics().drawCircle(0, 0, 18);
            icon->graphics().endFill();
        }
        board = std::make_shared<ChallengeScoreboard>(uiLib(), icon, mode);
        board->addEventListener(platform::Event::RESIZE, [this](platform::Event&) { ++resizes; });
        board->addEventListener(platform::Event::COMPLETE, [this](platform::Event&) { ++completes; });
        // The local variable hides the member of the same name, so the member has to be reached
        // through this.
        this->icon = icon;
        return board;
    }
    std::shared_ptr<platform::DisplayObjectContainer> part(const char* path) const {
        return std::dynamic_pointer_cast<platform::DisplayObjectContainer>(board->findByPath(path));
    }
    // Each score text is held by two fields with the same content. This helper reads textField_1,
    // and the units test compares textField_0 with it.
    std::string mainText() const { return textOf(*board, "scoreboard/score_basic/text/textField_1"); }
    std::string detailText() const { return textOf(*board, "scoreboard/score_detail/text/textField_0"); }
    std::shared_ptr<MovieClip> label() const { return board->getChildAs<MovieClip>("challenge_score_boost"); }
    // The cast is not checked, so the path has to lead to a MovieClip in the current board.
    int frameOf(const char* path) const {
        return std::dynamic_pointer_cast<MovieClip>(board->findByPath(path))->currentFrame();
    }

    std::shared_ptr<ChallengeScoreboard> board;
    std::shared_ptr<MovieClip> icon;
    int resizes = 0;
    int completes = 0;
};

// One display mode, with or without an icon, and what should then show. alignY is the expected
// height of the main score and of the icon in "basic" mode; the "detailOnly" row leaves it at 0
// because nothing is compared with it there.
struct ModeRow {
    const char* mode;
    bool icon;
    // Which of the board's pieces show.
    bool bgBasic, bgDetail, inset, detail, main;
    double alignY;
};

class ScoreboardModes : public Scoreboard, public testing::WithParamInterface<ModeRow> {};

TEST_P(ScoreboardModes, ShowTheirPiecesAndLayThemOutFromTheLeftEdge) {
    const ModeRow& row = GetParam();
    make(row.icon, row.mode);
    EXPECT_EQ(part("scoreboard/bg_basic")->visible(), row.bgBasic);
    EXPECT_EQ(part("scoreboard/bg_detail")->visible(), row.bgDetail);
    EXPECT_EQ(part("scoreboard/score_inset")->visible(), row.inset);
    EXPECT_EQ(part("scoreboard/score_detail")->visible(), row.detail);
    EXPECT_EQ(part("scoreboard/score_basic")->visible(), row.main);
    EXPECT_FALSE(part("scoreboard/iconMarker")->visible());
    EXPECT_FALSE(log.contains("] missing")) << "the placeholder art lacks a piece the board binds to";
    EXPECT_FALSE(label()->visible());
    EXPECT_FALSE(board->mouseEnabled());
    EXPECT_FALSE(board->mouseChildren());

    // Each mode shows one of the two backgrounds, and the pieces are placed from the left edge of
    // that one.
    auto bg = part(row.bgBasic ? "scoreboard/bg_basic" : "scoreboard/bg_detail");
    auto inset = part("scoreboard/score_inset");
    auto main = part("scoreboard/score_basic");
    auto detail = part("scoreboard/score_detail");
    const double iconWidth = icon ? icon->width() : 0;
    double mainX = 0;
    if (std::string(row.mode) == ChallengeScoreboard::DISPLAY_MODE_BASIC) {
        // Without an icon the main score starts 50 from the background's edge. With the 36 wide
        // icon centred at 50, it moves to 50 + 18 + 20 = 88.
        mainX = bg->x() + 50;
        if (icon) {
            EXPECT_DOUBLE_EQ(icon->x(), bg->x() + 50);
            EXPECT_DOUBLE_EQ(icon->y(), row.alignY);
            mainX = icon->x() + iconWidth / 2 + 20;
        }
    } else {
        EXPECT_DOUBLE_EQ(inset->x(), bg->x() + 30);
        EXPECT_DOUBLE_EQ(detail->x(), inset->x() + inset->width() / 2);
        // The main score lies 40 to the right of the inset. A 36 wide icon has its centre at 20 +
        // 18 = 38 past the inset and pushes the score to 38 + 18 + 20 = 76.
        mainX = inset->x() + inset->width() + 40;
        if (icon && row.main) {
            EXPECT_DOUBLE_EQ(icon->x(), inset->x() + inset->width() + 20 + iconWidth / 2);
            mainX = icon->x() + iconWidth / 2 + 20;
        }
    }
    if (row.main) {
        EXPECT_DOUBLE_EQ(main->x(), mainX);
        EXPECT_DOUBLE_EQ(main->y(), row.alignY);
        // The width ends 30 past the last visible piece and is cut to a whole number, so 212.7
        // becomes 212.
        EXPECT_EQ(board->scoreboardWidth(), int(std::trunc(mainX + main->width() + 30)));
    } else {
        // With the main score hidden the inset is the last piece, and the hidden icon adds nothing
        // to the width.
        EXPECT_EQ(board->scoreboardWidth(), int(std::trunc(inset->x() + inset->width() + 30)));
        if (icon) {
            EXPECT_FALSE(icon->visible());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ScoreboardModes,
                         testing::Values(ModeRow{"basic", true, true, false, false, false, true, 50},
                                         ModeRow{"basic", false, true, false, false, false, true, 50},
                                         ModeRow{"detail", true, false, true, true, true, true, 42},
                                         ModeRow{"detail", false, false, true, true, true, true, 42},
                                         ModeRow{"detailOnly", true, false, true, true, true, false, 0}),
                         [](const testing::TestParamInfo<ModeRow>& info) {
                             // gtest needs a unique name of letters and digits for each row, and
                             // mode plus icon gives one, such as "detailNoIcon".
                             return std::string(info.param.mode) + (info.param.icon ? "WithIcon" : "NoIcon");
                         });

TEST_F(Scoreboard, TextsFollowTheScoresAndUnits) {
    make(false, ChallengeScoreboard::DISPLAY_MODE_BASIC);
    auto field = std::dynamic_pointer_cast<platform::TextField>(
        board->findByPath("scoreboard/score_basic/text/textField_0"));
    ASSERT_TRUE(field);
    EXPECT_EQ(field->defaultTextFormat().size, ChallengeScoreboard::BASIC_FONT_SIZE);
    EXPECT_EQ(field->autoSize(), platform::TextFieldAutoSize::Left);
    // The unit is put straight after the number, without a space. Passing std::nullopt later
    // clears it to an empty name.
    board->setUnitNameBasic("pts");
    board->setPointsDirect(12);
    EXPECT_EQ(mainText(), "12pts");
    EXPECT_EQ(textOf(*board, "scoreboard/score_basic/text/textField_0"), "12pts");
    board->setUnitNameBasic(std::nullopt);
    EXPECT_EQ(board->unitNameBasic(), "");
    EXPECT_EQ(mainText(), "12");

    // In "detail" mode any layout rewrites the inset; free text does not survive it.
    make(false, ChallengeScoreboard::DISPLAY_MODE_DETAIL);
    EXPECT_EQ(detailText(), " 0 ");
    board->setSubscoreText("3/5");
    EXPECT_EQ(detailText(), " 3/5 ");
    // Setting the unit lays the board out again, so the score of 0 takes the place of "3/5". The
    // detail text has a space on either side.
    board->setUnitNameDetail("oz");
    EXPECT_EQ(detailText(), " 0oz ");
    board->setPointsDetailDirect(4);
    EXPECT_EQ(detailText(), " 4oz ");

    // In "detailOnly" mode the free text stays through score changes.
    make(false, ChallengeScoreboard::DISPLAY_MODE_DETAIL_ONLY);
    board->setSubscoreText("3/5");
    // Neither the main nor the detail score may overwrite the free text here, though the main
    // score still counts up to 7 behind it.
    board->boostScoreDirect(7);
    board->setPointsDetailDirect(2);
    EXPECT_EQ(detailText(), " 3/5 ");
    EXPECT_EQ(board->points_basic(), 7);
}

TEST_F(Scoreboard, AlignsToTheRightEdgeOnlyOnTheDisplayListAndTellsWhenItMoves) {
    make(true);
    const int width = board->scoreboardWidth();
    EXPECT_GT(width, 0);
    EXPECT_EQ(board->x(), 0); // no parent: no move
    // The new score is laid out, but without a parent there is no edge to align to, so no RESIZE
    // follows.
    board->setPointsDirect(3);
    EXPECT_EQ(resizes, 0);

    // The offset of the holder and the board's own scale make sure that both enter the position;
    // at 0 and 1 a mistake in either would not show.
    holder->setX(100);
    board->setScaleX(0.8);
    holder->addChild(board); // on the stage: laid out and aligned
    EXPECT_EQ(resizes, 1);
    // The board's scaled width is taken from the screen width, then the holder's offset is
    // removed. With a screen of 1000 and a board of 200 that would be 1000 - 160 - 100 = 740.
    EXPECT_DOUBLE_EQ(board->x(), (uikit_test::SCREEN_W - board->scoreboardWidth() * 0.8) - 100);

    board->setPointsDirect(4); // same width: no move, no "resize"
    EXPECT_EQ(resizes, 1);
    board->setPointsDirect(123456);
    EXPECT_GT(board->scoreboardWidth(), width);
    EXPECT_EQ(resizes, 2);
    EXPECT_DOUBLE_EQ(board->x(), (uikit_test::SCREEN_W - board->scoreboardWidth() * 0.8) - 100);

    // The application scale turns the design layout into stage pixels.
    framework::App::settings().scale = 1.5;
    // The next change of score picks up the new scale. The scale applies to the design position
    // but not to the holder's offset: in the example above, 840 * 1.5 - 100 = 1160.
    board->setPointsDirect(7);
    EXPECT_EQ(resizes, 3);
    EXPECT_DOUBLE_EQ(board->x(), (uikit_test::SCREEN_W - board->scoreboardWidth() * 0.8) * 1.5 - 100);
}

TEST_F(Scoreboard, AFlownBoostCountsAtOnceAndShowsOnArrival) {
    make(false);
    holder->addChild(board);
    // The points are added before the label takes off, so code that reads the score during the
    // flight gets the new value while the text still shows the old one.
    board->boostScore(5, Point{200, 600});
    EXPECT_EQ(board->points_basic(), 5);
    EXPECT_EQ(mainText(), "0");
    ASSERT_TRUE(label()->visible());
    // The start is given in stage coordinates, but the label is a child of the board, which
    // alignment has moved, so it has to be converted.
    const Point start = board->globalToLocal({200, 600});
    EXPECT_DOUBLE_EQ(label()->x(), start.x);
    EXPECT_DOUBLE_EQ(label()->y(), start.y);
    EXPECT_EQ(textOf(*label(), "text/textField"), "+5");

    driver.step(uikit_test::FLIGHT_FRAMES - 1);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(mainText(), "0");
    driver.step();
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(mainText(), "5");
    EXPECT_FALSE(label()->visible());
    // The flight ends on the main score, and the label is hidden there, unlike after a manual
    // boost.
    EXPECT_NEAR(label()->x(), part("scoreboard/score_basic")->x(), 1e-9);
    driver.step(3);
    EXPECT_GT(frameOf("scoreboard/score_basic"), 1); // the score bumps

    // A negative boost shows its sign.
    board->boostScore(-3, Point{200, 600});
    EXPECT_EQ(textOf(*label(), "text/textField"), "-3");
    // The second boost is counted on top of the first: 5 - 3 = 2.
    EXPECT_EQ(board->points_basic(), 2);
}

TEST_F(Scoreboard, OneFlightAtATimeTheReplacedOneNeverArrives) {
    make(false);
    holder->addChild(board);
    board->boostScore(5, Point{200, 600});
    driver.step(18); // 0.3 s
    // Both boosts count although one flight is lost: 5 + 7 = 12. The text then goes from "0"
    // straight to "12" when the second label arrives.
    board->boostScore(7, Point{400, 500});
    EXPECT_EQ(board->points_basic(), 12);
    const Point second = board->globalToLocal({400, 500});
    EXPECT_DOUBLE_EQ(label()->x(), second.x);
    EXPECT_DOUBLE_EQ(label()->y(), second.y);
    // The first flight was 18 steps in and would have arrived during this stretch, so a count of
    // zero shows that it was cancelled.
    driver.step(uikit_test::FLIGHT_FRAMES - 1);
    EXPECT_EQ(completes, 0);
    driver.step();
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(mainText(), "12");
    driver.step(60);
    EXPECT_EQ(completes, 1);
}

TEST_F(Scoreboard, DirectBoostsBumpTheScoreOfTheLatestFlight) {
    make(false, ChallengeScoreboard::DISPLAY_MODE_DETAIL);
    holder->addChild(board);
    // A boost of zero changes nothing worth showing, so the score clip has to stay on its first
    // frame.
    board->boostScoreDirect(0);
    driver.step(3);
    EXPECT_EQ(board->points_basic(), 0);
    EXPECT_EQ(frameOf("scoreboard/score_basic"), 1); // no bump

    // The false argument turns off the bump only; the score and its text still change at once.
    board->boostScoreDirect(2, false); // counted, no bump
    EXPECT_EQ(mainText(), "2");
    driver.step(3);
    EXPECT_EQ(frameOf("scoreboard/score_basic"), 1);

    // This flight goes to the detail score, which makes that clip the one later direct boosts
    // bump.
    board->boostScoreDetail(3, Point{300, 300});
    EXPECT_EQ(board->points_detail(), 3);
    EXPECT_EQ(detailText(), " 0 ");
    driver.step(uikit_test::FLIGHT_FRAMES);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(detailText(), " 3 ");
    driver.step(30); // the detail bump plays out
    auto detailClip = std::dynamic_pointer_cast<MovieClip>(part("scoreboard/score_detail"));
    EXPECT_EQ(detailClip->currentFrame(), detailClip->frameOfLabel("end"));

    // The main score becomes 0 + 2 + 4 = 6 and its text follows, but its clip stays on frame 1
    // because the latest flight went to the detail score.
    board->boostScoreDirect(4);
    EXPECT_EQ(board->points_basic(), 6);
    EXPECT_EQ(mainText(), "6");
    driver.step(3);
    EXPECT_GT(frameOf("scoreboard/score_detail"), 1);
    EXPECT_EQ(frameOf("scoreboard/score_basic"), 1);
}

TEST_F(Scoreboard, AManualBoostChangesTheTextAtOnceAndLeavesTheLabelOnItsLastFrame) {
    make(false);
    holder->addChild(board);
    // Here the caller gives both ends of the flight in stage coordinates. The text does not wait
    // for the label, and its arrival sends no COMPLETE.
    board->boostScoreManual(4, Point{100, 700}, Point{900, 40});
    EXPECT_EQ(board->points_basic(), 4);
    EXPECT_EQ(mainText(), "4");
    // The extra 30 steps let the label's closing animation finish after the flight, so it can be
    // checked on its last frame.
    driver.step(uikit_test::FLIGHT_FRAMES + 30);
    EXPECT_EQ(completes, 0);
    ASSERT_TRUE(label()->visible());
    const Point end = board->globalToLocal({900, 40});
    EXPECT_NEAR(label()->x(), end.x, 1e-9);
    EXPECT_NEAR(label()->y(), end.y, 1e-9);
    EXPECT_EQ(label()->currentFrameLabel(), "close");
}

TEST_F(Scoreboard, MissingArtAndAnUnknownModeAreLoggedAndTheBoardStillCounts) {
    // The empty library has no "scoreboard" clip, and "fancy" is no known mode. The board logs
    // both and falls back to "basic".
    board = std::make_shared<ChallengeScoreboard>(std::make_shared<MovieClip>(), nullptr, "fancy");
    EXPECT_TRUE(log.contains("[ChallengeScoreboard] missing clip 'scoreboard'"));
    EXPECT_TRUE(log.contains("[ChallengeScoreboard] unknown display mode 'fancy'"));
    EXPECT_EQ(board->displayMode(), ChallengeScoreboard::DISPLAY_MODE_BASIC);
    board->addEventListener(platform::Event::COMPLETE, [this](platform::Event&) { ++completes; });
    // Clearing the log here sets the messages from construction aside, so the last check sees just
    // what the boosts write.
    log.clear();
    holder->addChild(board);
    board->boostScore(3, Point{10, 10});
    board->boostScoreDirect(2);
    // With no label to fly, the boost still takes its full time and reports its end. Both boosts
    // are counted: 3 + 2 = 5.
    driver.step(uikit_test::FLIGHT_FRAMES);
    EXPECT_EQ(board->points_basic(), 5);
    EXPECT_EQ(completes, 1);
    // Art without its labels is told once, at construction, not on every boost.
    EXPECT_FALSE(log.contains("Timeline: no label"));
}

} // namespace
