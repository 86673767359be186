/*
 * Builds a side-scrolling landscape of six era pages and drives it from one number, _xPos, which
 * setXPos turns into layer positions and the page in view. Drags change _xPos tick by tick, while
 * snaps, flings, arrows and the welcome pan hand it to the tweener. _currPage is the page the
 * landscape is heading for and _page the one in view, so the two can differ during a slide. build
 * must run once, before the calls that move or show pages, and close ends the landscape for good.
 */
#include "game/screens/eraselect/EraSelectEnviro.h"

#include "framework/app/App.h"
#include "framework/app/AppSettings.h"
#include "framework/app/AppState.h"
#include "framework/display/BitmapShape.h"
#include "framework/display/TouchyButton.h"
#include "framework/media/BasicSound.h"
#include "framework/motion/easing/Back.h"
#include "framework/motion/easing/Expo.h"
#include "framework/motion/easing/Quint.h"
#include "framework/motion/easing/Sine.h"
#include "game/QuorvaleEvent.h"
#include "game/audio/SFX.h"
#include "game/audio/SoundFX.h"
#include "game/screens/ScreenID.h"
#include "game/screens/era/EraData.h"
#include "game/screens/era/EraID.h"
#include "game/screens/era/Eras.h"
#include "game/screens/eraselect/EraSelectArt.h"
#include "game/screens/eraselect/EraSelectEvent.h"
#include "game/screens/eraselect/EraSelectPanel.h"
#include "game/user/User.h"
#include "platform/core/Log.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"

#include <algorithm>
#include <cmath>

