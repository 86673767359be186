/*
 * Builds and drives one era's panel by refilling a single content container whenever the mode
 * changes. setMode decides what is shown and calls one builder; the details and grid builders
 * leave a mode-change event behind, which tick sends on a later frame. tick also steps the tweens,
 * the close button and the delayed actions, so without it the bounce, the entrances and the lock
 * break stand still. Thumbnail clips are shared with other panels, so the grid shows bitmap
 * pictures of them and the builders clear the old pictures before making new ones.
 */
#include "game/screens/eraselect/EraSelectPanel.h"

#include "framework/app/App.h"
#include "framework/app/AppSettings.h"
#include "framework/app/AppState.h"
#include "framework/display/BitmapShape.h"
#include "framework/display/Timeline.h"
#include "framework/display/TouchyButton.h"
#include "framework/media/BasicSound.h"
#include "framework/motion/easing/Back.h"
#include "framework/motion/easing/Quint.h"
#include "framework/util/Randomizer.h"
#include "game/audio/SFX.h"
#include "game/audio/SoundFX.h"
#include "game/screens/ScreenID.h"
#include "game/screens/challenge/ChallengeInfo.h"
#include "game/screens/challenge/challenges/Challenges.h"
#include "game/screens/era/EraData.h"
#include "game/screens/era/EraID.h"
#include "game/screens/eraselect/EraSelectArt.h"
#include "game/user/User.h"
#include "platform/core/Log.h"
#include "platform/core/Timer.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/events/MouseEvent.h"

#include <algorithm>
#include <cmath>

