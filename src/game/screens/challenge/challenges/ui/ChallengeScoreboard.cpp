/*
 * Keeps two running totals, shows them on a board and flies a label for added points. A flown
 * boost changes its total at once, but the text waits for onBoostArrived(), which lays out, bumps
 * the score and sends "complete"; direct changes lay out immediately. layout() is the path that
 * rewrites the totals, places icon and scores, works out the board's width and hands over to
 * alignRight(). All flights share one label, one tweener and _scoreTimelineToRun, so only one can
 * be in the air.
 */
#include "game/screens/challenge/challenges/ui/ChallengeScoreboard.h"

#include "framework/display/Timeline.h"
#include "framework/motion/easing/Sine.h"
#include "game/screens/challenge/challenges/ui/ScreenArea.h"
#include "game/screens/challenge/challenges/ui/UIArt.h"
#include "platform/core/Log.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

#include <cmath>
#include <cstdlib>

namespace game {

using framework::Timeline;
using framework::Tweener;
using platform::Event;
using platform::MovieClip;
using platform::Point;
using platform::TextFieldAutoSize;

namespace {
constexpr const char* NAME = "ChallengeScoreboard";
constexpr const char* BEGIN = "begin";
constexpr const char* END = "end";
constexpr const char* OPEN = "open";
constexpr const char* CLOSE = "close";

// "+" before a positive amount, "-" before any other, then the amount without its sign.
std::string signedText(std::int32_t amount) {
    // Widened to 64 bits first, because the magnitude of the lowest 32-bit value, 2147483648, does
    // not fit in 32 bits.
    const std::int64_t magnitude = std::llabs(static_cast<std::int64_t>(amount));
    return (amount > 0 ? "+" : "-") + std::to_string(magnitude);
}
} // namespace

ChallengeScoreboard::ChallengeScoreboard(const std::shared_ptr<MovieClip>& uiLib,
                                         std::shared_ptr<MovieClip> scoreIcon, std::string displayMode)
    : _displayMode(std::move(displayMode)), _scoreIcon(std::move(scoreIcon)) {
    _scoreboard = UIArt::clip(uiLib.get(), "scoreboard", NAME);
    _scoreBoost = UIArt::clip(uiLib.get(), "challenge_score_boost", NAME);
    // The board's art sits at the origin so that positions inside it can be used as board
    // coordinates. The icon's placement and the default ends of the flights rely on this.
    _scoreboard->setX(0);
    _scoreboard->setY(0);
    _scoreBoost->setX(0);
    _scoreBoost->setY(0);
    _scoreBoost->setVisible(false);
    // Has to run before the lines below: it fetches the score clips the timelines are built on,
    // and it may replace _displayMode, which the font size test reads.
    setUpMode();

    _scoreTimeline = std::make_shared<Timeline>(_score_basic);
    _subscoreTimeline = std::make_shared<Timeline>(_score_detail);
    _boostTimeline = std::make_shared<Timeline>(_scoreBoost);
    _scoreBumps = UIArt::hasLabels(*_score_basic, {BEGIN, END}, NAME);
    _subscoreBumps = UIArt::hasLabels(*_score_detail, {BEGIN, END}, NAME);
    _boostAnimates = UIArt::hasLabels(*_scoreBoost, {BEGIN, OPEN, CLOSE}, NAME);
    auto basicText = UIArt::clip(_score_basic.get(), "text", NAME);
    auto detailText = UIArt::clip(_score_detail.get(), "text", NAME);
    auto boostText = UIArt::clip(_scoreBoost.get(), "text", NAME);
    basicText->setCacheAsBitmap(true);
    detailText->setCacheAsBitmap(true);
    _scoreBoost->setCacheAsBitmap(true);
    _basicFields = UIArt::texts(basicText.get(), {"textField_0", "textField_1"}, NAME);
    _detailFields = UIArt::texts(detailText.get(), {"textField_0", "textField_1"}, NAME);
    _boostFields = UIArt::texts(boostText.get(), {"textField"}, NAME);
    if (_displayMode == DISPLAY_MODE_BASIC)
        for (const auto& field : _basicFields) {
            auto format = field->defaultTextFormat();
            format.size = BASIC_FONT_SIZE;
            field->setDefaultTextFormat(format);
        }

    // The label flies beneath the board's art.
    addChild(_scoreBoost);
    addChild(_scoreboard);
    _iconMarker->setVisible(false);
    if (_scoreIcon) {
        // Only a first position: layout() moves the icon in the modes that show it, and hides it
        // in "detailOnly".
        _scoreIcon->setX(_iconMarker->x());
        _scoreIcon->setY(_iconMarker->y());
        addChild(_scoreIcon);
    }
    // Presses reach the game beneath the board.
    setMouseEnabled(false);
    setMouseChildren(false);
    // The layout() that follows can settle texts and width, but alignRight() returns early without
    // a parent. This listener repeats the layout once the board is on the stage, so that it finds
    // its right edge.
    addEventListener(Event::ADDED_TO_STAGE, this, &ChallengeScoreboard::onAddedToStage);
    layout();
}

ChallengeScoreboard::~ChallengeScoreboard() {
    removeEventListenersOf(this);
}

void ChallengeScoreboard::setUpMode() {
    auto bgBasic = UIArt::clip(_scoreboard.get(), "bg_basic", NAME);
    auto bgDetail = UIArt::clip(_scoreboard.get(), "bg_detail", NAME);
    _scoreInset = UIArt::clip(_scoreboard.get(), "score_inset", NAME);
    _score_basic = UIArt::clip(_scoreboard.get(), "score_basic", NAME);
    _score_detail = UIArt::clip(_scoreboard.get(), "score_detail", NAME);
    _iconMarker = UIArt::clip(_scoreboard.get(), "iconMarker", NAME);

    const bool detail = _displayMode == DISPLAY_MODE_DETAIL || _displayMode == DISPLAY_MODE_DETAIL_ONLY;
    if (!detail && _displayMode != DISPLAY_MODE_BASIC) {
        // Without a background the layout has nothing to stand on: the basic board stands in.
        platform::Log::write(std::string("[") + NAME + "] unknown display mode '" + _displayMode +
                             "': the basic board stands in");
        _displayMode = DISPLAY_MODE_BASIC;
    }
    // The background layout() measures from; "detail" and "detailOnly" share one. An unknown mode
    // has left `detail` false, so it gets the basic background, matching the mode name just
    // replaced.
    _scoreboardBG = detail ? bgDetail : bgBasic;
    bgBasic->setVisible(!detail);
    bgDetail->setVisible(detail);
    _scoreInset->setVisible(detail);
    _score_detail->setVisible(detail);
    if (_displayMode == DISPLAY_MODE_DETAIL_ONLY)
        _score_basic->setVisible(false);
}

void ChallengeScoreboard::setUnitNameBasic(std::optional<std::string> name) {
    // No name means an empty suffix. The number and the name are joined directly, 120 and "pts"
    // giving "120pts", so a space between them has to be part of the name.
    _unitNameBasic = name.value_or("");
    layout();
}

void ChallengeScoreboard::setUnitNameDetail(std::optional<std::string> name) {
    _unitNameDetail = name.value_or("");
    layout();
}

void ChallengeScoreboard::refreshText() {
    UIArt::write(_basicFields, std::to_string(_points_basic) + _unitNameBasic, TextFieldAutoSize::Left);
    // The detail-only inset keeps whatever free text it was given.
    if (_displayMode == DISPLAY_MODE_DETAIL)
        UIArt::write(_detailFields, " " + std::to_string(_points_detail) + _unitNameDetail + " ",
                     TextFieldAutoSize::Center);
}

void ChallengeScoreboard::layout() {
    // The texts come first because the widths read below depend on them; the other way round, the
    // board would be aligned for the previous score.
    refreshText();
    const double bgX = _scoreboardBG->x();
    const double insetWidth = _scoreInset->width();
    const double iconWidth = _scoreIcon ? _scoreIcon->width() : 0;
    const double mainWidth = _score_basic->width();
    double width = 0;

    if (_displayMode == DISPLAY_MODE_BASIC) {
        double mainX = bgX + LEFT_EDGE_PADDING_BASIC;
        if (_scoreIcon) {
            _scoreIcon->setVisible(true);
            _scoreIcon->setX(bgX + LEFT_EDGE_PADDING_BASIC);
            _scoreIcon->setY(ALIGN_Y_BASIC);
            // The half width treats the icon as centred on its x. With bgX 0, an icon 40 wide and
            // a score 100 wide, the icon sits at 50, the score starts at 50 + 20 + 20 = 90, and
            // the width is 90 + 100 + 30 = 220.
            mainX = _scoreIcon->x() + iconWidth / 2 + ICON_PADDING;
        }
        _score_basic->setX(mainX);
        _score_basic->setY(ALIGN_Y_BASIC);
        _score_basic->setVisible(true);
        width = mainX + mainWidth + RIGHT_EDGE_PADDING;
    } else {
        _scoreInset->setX(bgX + LEFT_EDGE_PADDING_DETAIL);
        _score_detail->setX(_scoreInset->x() + insetWidth / 2);
        if (_displayMode == DISPLAY_MODE_DETAIL) {
            // Without an icon the main score keeps the gap the icon's two paddings would leave.
            double mainX = _scoreInset->x() + insetWidth + 2 * ICON_PADDING;
            if (_scoreIcon) {
                _scoreIcon->setVisible(true);
                // With bgX 0, an inset 100 wide and an icon 40 wide, the inset starts at 30, the
                // icon's centre is at 30 + 100 + 20 + 20 = 170 and the score starts at 210.
                // Without the icon the score starts at 170.
                _scoreIcon->setX(_scoreInset->x() + insetWidth + ICON_PADDING + iconWidth / 2);
                _scoreIcon->setY(ALIGN_Y_DETAIL);
                mainX = _scoreIcon->x() + iconWidth / 2 + ICON_PADDING;
            }
            _score_basic->setX(mainX);
            _score_basic->setY(ALIGN_Y_DETAIL);
            _score_basic->setVisible(true);
            width = mainX + mainWidth + RIGHT_EDGE_PADDING;
        } else {
            if (_scoreIcon)
                _scoreIcon->setVisible(false);
            _score_basic->setVisible(false);
            // The main score is hidden here, so the board ends one padding after the inset: 30 +
            // 100 + 30 = 160 for an inset 100 wide at 30.
            width = _scoreInset->x() + insetWidth + RIGHT_EDGE_PADDING;
        }
    }
    _scoreboardWidth = static_cast<std::int32_t>(std::trunc(width));
    alignRight();
}

void ChallengeScoreboard::alignRight() {
    auto* holder = parent();
    if (!holder)
        return;
    // The width is in the board's own units, so its scaleX is applied before it is taken from the
    // screen width; the screen scale then turns the result into a stage position. A screen 1000
    // wide, a board 200 wide, scaleX 1.5 and a screen scale of 2 give (1000 - 300) * 2 = 1400.
    const double stageX = (ScreenArea::width() - _scoreboardWidth * scaleX()) * ScreenArea::scale();
    const Point local = holder->globalToLocal({stageX, y()});
    if (local.x == x())
        return;
    // The board moves before the event goes out, so a listener that causes another layout finds x
    // already right and sets off no further "resize".
    setX(local.x);
    dispatchEvent(Event::RESIZE);
}

void ChallengeScoreboard::boostScore(std::int32_t pointBoost, Point start, std::optional<Point> endPoint) {
    // The total grows before the label leaves, so a layout() during the flight, such as one from
    // setUnitNameBasic(), already shows the new value.
    _points_basic += pointBoost;
    flyBoost(pointBoost, start, endPoint.value_or(Point{_score_basic->x(), _score_basic->y()}),
             _scoreTimeline);
}

void ChallengeScoreboard::boostScoreDetail(std::int32_t pointBoost, Point start) {
    _points_detail += pointBoost;
    flyBoost(pointBoost, start, Point{_score_detail->x(), _score_detail->y()}, _subscoreTimeline);
}

void ChallengeScoreboard::flyBoost(std::int32_t pointBoost, Point start, Point end,
                                   const std::shared_ptr<Timeline>& scoreTimeline) {
    // Kept for bump(), which runs when the label lands and has to know which score to animate.
    _scoreTimelineToRun = scoreTimeline;
    // Only the start is converted from stage coordinates; both callers pass an end that is already
    // in the board's.
    launchLabel(pointBoost, globalToLocal(start));
    // A new flight replaces the one in the air, whose arrival never comes.
    _tweener.to(_scoreBoost, Tweener::Property::X, end.x, BOOST_SECONDS, &framework::Sine::easeIn);
    _tweener.to(_scoreBoost, Tweener::Property::Y, end.y, BOOST_SECONDS, &framework::Sine::easeIn,
                [this] { onBoostArrived(); });
}

void ChallengeScoreboard::boostScoreManual(std::int32_t point, Point start, Point end) {
    const Point from = globalToLocal(start);
    const Point to = globalToLocal(end);
    launchLabel(point, from);
    _tweener.to(_scoreBoost, Tweener::Property::X, to.x, BOOST_SECONDS, &framework::Sine::easeIn);
    // Neither tween has a callback, so this flight does not reach onBoostArrived() and sends no
    // "complete".
    _tweener.to(_scoreBoost, Tweener::Property::Y, to.y, BOOST_SECONDS, &framework::Sine::easeIn);
    boostScoreDirect(point);
}

void ChallengeScoreboard::launchLabel(std::int32_t pointBoost, Point from) {
    _scoreBoost->setX(from.x);
    _scoreBoost->setY(from.y);
    UIArt::write(_boostFields, signedText(pointBoost), TextFieldAutoSize::Center);
    _scoreBoost->setVisible(true);
    if (_boostAnimates) {
        _boostTimeline->gotoAndStop(BEGIN);
        _boostTimeline->play(OPEN);
    }
}

void ChallengeScoreboard::onBoostArrived() {
    // Writes the total that was raised at launch, so that the bump plays on the new text.
    layout();
    bump();
    _scoreBoost->setVisible(false);
    // Sent last: a listener may launch the next boost right away, and hiding the label after that
    // would blank the new flight.
    dispatchEvent(Event::COMPLETE);
}

void ChallengeScoreboard::boostScoreDirect(std::int32_t pointsBoost, bool animate) {
    // Zero skips the layout and the bump as well, so it cannot serve as a refresh.
    if (pointsBoost == 0)
        return;
    _points_basic += pointsBoost;
    layout();
    if (animate)
        bump();
}

void ChallengeScoreboard::bump() {
    if (_boostAnimates)
        _boostTimeline->play(CLOSE);
    // Before the first flown boost nothing has been chosen, and the main score is bumped.
    const auto& score = _scoreTimelineToRun ? _scoreTimelineToRun : _scoreTimeline;
    // Tests the flag that belongs to the chosen timeline, so art lacking labels on one score does
    // not stop the other from bumping.
    if (score == _scoreTimeline ? !_scoreBumps : !_subscoreBumps)
        return;
    score->gotoAndStop(BEGIN);
    score->play(END);
}

void ChallengeScoreboard::setPointsDirect(std::int32_t newValue) {
    _points_basic = newValue;
    layout();
}

void ChallengeScoreboard::setPointsDetailDirect(std::int32_t newValue) {
    // Stored in every mode, but refreshText() writes it only in "detail".
    _points_detail = newValue;
    layout();
}

void ChallengeScoreboard::setSubscoreText(const std::string& value) {
    // In "detail" this text lasts until the next layout(), which writes the detail total over it.
    UIArt::write(_detailFields, " " + value + " ", TextFieldAutoSize::Center);
}

void ChallengeScoreboard::onAddedToStage(Event&) {
    layout();
}

} // namespace game