namespace game {

using eraselect::clipOrStandIn;
using framework::App;
using platform::Event;
using platform::Log;
using platform::MovieClip;
using platform::Value;

namespace {
constexpr const char* OWNER = "EraSelectEnviro";
constexpr const char* XPOS = "xPos";
} // namespace

EraSelectEnviro::EraSelectEnviro() = default;

// Panels are shared and can outlive the landscape, so their listeners pointing at it are removed
// here as well.
EraSelectEnviro::~EraSelectEnviro() {
    close();
    for (const auto& panel : _panels)
        panel->removeEventListenersOf(this);
}

// Entries of soundFX may stay empty: a null sound is skipped, so callers need no check.
void EraSelectEnviro::play(const std::shared_ptr<framework::BasicSound>& sound) {
    if (sound)
        sound->play();
}

// Off the stage the last known pointer is returned, so dragStep sees no movement rather than a
// jump.
double EraSelectEnviro::stagePointerX() const {
    auto* s = stage();
    return s ? s->mouseX() : _mouse;
}

void EraSelectEnviro::build(const std::shared_ptr<MovieClip>& libIn,
                            const std::shared_ptr<MovieClip>& charsIn) {
    auto lib = libIn ? libIn : std::make_shared<MovieClip>();
    auto chars = charsIn ? charsIn : std::make_shared<MovieClip>();
    const auto& settings = App::settings();
    const auto& dims = settings.screenDimensions;
    _width = dims ? dims->width : framework::AppSettings::MAX_WIDTH;
    const double height = dims ? dims->height : framework::AppSettings::MAX_HEIGHT;
    const double horizon = std::trunc(height - HORIZON);
    _slow = settings.slowDevice;

    auto mountains = clipOrStandIn(lib.get(), "mountains", OWNER);
    mountains->setY(horizon);
    auto clouds = std::make_shared<platform::Sprite>();
    clouds->addChild(clipOrStandIn(lib.get(), "clouds0", OWNER));
    clouds->addChild(clipOrStandIn(lib.get(), "clouds1", OWNER));
    auto midground = clipOrStandIn(lib.get(), "midground", OWNER);
    midground->setY(horizon);
    _content = std::make_shared<platform::Sprite>();
    auto foreground = clipOrStandIn(lib.get(), "fg", OWNER);
    foreground->setY(height);
    // Presses on the foreground go to what lies behind it.
    foreground->setMouseEnabled(false);
    foreground->setMouseChildren(false);
    // The last flag tells whether the layer still moves on slow devices. At xPos -608 the
    // midground stands at -608 × 0.65 + 100 = -295.2 and the foreground at -608 × 1.5 + 700 =
    // -212.
    _layers = {
        {MOUNTAINS_SPEED, 0, mountains, nullptr, false},
        {CLOUDS_SPEED, 0, clouds, nullptr, false},
        {MIDGROUND_SPEED, MIDGROUND_OFFSET, midground, nullptr, true},
        {1, 0, _content, nullptr, true},
        {FOREGROUND_SPEED, FOREGROUND_OFFSET, foreground, nullptr, true},
    };
    auto sky = clipOrStandIn(lib.get(), "sky", OWNER);
    sky->setWidth(_width);
    sky->setY(horizon);
    auto ground = clipOrStandIn(lib.get(), "ground", OWNER);
    ground->setY(horizon);

    auto click = App::sfx().getSFX(SFX::BUTTON_SM);
    _leftArrow = std::make_shared<framework::TouchyButton>(clipOrStandIn(lib.get(), "arrowL", OWNER), click);
    _leftArrow->view->setScaleX(-1);
    _leftArrow->view->setX(ARROW_MARGIN);
    _rightArrow = std::make_shared<framework::TouchyButton>(clipOrStandIn(lib.get(), "arrowR", OWNER), click);
    _rightArrow->view->setX(_width - ARROW_MARGIN);
    _leftArrow->addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &EraSelectEnviro::onArrowClick);
    _rightArrow->addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &EraSelectEnviro::onArrowClick);

    // Pieces are drawn in the order they are added, so the sky comes first, and the arrows follow
    // after either branch to stay on top.
    if (!_slow) {
        for (const auto& piece : std::vector<std::shared_ptr<platform::DisplayObject>>{
                 sky, clouds, mountains, ground, midground, _content, foreground})
            addChild(piece);
    } else {
        // Slow devices draw the far scenery once, as it stands, and leave the foreground out.
        auto far = std::make_shared<platform::Sprite>();
        far->addChild(sky);
        far->addChild(clouds);
        far->addChild(mountains);
        const double scale = settings.scale;
        _flatBG = std::make_shared<framework::BitmapShape>(
            far.get(), platform::Rectangle{0, 0, _width, height}, scale, scale, 0, true, "high");
        for (const auto& piece :
             std::vector<std::shared_ptr<platform::DisplayObject>>{_flatBG, ground, midground, _content})
            addChild(piece);
    }
    addChild(_rightArrow->view);
    addChild(_leftArrow->view);

    _scale = settings.scale;
    // At scale 0.5 these become 5 pixels and 0 frames, so in onMouseUp only the distance then
    // decides what is a tap.
    _dragStart = int(std::trunc(DRAG_START * _scale));
    _dragDelay = int(std::trunc(DRAG_DELAY * _scale));

    std::vector<std::shared_ptr<MovieClip>> thumbnails;
    if (auto holder = std::dynamic_pointer_cast<MovieClip>(lib->getChildByName("challenges")))
        for (const auto& child : holder->children())
            if (auto clip = std::dynamic_pointer_cast<MovieClip>(child))
                thumbnails.push_back(clip);
    if (thumbnails.size() < MIN_THUMBNAILS)
        Log::write(std::string("[") + OWNER + "] the thumbnail clips are " +
                   std::to_string(thumbnails.size()) + ", fewer than " + std::to_string(MIN_THUMBNAILS));
    auto challengesUI = clipOrStandIn(lib.get(), "challengesUI", OWNER);

    const int half = int(std::trunc(_width / 2));
    for (std::size_t i = 0; i < PAGE_POSITIONS.size(); ++i) {
        const int p = PAGE_POSITIONS[i];
        // At width 1136, page 0 gets left -310, right 1176 and centre 608, while page 1 begins at
        // 826. Neighbours overlap, and setXPos takes the first match.
        _pages.push_back({p - PAGE_LEFT_REACH, p + 2 * half, p + half});
        // Each id in ERA_IDS must have a record in Eras, because the panel takes a reference to
        // it. The index ties position, id and panel art together, so both arrays must keep the
        // same order.
        EraData* era = Eras::getEraByID(ERA_IDS[i]);
        const bool last = std::string(ERA_IDS[i]) == EraID::FREE_FOR_ALL;
        auto panel = std::make_shared<EraSelectPanel>(
            int(i), clipOrStandIn(lib.get(), "panel" + std::to_string(i), OWNER), thumbnails, challengesUI,
            *era, clipOrStandIn(chars.get(), ERA_IDS[i], OWNER),
            last ? clipOrStandIn(lib.get(), "finalScreen", OWNER) : nullptr, welcomeMode);
        panel->view()->setY(horizon);
        // At rest _content stands at -(p + width / 2), so this x centres the panel: 1176 - 608 =
        // 568 for page 0 at width 1136.
        panel->view()->setX(p + 2 * half);
        _content->addChild(panel->view());
        panel->addEventListener(EraSelectEvent::MODE_CHANGE, this, &EraSelectEnviro::onModeChange);
        panel->addEventListener(EraSelectEvent::ERA_UNLOCK, this, &EraSelectEnviro::onEraUnlock);
        if (last)
            panel->addEventListener(EraSelectEvent::F4A_FESTIVITIES, this,
                                    &EraSelectEnviro::onBeginFinalEraFestivities);
        _panels.push_back(panel);
        // At rest the foreground's movement cancels the page's own share, so with an even width
        // each mark lands 700 - 130 = 570 from the left edge.
        if (auto mark = foreground->getChildByName("page" + std::to_string(i)))
            mark->setX((p + half) * FOREGROUND_SPEED - FOREGROUND_PAGE_SHIFT);
    }

    setCurrPage(0);
    // No page has index -1, so setXPos below gets past setPage's first test and makes panel 0
    // active.
    _page = -1;
    setXPos(PAGE_POSITIONS[0]);
    onSelectEra();
    _panelsInit = true;
}