namespace game {

using eraselect::clipOrStandIn;
using framework::App;
using framework::BasicTween;
using platform::Event;
using platform::MovieClip;
using platform::Value;

namespace {

constexpr const char* OWNER = "EraSelectPanel";

// An unknown challenge gives a reference to one static empty list, so callers can loop over the
// result or take its size without a null test.
const std::vector<ChallengeAchievement>& goalsOf(const std::string& challengeID) {
    static const std::vector<ChallengeAchievement> none;
    const ChallengeInfo* info = Challenges::getChallengeInfoByID(challengeID);
    return info ? info->achievements() : none;
}

// With no user loaded nothing counts as held, so the totals still show while the held counts stay
// at 0.
bool holdsGoal(const ChallengeAchievement& goal) {
    auto* user = App::user();
    return user && user->hasAchievement(goal.id);
}

bool holdsFact(const std::string& challengeID) {
    auto* user = App::user();
    return user && user->hasFact(challengeID);
}

} // namespace

// A null view, challenge library or character is replaced by an empty clip, so later code can use
// them untested. The final screen may stay null and setFinalScreen checks for it. The era data is
// held by reference and must outlive the panel.
EraSelectPanel::EraSelectPanel(int eraNumber, std::shared_ptr<MovieClip> view,
                               std::vector<std::shared_ptr<MovieClip>> challengePanels,
                               std::shared_ptr<MovieClip> challengesUI, const EraData& eraData,
                               std::shared_ptr<MovieClip> character, std::shared_ptr<MovieClip> finalScreen,
                               bool welcomeMode)
    : _eraNumber(eraNumber), _eraID(eraData.id()), _eraData(eraData), _f4a(_eraID == EraID::FREE_FOR_ALL),
      _welcomeMode(welcomeMode), _view(view ? std::move(view) : std::make_shared<MovieClip>()),
      _challengePanels(std::move(challengePanels)),
      _challengesLib(challengesUI ? std::move(challengesUI) : std::make_shared<MovieClip>()),
      _finalScreen(std::move(finalScreen)),
      _character(character ? std::move(character) : std::make_shared<MovieClip>()) {
    // The timer fires once per start; startBlinking arms it again with a new delay after each
    // blink.
    _blinkTimer = std::make_shared<platform::Timer>(FIRST_BLINK_MS, 1);
    _blinkTimer->addEventListener(platform::TimerEvent::TIMER, this, &EraSelectPanel::onBlinkTimer);

    _content = clipOrStandIn(_view.get(), "content", OWNER);
    _detailsLib = clipOrStandIn(_view.get(), "details", OWNER);
    _detailsLib->setVisible(false);
    _year = clipOrStandIn(_detailsLib.get(), "year", OWNER);
    _facts = clipOrStandIn(_detailsLib.get(), "facts", OWNER);
    _achievements = clipOrStandIn(_detailsLib.get(), "achievements", OWNER);
    _tapLine = std::make_unique<framework::Timeline>(clipOrStandIn(_detailsLib.get(), "tap", OWNER));
    _movieLine = std::make_unique<framework::Timeline>(clipOrStandIn(_detailsLib.get(), "intro", OWNER));
    _movieLine->view->addEventListener(platform::MouseEvent::CLICK, this, &EraSelectPanel::onClickMovie);
    _lockedView = clipOrStandIn(_view.get(), "locked", OWNER);
    _lockedView->setVisible(false);
    _lockedView->setX(LOCKED_X);
    _lockedView->setY(LOCKED_Y);
    _lockLine = std::make_unique<framework::Timeline>(_lockedView);
    _lockLine->addEventListener(Event::COMPLETE, this, &EraSelectPanel::onLockLineComplete);
    // The details clip is taken out of the view only after its pieces have been looked up.
    // setDetails places those pieces in the content container itself.
    if (_detailsLib->parent())
        _detailsLib->parent()->removeChild(_detailsLib.get());

    auto closeClip = clipOrStandIn(_view.get(), "close", OWNER);
    _closeLine = std::make_unique<framework::Timeline>(closeClip);
    auto* sfx = &App::sfx();
    _closeButton = std::make_shared<framework::TouchyButton>(clipOrStandIn(closeClip.get(), "close", OWNER),
                                                             sfx->getSFX(SFX::BUTTON_SM));
    _closeButton->addEventListener(platform::MouseEvent::CLICK, this, &EraSelectPanel::onCloseChallenges);

    // Each star is drawn to a bitmap once here, and setChallenges clones it for every star in the
    // grid.
    _starEmpty = starPicture("starEmpty");
    _starFull = starPicture("starFull");

    _charLine = std::make_unique<framework::Timeline>(_character);
    // The character and the title lie over the panel, so they ignore the mouse and leave presses
    // to what is beneath.
    _character->setMouseEnabled(false);
    _character->setMouseChildren(false);
    auto title = clipOrStandIn(_view.get(), "title", OWNER);
    title->setMouseEnabled(false);
    title->setMouseChildren(false);
    // Clip frames count from 1 and eras from 0, so era 0 shows frame 1 and era 3 shows frame 4.
    title->gotoAndStop(_eraNumber + 1);
    if (auto marker = _view->getChildByName("characters")) {
        _character->setX(marker->x());
        _character->setY(marker->y());
    } else {
        platform::Log::write(std::string("[") + OWNER + "] missing 'characters'");
    }
    _view->addChild(_character);

    // This comes last because the builders use the timelines, buttons and clips set up above. An
    // event queued by the build waits for the first tick, which gives the owner time to add its
    // listeners.
    setMode(DETAILS);
}

EraSelectPanel::~EraSelectPanel() {
    dispose();
}

std::shared_ptr<framework::BitmapShape> EraSelectPanel::starPicture(const char* name) const {
    auto star = clipOrStandIn(_challengesLib.get(), name, OWNER);
    const double scale = App::settings().scale;
    return std::make_shared<framework::BitmapShape>(star.get(), std::nullopt, scale, scale, 0, true, "high");
}

bool EraSelectPanel::isLocked() const {
    return !_eraData.unlocked();
}

// Asking for the mode already stored does nothing at all: no rebuild, no bounce, and a recorded
// thumbnail is kept. Callers that need a rebuild must clear _mode first, as onLockLineComplete
// does.
void EraSelectPanel::setMode(const std::string& value, bool bounce, bool animate) {
    if (_disposed || _mode == value)
        return;
    // The requested mode is stored even if the lock is shown in its place. A locked era asked for
    // "challenge" reports "challenge" from mode() while the locked view is on screen.
    _mode = value;
    _challengeData = Value();
    _content->removeChildren();
    auto* user = App::user();
    const bool justUnlocked = user && user->isLastEraUnlocked(_eraID);
    // An era that has just been unlocked still gets the locked view, so that the player sees its
    // lock break. This lasts until onLockBomb resets the user's unlock record.
    const std::string shown = (!_eraData.unlocked() || justUnlocked) ? LOCKED : value;
    if (shown == DETAILS) {
        if (_f4a)
            setFinalScreen();
        else
            setDetails(animate);
    } else if (shown == CHALLENGE) {
        setChallenges();
    } else {
        _lockedView->setVisible(true);
        if (justUnlocked) {
            _lockLine->gotoAndStop(LOCK_BREAK_FRAME);
            // The break waits for one count of the bomb, and tick counts it only while the panel
            // is enabled. A lock on a page that is not current therefore stays whole until the
            // player gets there.
            _lockBomb = std::make_shared<TimeBomb>(1, [this](const std::any&) { onLockBomb(); });
        } else {
            _lockLine->gotoAndStop(1);
            eraselect::setText(_lockedView.get(), "starCountText", std::to_string(_eraData.starCount()),
                               OWNER);
            eraselect::setText(_lockedView.get(), "dykCountText", std::to_string(_eraData.dykCount()), OWNER);
        }
    }
    if (bounce)
        depress();
}

void EraSelectPanel::setDetails(bool animate) {
    const auto& year = _year;
    year->gotoAndStop(_eraNumber + 1);
    year->setX(0);
    year->setY(YEAR_Y);
    _closeButton->setEnabled(false);
    _lockedView->setVisible(false);
    // A close button that is fully in skips the tail of its animation on the way out. From frame
    // 30 it jumps to 12 and plays back to 1, while from frame 5 it plays back from where it
    // stands.
    if (_closeLine->currentFrame() > CLOSE_REWIND_FRAME)
        _closeLine->gotoAndStop(CLOSE_REWIND_FRAME);
    _closeLine->play(1);

    const auto& challenges = _eraData.challengeIDs();
    int factsHeld = 0;
    int goalsHeld = 0;
    int goalsTotal = 0;
    // Each challenge has one fact but may have several goals, so the two totals differ. Four
    // challenges with three goals each give 4 facts and 12 goals.
    for (const auto& id : challenges) {
        if (holdsFact(id))
            ++factsHeld;
        for (const auto& goal : goalsOf(id)) {
            ++goalsTotal;
            if (holdsGoal(goal))
                ++goalsHeld;
        }
    }
    const auto& facts = _facts;
    facts->setX(FACTS_X);
    facts->setY(COUNTS_Y);
    facts->setAlpha(1);
    clipOrStandIn(facts.get(), "factSymbols", OWNER)->gotoAndStop(_eraNumber + 1);
    eraselect::setText(facts.get(), "countText", std::to_string(factsHeld), OWNER);
    eraselect::setText(facts.get(), "totalText", std::to_string(challenges.size()), OWNER);

    const auto& achievements = _achievements;
    achievements->setX(ACHIEVEMENTS_X);
    achievements->setY(COUNTS_Y);
    achievements->setAlpha(1);
    eraselect::setText(achievements.get(), "countText", std::to_string(goalsHeld), OWNER);
    eraselect::setText(achievements.get(), "totalText", std::to_string(goalsTotal), OWNER);

    // Coming back from the grid, its pictures and listeners are released here; setMode has already
    // emptied the content container.
    disposeStars();

    auto movie = _movieLine->view;
    auto tap = _tapLine->view;
    _buttons = std::make_shared<platform::Sprite>();
    movie->setX(movie->width());
    movie->setY(0);
    tap->setX(movie->width() + BUTTONS_GAP);
    tap->setY(0);
    _buttons->addChild(movie);
    _buttons->addChild(tap);
    // The pair is centred on x 0 by its joint width, cut to a whole number: a width of 301 gives x
    // -150. Both buttons must be in the group before the width is read.
    _buttons->setX(-std::trunc(_buttons->width() / 2));
    _buttons->setY(BUTTONS_Y);

    // A fresh list drops tweens left from an interrupted entrance, which would otherwise go on
    // moving the counts.
    _tweenListDetails = TweenList();
    if (animate) {
        // The second tween argument is the change and not the end value: from 170 by 50 - 170 =
        // -120 the count lands on 50. The fuse delays the start, so the goals count follows the
        // facts count by 5 frames.
        const auto rise = [](int fuse) {
            return BasicTween(COUNTS_RISE_FROM_Y, COUNTS_Y - COUNTS_RISE_FROM_Y, RISE_FRAMES,
                              framework::Back::easeOut, fuse);
        };
        const auto fade = [](int fuse) {
            return BasicTween(0, 1, FADE_FRAMES, framework::Quint::easeOut, fuse);
        };
        _tweenListDetails.addTween(Tweenable(rise(0), facts, Tweenable::Y));
        _tweenListDetails.addTween(Tweenable(fade(0), facts, Tweenable::ALPHA));
        _tweenListDetails.addTween(Tweenable(rise(ACHIEVEMENTS_DELAY), achievements, Tweenable::Y));
        _tweenListDetails.addTween(Tweenable(fade(ACHIEVEMENTS_DELAY), achievements, Tweenable::ALPHA));
        _tapLine->gotoAndStop(1);
        _tapLine->play();
        _movieLine->gotoAndStop(1);
        _movieLine->play();
        // The first step is taken now, because the counts were placed at their resting position
        // above and would show there until the next tick.
        _tweenListDetails.render();
    } else {
        _tapLine->gotoAndStop(_tapLine->totalFrames());
        _movieLine->gotoAndStop(_movieLine->totalFrames());
    }

    _content->addChild(_buttons);
    _content->addChild(facts);
    _content->addChild(achievements);
    _content->addChild(year);
    // The container itself ignores the mouse while its children, such as the introduction button,
    // still receive it.
    _content->setMouseEnabled(false);
    _content->setMouseChildren(true);
    // The event is stored and not sent, so listeners never run in the middle of a build. A second
    // build before the next tick replaces it, and only the latest mode is reported.
    _modeChangeEvent.emplace(EraSelectEvent::MODE_CHANGE,
                             Value::object({{"mode", DETAILS}, {"animate", animate}}));
}

void EraSelectPanel::setChallenges() {
    const auto& challenges = _eraData.challengeIDs();
    const int count = int(challenges.size());
    // Four challenges make two rows of two, five make rows of three and two, and six make two rows
    // of three, since 6 is no longer below the limit.
    const int columns = (count % 2 == 0 && count < EVEN_COLUMN_LIMIT) ? EVEN_COLUMNS : COLUMNS;
    const double scale = App::settings().scale;

    disposeStars();
    _tweenListChallenges = TweenList();
    std::vector<std::shared_ptr<platform::Sprite>> rows;
    for (int i = 0; i < count; ++i) {
        const std::string& id = challenges[std::size_t(i)];
        if (std::size_t(i) >= _challengePanels.size() || !_challengePanels[std::size_t(i)]) {
            platform::Log::write(std::string("[") + OWNER + "] no thumbnail clip for " + id);
            continue;
        }
        auto& thumb = *_challengePanels[std::size_t(i)];
        eraselect::showLabel(*clipOrStandIn(&thumb, "thumbs", OWNER), id, OWNER);
        auto badge = clipOrStandIn(&thumb, "infoBadge", OWNER);
        eraselect::showLabel(*badge, _eraID, OWNER);

        // Another panel's row may still stand in the shared clip; it is replaced.
        const std::string rowName = STAR_ROW_PREFIX + std::to_string(i);
        while (auto old = thumb.getChildByName(rowName))
            thumb.removeChild(old.get());
        auto starRow = std::make_shared<platform::Sprite>();
        starRow->setName(rowName);
        const auto& goals = goalsOf(id);
        int held = 0;
        // Stars show how many goals are held and not which ones. If only the second of three goals
        // is held, the first star is full and the other two are empty.
        for (const auto& goal : goals)
            if (holdsGoal(goal))
                ++held;
        _stars.clear();
        for (int s = 0; s < int(goals.size()); ++s) {
            auto star = (s < held ? _starFull : _starEmpty)->clone();
            star->setX(STAR_SPACING * s);
            star->setY(0);
            starRow->addChild(star);
            _stars.push_back(star);
        }
        // The row is centred on x 95 whatever its number of stars; a row 90 wide starts at 95 - 45
        // = 50.
        starRow->setX(STARS_CENTRE_X - std::trunc(starRow->width() / 2));
        starRow->setY(STARS_Y);
        thumb.addChild(starRow);
        _starsHolders.push_back(starRow);

        const bool fact = holdsFact(id);
        auto collected = clipOrStandIn(badge.get(), "collected", OWNER);
        eraselect::showLabel(*collected, _eraID, OWNER);
        collected->setVisible(fact);
        // Mastery needs the fact and every goal. A challenge without goals counts as mastered by
        // its fact alone, because 0 held equals 0 goals.
        clipOrStandIn(&thumb, "mastered", OWNER)->setVisible(fact && held == int(goals.size()));

        if (i % columns == 0)
            rows.push_back(std::make_shared<platform::Sprite>());
        // The column offset goes on the clip before the picture is made, since neither the picture
        // nor its holder is given an x later.
        thumb.setX(CELL * (i % columns));
        thumb.setY(0);

        // The picture fixes the clip as it is now staged. Labels, stars and badges must all be set
        // before this line, and another panel can restage the shared clip afterwards without
        // changing this grid.
        auto picture =
            std::make_shared<framework::BitmapShape>(&thumb, std::nullopt, scale, scale, 0, true, "high");
        picture->setCacheAsBitmap(true);
        _thumbPanels.push_back(picture);
        auto holder = std::make_shared<platform::Sprite>();
        // The name carries the challenge ID to onSelectChallenge, which has no other way to tell
        // the thumbnails apart.
        holder->setName(id);
        holder->addChild(picture);
        holder->addEventListener(platform::MouseEvent::MOUSE_UP, this, &EraSelectPanel::onSelectChallenge);
        _thumbHolders.push_back(holder);
        rows.back()->addChild(holder);

        // In welcome mode the thumbnails stand in place from the start. Otherwise each one starts
        // 3 frames after the one before, so index 4 waits 12 frames, then rises from 120 to 0
        // while it fades in.
        if (!_welcomeMode) {
            _tweenListChallenges.addTween(
                Tweenable(BasicTween(THUMB_RISE_FROM_Y, -THUMB_RISE_FROM_Y, RISE_FRAMES,
                                     framework::Back::easeOut, THUMB_STAGGER * i),
                          picture, Tweenable::Y));
            _tweenListChallenges.addTween(
                Tweenable(BasicTween(0, 1, FADE_FRAMES, framework::Quint::easeOut, THUMB_STAGGER * i),
                          picture, Tweenable::ALPHA));
        }
    }
    if (!_welcomeMode)
        _tweenListChallenges.render();

    // Rows are centred one by one, so a shorter last row sits in the middle. Row 0 is at y -10 and
    // row 1 at 190.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        rows[r]->setX(-std::trunc(rows[r]->width() / 2));
        rows[r]->setY(CELL * double(r) + ROW_Y);
        _content->addChild(rows[r]);
    }
    _content->setMouseEnabled(true);
    _content->setMouseChildren(true);
    _lockedView->setVisible(false);
    if (!_welcomeMode)
        _closeLine->play();
    _tapLine->gotoAndStop(1);
    _closeButton->setEnabled(true);
    _modeChangeEvent.emplace(EraSelectEvent::MODE_CHANGE,
                             Value::object({{"mode", CHALLENGE}, {"animate", true}}));
}

// This takes the place of setDetails for the final era. It queues no mode change and sends its own
// event at once. In welcome mode the content stays empty.
void EraSelectPanel::setFinalScreen() {
    if (_welcomeMode)
        return;
    if (!_finalScreen) {
        platform::Log::write(std::string("[") + OWNER + "] missing 'finalScreen'");
        return;
    }
    if (_confetti && _confetti->parent())
        _confetti->parent()->removeChild(_confetti.get());
    _confetti = clipOrStandIn(_finalScreen.get(), "confetti", OWNER);
    _confettiLine = std::make_unique<framework::Timeline>(_confetti);
    _confettiLine->addEventListener(Event::COMPLETE, this, &EraSelectPanel::onConfettiComplete);
    _confetti->setX(_content->x());
    _confetti->setY(_content->y() - CONFETTI_RISE);
    _finalScreenLine = std::make_unique<framework::Timeline>(_finalScreen);
    _finalScreen->setX(0);
    _finalScreen->setY(FINAL_SCREEN_Y);
    _content->addChild(_finalScreen);
    const int contentIndex = _view->getChildIndex(_content.get());
    // The confetti goes directly above the content, so with the content at index 3 it lands at 4
    // and later children still cover it.
    _view->addChildAt(_confetti, std::size_t(std::max(contentIndex, 0) + 1));

    clipOrStandIn(_finalScreen.get(), "inner", OWNER)->play();
    _finalScreenLine->play();
    _confettiLine->play();
    dispatchEvent(EraSelectEvent(EraSelectEvent::F4A_FESTIVITIES));
}