// Later pages lie further right, so their rest positions are more negative: at width 1136 page 0
// rests at -(40 + 568) = -608 and page 5 at -6288. Pages outside 0 to 5 are clamped.
double EraSelectEnviro::restPosition(int page) const {
    return -(PAGE_POSITIONS[std::size_t(std::clamp(page, 0, TOTAL_PAGES))] + _width / 2);
}

// Drags and tweens both move the landscape through here, which keeps the layers and the page in
// view in step with _xPos.
void EraSelectEnviro::setXPos(double value) {
    _xPos = value;
    for (const auto& layer : _layers) {
        // The flat background already holds the mountains and clouds, so on slow devices they stay
        // put.
        if (_slow && !layer.paralax)
            continue;
        layer.mc->setX(_xPos * layer.speed + layer.xOffset);
        if (layer.onUpdate)
            layer.onUpdate();
    }
    // Overlaps go to the lower page: at width 1136 a reach of 1000 fits pages 0 and 1 and yields
    // 0, and page 1 takes over at 1176. A reach outside the ranges leaves the page as it was.
    const double reach = std::abs(_xPos);
    for (std::size_t i = 0; i < _pages.size(); ++i)
        if (_pages[i].leftX < reach && reach < _pages[i].rightX) {
            setPage(int(i));
            break;
        }
}

// The page already in view is ignored, so a tween can come here on every step and CHANGE is sent
// only for a real change. _page is updated before listeners hear of it.
void EraSelectEnviro::setPage(int value) {
    if (value == _page || value < 0 || std::size_t(value) >= _panels.size())
        return;
    if (activePanel)
        activePanel->close();
    activePanel = _panels[std::size_t(value)];
    activePanel->setEnabled(true);
    _page = value;
    dispatchEvent(Event::CHANGE);
}

// Only records the target and settles the arrows. Callers start the move themselves and keep the
// value within 0 to 5, as it is not clamped here.
void EraSelectEnviro::setCurrPage(int value) {
    _currPage = value;
    Log::write("NEW PAGE : " + std::to_string(value));
    updateArrows();
}