void EraSelectPanel::onConfettiComplete(Event&) {
    // The clip may have been taken out already, so it is removed only while the view is still its
    // parent.
    if (_confetti && _confetti->parent() == _view.get())
        _view->removeChild(_confetti.get());
}

void EraSelectPanel::disposeStars() {
    // The star rows were added to the shared thumbnail clips, so they have to be detached from
    // there; emptying the content container does not reach them.
    for (const auto& row : _starsHolders)
        if (row->parent())
            row->parent()->removeChild(row.get());
    _starsHolders.clear();
    _stars.clear();
    for (const auto& picture : _thumbPanels)
        picture->dispose();
    _thumbPanels.clear();
    for (const auto& holder : _thumbHolders)
        holder->removeEventListenersOf(this);
    _thumbHolders.clear();
}

void EraSelectPanel::onSelectChallenge(platform::MouseEvent& event) {
    auto* holder = event.currentTargetAs<platform::DisplayObject>();
    if (!holder)
        return;
    // A release is only recorded here, because it may also end a drag. The record lasts until the
    // next real mode change, close or clearChallengeData.
    _challengeData = Value::object({{"challenge", holder->name()}, {"era", _eraID}});
}

void EraSelectPanel::onCloseChallenges(platform::MouseEvent&) {
    setMode(DETAILS, true, true);
}

void EraSelectPanel::onClickMovie(platform::MouseEvent&) {
    // The request closes the screen that owns this panel; stay alive until the handler returns.
    auto keep = sharedAs<EraSelectPanel>();
    if (auto sound = App::sfx().getSFX(SFX::BUTTON_SM))
        sound->play();
    App::state().callScreen(ScreenID::MAP, Value::object({{"era", _eraID}}));
}

void EraSelectPanel::depress() {
    // Replacing the tween restarts a bounce that is still running. The backdrop goes from 0.9 to
    // 1.0 of its size, and tick applies the scale.
    _panelSelectTween.emplace(BasicTween(BOUNCE_FROM, BOUNCE_BY, BOUNCE_FRAMES, framework::Back::easeOut));
}

void EraSelectPanel::setEnabled(bool value) {
    if (value) {
        if (_welcomeMode) {
            // tick counts this delay only while the panel is enabled, so leaving the page freezes
            // it, and enabling the panel again starts a new one.
            _charBomb = std::make_shared<TimeBomb>(WELCOME_CHARACTER_DELAY,
                                                   [this](const std::any&) { onCharBomb(); });
        } else {
            _charLine->gotoAndStop(1);
            _charLine->play();
            startBlinking(FIRST_BLINK_MS);
        }
    } else {
        _blinkTimer->stop();
    }
    _view->setMouseEnabled(value);
    _enabled = value;
}