// An arrow already enabled is left alone, so a fade that tick is applying is not overwritten with
// full alpha.
void EraSelectEnviro::updateArrows() {
    const auto settle = [](framework::TouchyButton* arrow, bool atEnd) {
        if (!arrow)
            return;
        if (atEnd) {
            arrow->setEnabled(false);
            arrow->view->setAlpha(DISABLED_ARROW_ALPHA);
        } else if (!arrow->enabled()) {
            arrow->setEnabled(true);
            arrow->view->setAlpha(1);
        }
    };
    settle(_leftArrow.get(), _currPage == 0);
    settle(_rightArrow.get(), _currPage == TOTAL_PAGES);
}

void EraSelectEnviro::snapToCurrentPage() {
    _tweener.to(
        this, XPOS, [this] { return _xPos; }, [this](double v) { setXPos(v); }, restPosition(_currPage),
        SNAP_SECONDS, framework::Back::easeOut, [this] { onSnapComplete(); });
}

void EraSelectEnviro::moveToCurrentPage(double seconds, framework::EaseFunction ease) {
    _tweener.to(
        this, XPOS, [this] { return _xPos; }, [this](double v) { setXPos(v); }, restPosition(_currPage),
        seconds, ease, [this] { onMoveComplete(); });
}

void EraSelectEnviro::onSnapComplete() {
    if (activePanel && !activePanel->enabled())
        activePanel->setEnabled(true);
}

void EraSelectEnviro::onMoveComplete() {
    // A move that ends on the page it started from has no snap to bring the panel back.
    if (activePanel && !activePanel->enabled())
        activePanel->setEnabled(true);
    // _defaultMode serves one arrival: if setDefaultEra asked for the challenge grid, the panel
    // gets it here and the next move ends in details. A panel already in the mode leaves
    // _defaultMode unchanged.
    if (activePanel && activePanel->mode() != _defaultMode) {
        activePanel->setMode(_defaultMode);
        _defaultMode = EraSelectPanel::DETAILS;
    }
}

// An unknown id falls back to page 0. The mode is only stored here; onMoveComplete applies it when
// the zero-second move ends.
void EraSelectEnviro::setDefaultEra(const std::string& value, const std::string& defaultMode) {
    Log::write("********** DEFAULT: " + defaultMode);
    int index = 0;
    for (std::size_t i = 0; i < ERA_IDS.size(); ++i)
        if (value == ERA_IDS[i])
            index = int(i);
    _defaultMode = defaultMode;
    setCurrPage(index);
    moveToCurrentPage(0, framework::Back::easeOut);
    // Removing first avoids a second registration on repeated calls. In welcome mode presses stay
    // off, since a press would stop the pan.
    takePresses(false);
    if (!welcomeMode)
        takePresses(true);
}

bool EraSelectEnviro::takingPresses() const {
    return hasListener(platform::MouseEvent::MOUSE_DOWN, const_cast<EraSelectEnviro*>(this),
                       &EraSelectEnviro::onMouseDown);
}

void EraSelectEnviro::takePresses(bool on) {
    if (on)
        addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &EraSelectEnviro::onMouseDown);
    else
        removeEventListener(platform::MouseEvent::MOUSE_DOWN, this, &EraSelectEnviro::onMouseDown);
}

void EraSelectEnviro::onMouseDown(platform::MouseEvent&) {
    // onArrowClick sets this flag to use up one press, which would otherwise stop the arrow's
    // slide and begin a drag.
    if (_arrowClick) {
        _arrowClick = false;
        return;
    }
    // A press takes over even in mid-slide, so _xPos may stay away from a rest position until the
    // release.
    _tweener.stopAll();
    if (auto* s = stage()) {
        // The release is heard on the stage, so letting go outside the landscape still ends the
        // drag. The old hook is removed first, leaving one at most.
        auto shared = s->sharedAs<platform::Stage>();
        if (auto old = _releaseSource.lock())
            old->removeEventListener(platform::MouseEvent::MOUSE_UP, this, &EraSelectEnviro::onMouseUp);
        _releaseSource = shared;
        if (shared)
            shared->addEventListener(platform::MouseEvent::MOUSE_UP, this, &EraSelectEnviro::onMouseUp);
    }
    killMouseData();
    _dragging = true;
}

// Measuring starts from the pointer's present place, so the first dragStep counts only movement
// since the press.
void EraSelectEnviro::killMouseData() {
    _dragTime = 0;
    _dragDist = 0;
    _mouse = stagePointerX();
    _mouseVel = 0;
    _clicked = false;
}

void EraSelectEnviro::dragStep() {
    const double pointer = stagePointerX();
    const double dx = pointer - _mouse;
    // Velocity closes half the gap to the latest movement: steady steps of 16 give 8, 12, 14.
    // onMouseUp judges a fling by this smoothed value.
    _mouseVel += (dx - _mouseVel) / 2;
    _mouse = pointer;
    // Dividing by the scale turns stage pixels into design pixels: a velocity of 8 at scale 0.5
    // moves the landscape by 16.
    setXPos(_xPos + std::round(_mouseVel * 10) / 10 / _scale);
    ++_dragTime;
    // Movement in either direction adds up, and counting stops once the limit is met. Truncation
    // drops fractions, so steps of 0.4 leave the sum unchanged.
    if (_dragDist < _dragStart)
        _dragDist = int(std::trunc(_dragDist + std::abs(dx)));
    // The panel is enabled again by setPage, onSnapComplete or onMoveComplete.
    if (_dragDist > DISABLE_DISTANCE && activePanel)
        activePanel->setEnabled(false);
}

void EraSelectEnviro::onMouseUp(platform::MouseEvent&) {
    // A tap may start a challenge, which closes the screen that owns this landscape.
    auto keep = sharedAs<EraSelectEnviro>();
    if (auto source = _releaseSource.lock())
        source->removeEventListener(platform::MouseEvent::MOUSE_UP, this, &EraSelectEnviro::onMouseUp);
    _releaseSource.reset();
    _dragging = false;
    if (_closed)
        return;

    // Either test makes a tap: at scale 1, a release before the first tick or travel under 10
    // pixels. A long press without movement is therefore a tap too.
    if (_dragTime < _dragDelay || _dragDist < _dragStart) {
        _clicked = true;
        // True means a challenge was called, which may have closed this landscape, so nothing more
        // is touched.
        if (onSelectEra())
            return;
        // The press may have stopped a slide, so even a motionless tap can need to bring the page
        // to rest.
        if (_xPos != restPosition(_currPage))
            snapToCurrentPage();
    } else {
        // Leftward velocity is negative and leads to the next page. At scale 0.5 the limit is 10
        // stage pixels per frame. On the last page the target stays 5 and the landscape glides
        // back.
        if (_mouseVel < -FLING_SPEED * _scale) {
            setCurrPage(std::min(_currPage + 1, TOTAL_PAGES));
            moveToCurrentPage(FLING_SECONDS, framework::Expo::easeOut);
            killMouseData();
            play(soundFX.transition);
        } else if (_mouseVel > FLING_SPEED * _scale) {
            setCurrPage(std::max(_currPage - 1, 0));
            moveToCurrentPage(FLING_SECONDS, framework::Expo::easeOut);
            killMouseData();
            play(soundFX.transition);
        } else {
            // A slow release returns to _currPage however far the drag went, even with another
            // page in view.
            snapToCurrentPage();
        }
        if (activePanel)
            activePanel->clearChallengeData();
    }

    // Only a tap leaves _clicked set. While the locked sound is playing, further taps neither
    // restart it nor depress the panel.
    if (_clicked && activePanel && activePanel->isLocked() && soundFX.locked &&
        !soundFX.locked->isPlaying()) {
        play(soundFX.locked);
        activePanel->depress();
    }
    // The fade starts from the right arrow's alpha, so 0.25 leaves 0.75 to go. tick gives the
    // value to whichever arrows are enabled.
    if (_rightArrow) {
        const double from = _rightArrow->view->alpha();
        _arrowTween.emplace(from, 1 - from, ARROW_FADE_FRAMES, framework::Quint::easeOut);
    }
}