void EraSelectPanel::onCharBomb() {
    _charLine->play();
    startBlinking(FIRST_BLINK_MS);
}

void EraSelectPanel::startBlinking(double delayMs) {
    // A one-shot timer that has fired must be reset before it can run again, so the reset comes
    // before the new delay and the start.
    _blinkTimer->reset();
    _blinkTimer->setDelay(delayMs);
    _blinkTimer->start();
}

double EraSelectPanel::blinkDelay() const {
    return _blinkTimer->delay();
}

bool EraSelectPanel::blinking() const {
    return _blinkTimer->running();
}

void EraSelectPanel::onBlinkTimer(Event&) {
    // Frames count from 1, so a value above 0 means the label exists. A character without it
    // simply plays on from its current frame.
    if (_charLine->getLabelFrameNumber("blink") > 0)
        _charLine->gotoAndStop("blink");
    _charLine->play();
    // About half of the blinks are followed by another after 500 ms, and the rest by a pause of 2
    // to 4 seconds.
    const bool quick = framework::Randomizer::getRandom(0, 1) < QUICK_BLINK_CHANCE;
    startBlinking(quick ? QUICK_BLINK_MS : framework::Randomizer::getRandom(BLINK_MIN_MS, BLINK_MAX_MS));
}

void EraSelectPanel::onLockBomb() {
    // The unlock record is cleared before the animation starts. Otherwise setMode would still see
    // a fresh unlock when the break ends and put the lock back instead of the grid.
    if (auto* user = App::user())
        user->resetEraUnlocks();
    _breaking = true;
    _lockLine->gotoAndStop(LOCK_BREAK_FRAME);
    _lockLine->play();
    // A listener may drop the last outside reference to this panel, so it is held until the
    // dispatch returns.
    auto keep = sharedAs<EraSelectPanel>();
    dispatchEvent(EraSelectEvent(EraSelectEvent::ERA_UNLOCK, Value::object({{"eraID", _eraID}})));
}

void EraSelectPanel::onLockLineComplete(Event&) {
    // The same timeline could report completion for other reasons; only a break begun by
    // onLockBomb may open the era.
    if (!_breaking || _disposed)
        return;
    _breaking = false;
    _lockedView->setVisible(true);
    // The grid may already be the stored mode, and setMode would then return early and leave the
    // broken lock on screen.
    _mode = "";
    if (_f4a)
        setFinalScreen();
    else
        setMode(CHALLENGE);
}

void EraSelectPanel::tick() {
    if (_disposed)
        return;
    auto keep = sharedAs<EraSelectPanel>();
    if (_panelSelectTween && !_panelSelectTween->complete()) {
        const double s = _panelSelectTween->nextFrame();
        if (auto backdrop = _view->getChildByName("panel")) {
            backdrop->setScaleX(s);
            backdrop->setScaleY(s);
        }
    }
    if (!_tweenListChallenges.complete())
        _tweenListChallenges.render();
    if (!_tweenListDetails.complete())
        _tweenListDetails.render();
    if (_mode == CHALLENGE)
        _closeButton->tick();
    if (_enabled) {
        // The local copy keeps the bomb alive while its own callback runs, even if that callback
        // leads to setMode replacing it or dispose releasing it.
        if (auto bomb = _lockBomb; bomb && bomb->active())
            bomb->tick();
        if (auto bomb = _charBomb; bomb && bomb->active())
            bomb->tick();
    }
    if (_modeChangeEvent) {
        // The event is moved out and the slot emptied before the dispatch. If a listener changes
        // the mode, the new event stays queued for the next tick and is not wiped.
        EraSelectEvent event = std::move(*_modeChangeEvent);
        _modeChangeEvent.reset();
        dispatchEvent(event);
    }
}

void EraSelectPanel::close() {
    // This is cleared here as well as in setMode, which returns early if the panel already shows
    // its details.
    _challengeData = Value();
    _blinkTimer->stop();
    setMode(DETAILS);
}

void EraSelectPanel::dispose() {
    if (_disposed)
        return;
    // The flag is set first, so that setMode, tick and the lock handler do nothing from here on.
    // The destructor calls dispose too, and a second call returns above.
    _disposed = true;
    _blinkTimer->stop();
    _blinkTimer->removeEventListenersOf(this);
    disposeStars();
    _starEmpty->dispose();
    _starFull->dispose();
    _content->removeChildren();
    _modeChangeEvent.reset();
    _lockBomb.reset();
    _charBomb.reset();
    _closeButton->dispose();
    _closeButton->removeEventListenersOf(this);
    // The clips are shared and can outlive the panel, so the handlers bound to it must come off
    // before it is gone.
    _movieLine->view->removeEventListenersOf(this);
    _lockLine->removeEventListenersOf(this);
    if (_confettiLine)
        _confettiLine->removeEventListenersOf(this);
}

} // namespace game