// Returns true only when it has called a screen; onMouseUp relies on this to stop at once.
bool EraSelectEnviro::onSelectEra() {
    if (!_panelsInit || !activePanel)
        return false;
    const Value& data = activePanel->challengeData();
    const bool finalEra = activePanel->eraID() == EraID::FREE_FOR_ALL;
    // The final era's page changes no mode on a tap; its grid, when shown, can still start its game.
    if (finalEra && data.isNullish())
        return false;
    Log::write("***PANEL DTATA: " + data.toString());
    if (data.isObject()) {
        play(App::sfx().getSFX(SFX::BUTTON_LG_PRESS));
        const std::string challenge = data.get("challenge").toString();
        App::state().callScreen(ScreenID::ERA_CHALLENGE,
                                Value::object({{"challenge", challenge}, {"era", activePanel->eraID()}}));
        return true;
    }
    activePanel->setMode(EraSelectPanel::CHALLENGE, true);
    return false;
}

void EraSelectEnviro::onArrowClick(platform::MouseEvent& event) {
    _arrowClick = true;
    _defaultMode = EraSelectPanel::DETAILS;
    if (event.target() == _leftArrow.get())
        prevPage();
    else
        nextPage();
    // A new bomb replaces one still pending, so quick clicks end in a single delayed sound.
    _slideSoundBomb =
        std::make_shared<TimeBomb>(SLIDE_SOUND_DELAY, [this](const std::any&) { onPlaySlide(); });
}

void EraSelectEnviro::prevPage() {
    if (_currPage > 0) {
        setCurrPage(_currPage - 1);
        moveToCurrentPage(ARROW_SECONDS, framework::Quint::easeInOut);
    }
}

void EraSelectEnviro::nextPage() {
    if (_currPage < TOTAL_PAGES) {
        setCurrPage(_currPage + 1);
        moveToCurrentPage(ARROW_SECONDS, framework::Quint::easeInOut);
    }
}

void EraSelectEnviro::onPlaySlide() {
    play(soundFX.transition);
}

void EraSelectEnviro::tick() {
    if (_closed)
        return;
    auto keep = sharedAs<EraSelectEnviro>();
    if (_dragging)
        dragStep();
    // dragStep may switch activePanel, so the panel is picked up after it. The copy keeps the
    // panel alive if its own tick closes the landscape, which is why _closed is tested again.
    if (auto panel = activePanel)
        panel->tick();
    if (_closed)
        return;
    if (auto bomb = _slideSoundBomb; bomb && bomb->active())
        bomb->tick();
    if (_arrowTween && !_arrowTween->complete()) {
        const double v = _arrowTween->nextFrame();
        for (const auto& arrow : {_leftArrow, _rightArrow})
            if (arrow && arrow->enabled())
                arrow->view->setAlpha(v);
    }
    if (_leftArrow)
        _leftArrow->tick();
    if (_rightArrow)
        _rightArrow->tick();
}

void EraSelectEnviro::onModeChange(EraSelectEvent& event) {
    if (!event.data.get("animate").asBool())
        return;
    play(event.data.get("mode").toString() == EraSelectPanel::CHALLENGE ? soundFX.challenges
                                                                        : soundFX.details);
}

void EraSelectEnviro::onEraUnlock(EraSelectEvent& event) {
    // FINAL_ERA_UNLOCKED goes out when this sound ends, not when the era unlocks. The ordinary
    // unlock sound plays for the final era too.
    if (event.data.get("eraID").toString() == EraID::FREE_FOR_ALL && soundFX.unlockfinal) {
        soundFX.unlockfinal->addEventListener(Event::SOUND_COMPLETE, this,
                                              &EraSelectEnviro::onFinalUnlockComplete);
        soundFX.unlockfinal->play();
    }
    play(soundFX.unlock);
}

// Unhooks itself first, so a later play of the same sound does not announce the unlock again.
void EraSelectEnviro::onFinalUnlockComplete(Event&) {
    if (soundFX.unlockfinal)
        soundFX.unlockfinal->removeEventListener(Event::SOUND_COMPLETE, this,
                                                 &EraSelectEnviro::onFinalUnlockComplete);
    dispatchEvent(EraSelectEvent(EraSelectEvent::FINAL_ERA_UNLOCKED));
}

void EraSelectEnviro::onBeginFinalEraFestivities(EraSelectEvent&) {
    play(soundFX.unlockconfetti);
}

// Starts on the final era and pans back to page 0. welcomeMode must already be set, or
// setDefaultEra turns presses back on during the pan.
void EraSelectEnviro::playIntro() {
    takePresses(false);
    setDefaultEra(EraID::FREE_FOR_ALL, EraSelectPanel::LOCKED);
    _introNarration = App::sfx().narration();
    double seconds = INTRO_TAIL_SECONDS;
    if (_introNarration && _introNarration->isPlaying()) {
        _introNarration->addEventListener(Event::SOUND_COMPLETE, this, &EraSelectEnviro::onNarrationComplete);
        // Milliseconds become seconds: a narration of 12000 at position 2000 gives 2 + 10 = 12.
        seconds += (_introNarration->length() - _introNarration->position()) / 1000;
    } else {
        // The narration has already ended: the pan is short and the picture fades out at once.
        _introNarration.reset();
        Event ended(Event::SOUND_COMPLETE);
        onNarrationComplete(ended);
    }
    _tweener.to(
        this, XPOS, [this] { return _xPos; }, [this](double v) { setXPos(v); }, restPosition(0), seconds,
        framework::Sine::easeInOut, [this] { onIntroComplete(); });
    auto* user = App::user();
    if (user && user->currentEraID() == std::optional<std::string>(EraID::EARLY_AMERICA))
        _panels.front()->setMode(EraSelectPanel::LOCKED);
    _leftArrow->view->setVisible(false);
    _rightArrow->view->setVisible(false);
}

void EraSelectEnviro::onNarrationComplete(Event&) {
    if (_introNarration)
        _introNarration->removeEventListener(Event::SOUND_COMPLETE, this,
                                             &EraSelectEnviro::onNarrationComplete);
    App::dispatch().dispatchEvent(QuorvaleEvent(
        QuorvaleEvent::FADE_TO_BLACK, Value::object({{QuorvaleEvent::DURRATION, FADE_OUT_FRAMES}})));
}

void EraSelectEnviro::onIntroComplete() {
    // callScreen may close the screen that owns this landscape while this callback is still
    // running, so it holds itself until the end.
    auto keep = sharedAs<EraSelectEnviro>();
    welcomeMode = false;
    auto* user = App::user();
    const std::string current = user ? user->currentEraID().value_or("") : "";
    Log::write("CURRENT ERA: " + current);
    Log::write("ERA COUNT: " + std::to_string(user ? user->unlockedEraCount() : 0));
    if (current == EraID::EARLY_AMERICA) {
        user->newEraUnlocks.push_back(EraID::EARLY_AMERICA);
        App::state().callScreen(ScreenID::MAP, Value::object({{"era", EraID::EARLY_AMERICA}}));
    } else {
        App::state().callScreen(ScreenID::START);
    }
}

void EraSelectEnviro::close() {
    if (_closed)
        return;
    // Set before the teardown, so a second close, such as the destructor's, does nothing, and
    // later ticks return at once.
    _closed = true;
    if (_flatBG)
        _flatBG->dispose();
    if (activePanel) {
        activePanel->dispose();
        activePanel.reset();
    }
    takePresses(false);
    if (auto source = _releaseSource.lock())
        source->removeEventListener(platform::MouseEvent::MOUSE_UP, this, &EraSelectEnviro::onMouseUp);
    _releaseSource.reset();
    _dragging = false;
    // The tween callbacks capture this landscape, so they must not run on after it.
    _tweener.stopAll();
    // The sounds are shared and may play on, so no listener may be left pointing here.
    if (_introNarration)
        _introNarration->removeEventListener(Event::SOUND_COMPLETE, this,
                                             &EraSelectEnviro::onNarrationComplete);
    if (soundFX.unlockfinal)
        soundFX.unlockfinal->removeEventListener(Event::SOUND_COMPLETE, this,
                                                 &EraSelectEnviro::onFinalUnlockComplete);
    _slideSoundBomb.reset();
    for (const auto& arrow : {_leftArrow, _rightArrow})
        if (arrow)
            arrow->dispose();
}

} // namespace game
