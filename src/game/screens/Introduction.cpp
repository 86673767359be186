/*
 * Runs a slide show on a projector screen: a strip of slides moves sideways behind a mask, and the
 * current page number decides where it rests. init() builds the parts and open() starts a
 * countdown in ticks, at whose end switchOn() begins the fade that brings up the picture. tick()
 * drives the countdown, drop, fade, flicker and drag. Arrows and flings both change _currPage and
 * then call snapToCurrentPage(), which brings strip, dots and buttons in line with it. Once
 * close() has set _closed, ticks and clicks have no further effect on the slides.
 */
#include "game/screens/Introduction.h"

#include "framework/app/App.h"
#include "framework/app/AppSettings.h"
#include "framework/app/AppState.h"
#include "framework/display/TouchyButton.h"
#include "framework/media/AudioSWF.h"
#include "framework/media/BasicSound.h"
#include "framework/motion/easing/Back.h"
#include "framework/motion/easing/Expo.h"
#include "framework/motion/easing/Linear.h"
#include "framework/net/AssetPackageSync.h"
#include "game/animation/TimeBomb.h"
#include "game/audio/SFX.h"
#include "game/audio/SoundFX.h"
#include "game/screens/ScreenID.h"
#include "game/user/User.h"
#include "platform/core/Random.h"
#include "platform/core/Timer.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"

#include <cmath>

namespace game {

using framework::App;
using platform::MouseEvent;
using platform::MovieClip;
using platform::Value;

namespace {

// Back has a second, tunable ease-out; this is the standard one.
constexpr framework::EaseFunction BACK_OUT = &framework::Back::easeOut;

// The ids given here are the keys by which init() and playSound() fetch the assets later.
std::shared_ptr<framework::AssetPackage> slidesPackage() {
    auto package = std::make_shared<framework::AssetPackageSync>();
    const auto audio = framework::AppSettings::PATH_AUDIO;
    package->addSWF(Introduction::LIB, App::settings().assetPath, "screens/Introduction");
    package->addSWF(Introduction::SFX_LOOP, audio, "ui/Introduction_ProjectorLoop");
    package->addAudio(Introduction::SFX_PANEL, audio, "ui/Panel_OpenSmall.mp3");
    package->addAudio(Introduction::SFX_START, audio, "ui/Introduction_ProjectorStart.mp3");
    package->addAudio(Introduction::SFX_SLIDE, audio, "ui/Introduction_ProjectorSlide.mp3");
    return package;
}

// The strip moves left to show a later page, so its x is the negated position: page 1 rests at
// -1588. The index is unchecked and must lie between 0 and LAST_PAGE.
double restX(int page) {
    return -Introduction::PAGE_POSITIONS[static_cast<std::size_t>(page)];
}

} // namespace

Introduction::Introduction() : AbstractAppScreen(slidesPackage()) {}

// Repeats part of close(), so that an overlay destroyed without being closed leaves no release
// listener on the stage and no running timer.
Introduction::~Introduction() {
    stopDrag();
    if (_grainTimer)
        _grainTimer->stop();
}

void Introduction::init(const Value& params) {
    AbstractAppScreen::init(params);
    auto lib = std::dynamic_pointer_cast<MovieClip>(assets->getSWF(LIB));
    _screen = _art.clip(lib.get(), "screen");
    _slides = _art.clip(_screen.get(), "slides");
    auto mask = _art.clip(_screen.get(), "slideMask");
    _slides->setMask(mask);
    // In the Flash display model a mask's soft edges count only if both the mask and the masked
    // clip are cached as bitmaps.
    _slides->setCacheAsBitmap(true);
    mask->setCacheAsBitmap(true);
    _glow = _art.clip(_screen.get(), "glow");
    _glow->setVisible(false);
    _grain = _art.clip(_screen.get(), "grain");
    _grain->setMouseEnabled(false);
    _grain->setMouseChildren(false);
    _grain->setVisible(false);
    for (int i = 0; i < static_cast<int>(_dots.size()); ++i)
        _dots[static_cast<std::size_t>(i)] = _art.clip(_screen.get(), "dot" + std::to_string(i));

    auto& sfx = App::sfx();
    _closeButton = std::make_shared<framework::TouchyButton>(_art.clip(_screen.get(), "close"),
                                                             sfx.getSFX(SFX::BUTTON_LG_PRESS),
                                                             sfx.getSFX(SFX::BUTTON_LG_RELEASE));
    _closeButton->addEventListener(MouseEvent::CLICK, this, &Introduction::onClose);
    _nextButton = std::make_shared<framework::TouchyButton>(_art.clip(_screen.get(), "next"), nullptr,
                                                            sfx.getSFX(SFX::BUTTON_SM));
    _nextButton->addEventListener(MouseEvent::CLICK, this, &Introduction::onNext);
    _prevButton = std::make_shared<framework::TouchyButton>(_art.clip(_screen.get(), "prev"), nullptr,
                                                            sfx.getSFX(SFX::BUTTON_SM));
    _prevButton->addEventListener(MouseEvent::CLICK, this, &Introduction::onPrev);
    // The arrows start transparent and fade in together with the slides in tick().
    _nextButton->view->setAlpha(0);
    _prevButton->view->setAlpha(0);
    _prevButton->setEnabled(true);

    _screenTween.emplace(DROP_FROM, -DROP_FROM, DROP_FRAMES, BACK_OUT);
    // Fires once per start; onGrain() re-arms it for the next change.
    _grainTimer = std::make_shared<platform::Timer>(GRAIN_MS, 1);
    _grainTimer->addEventListener(platform::TimerEvent::TIMER, this, &Introduction::onGrain);
    auto loop = std::dynamic_pointer_cast<MovieClip>(assets->getSWF(SFX_LOOP));
    // An empty clip takes the place of a loop that is not a MovieClip, so switchOn() can play it
    // without a null check.
    _projectoLoop = std::make_shared<framework::AudioSWF>(loop ? loop : std::make_shared<MovieClip>());

    _screen->setX(App::settings().center().x);
    // Starts at the tween's first value, so the screen is not seen at rest before it drops.
    _screen->setY(_screenTween->value());
    _noob = params.get("introduction").asBool();
    _closeButton->view->setVisible(!_noob);
    // The player counts as introduced from here on, even if the slides are closed on the first
    // page.
    if (auto* user = App::user(); user && !user->introduced())
        user->setIntroduced(true);
    addChild(_screen);
}

void Introduction::open() {
    _grainTimer->start();
    playSound(SFX_PANEL);
    _tweener.stopAll(_slides);
    _slides->setX(restX(0));
    _dots[0]->gotoAndStop(DOT_CURRENT);
    _slides->setVisible(false);
    _glow->setVisible(false);
    _grain->setVisible(false);
    for (const auto& dot : _dots)
        dot->setAlpha(0);
    // The picture stays hidden while this counts down in tick(); the start sound plays meanwhile.
    _fxBomb = std::make_unique<TimeBomb>(SWITCH_ON_TICKS, [this](const std::any&) { switchOn(); });
    playSound(SFX_START);
    addEventListener(MouseEvent::MOUSE_DOWN, this, &Introduction::onPress);
    AbstractAppScreen::open();
}

void Introduction::switchOn() {
    // Alpha goes to 0 before the clips become visible, so nothing flashes up at full strength
    // ahead of the fade.
    for (const auto& clip : {_slides, _glow, _grain}) {
        clip->setAlpha(0);
        clip->setVisible(true);
    }
    _projectoLoop->play();
    _fxTween.emplace(0, 1, FADE_IN_FRAMES, &framework::Linear::easeNone);
}

void Introduction::tick(double deltaTime) {
    AbstractAppScreen::tick(deltaTime);
    if (_closed)
        return;
    _closeButton->tick();
    if (_dragging)
        followDrag();
    // The countdown comes before the fade, so a fade begun by switchOn() takes its first step in
    // the same tick.
    if (_fxBomb && _fxBomb->active())
        _fxBomb->tick();
    if (_fxTween && !_fxTween->complete()) {
        const double v = _fxTween->nextFrame();
        _glow->setAlpha(v);
        _slides->setAlpha(v);
        // The grain lags behind the rest: at v = 0.8 its alpha is 0.05, and it ends at 0.25, where
        // the flicker below leaves it.
        _grain->setAlpha(v - GRAIN_OFFSET);
        _nextButton->view->setAlpha(v);
        _prevButton->view->setAlpha(v);
        for (const auto& dot : _dots)
            dot->setAlpha(v);
    } else if (_fxTween) {
        // After the fade the glow swings between 0.84 and 1 and the strip between 0.96 and 1.
        // Steps of 0.8 radians give a full cycle about every 8 ticks.
        _glow->setAlpha(GLOW_BASE + GLOW_SWING * std::sin(_flickrValue));
        _slides->setAlpha(STRIP_BASE + STRIP_SWING * std::sin(_flickrValue));
        _flickrValue += FLICKER_STEP;
    }
    if (_screenTween && !_screenTween->complete())
        _screen->setY(_screenTween->nextFrame());
    _nextButton->tick();
    _prevButton->tick();
}

bool Introduction::stripMoving() const {
    return _slides && _tweener.isTweening(_slides);
}

// Expects _currPage to be set already. It starts the strip's move but switches dots and buttons at
// once, without waiting for the strip to arrive.
void Introduction::snapToCurrentPage(double seconds, framework::EaseFunction ease) {
    _tweener.to(_slides, framework::Tweener::Property::X, restX(_currPage), seconds, ease);
    for (int i = 0; i < static_cast<int>(_dots.size()); ++i)
        _dots[static_cast<std::size_t>(i)]->gotoAndStop(i == _currPage ? DOT_CURRENT : 1);
    if (_currPage == 0) {
        _prevButton->setEnabled(false);
        _prevButton->hide();
    } else {
        _prevButton->setEnabled(true);
        _prevButton->show();
    }
    auto type = _art.clip(_nextButton->view.get(), "type");
    type->gotoAndStop(_currPage < LAST_PAGE ? TYPE_ONWARD : (_noob ? TYPE_PLAY : TYPE_CLOSE));
}

double Introduction::pointerX() const {
    // Without a stage the last known position is returned, so the drag sees no movement and its
    // velocity halves with each tick.
    if (auto stage = _stage.lock())
        return stage->pointerPosition().x;
    return _mouse;
}

void Introduction::onPress(MouseEvent& event) {
    if (_closed)
        return;
    // A snap still running would pull the strip against the finger.
    _tweener.stopAll(_slides);
    if (auto* stage = this->stage()) {
        _stage = stage->sharedAs<platform::Stage>();
        // Listening on the stage catches a release that happens outside the overlay.
        stage->addEventListener(MouseEvent::MOUSE_UP, this, &Introduction::onRelease);
    }
    const double scale = App::settings().scale;
    // The threshold grows with the screen: at scale 1.5 a drag needs 15 pixels.
    _dragStart = static_cast<int>(DRAG_START * scale);
    _dragDist = 0;
    _dragTime = 0;
    _mouseVel = 0;
    _mouse = event.stageX;
    _dragging = true;
}

void Introduction::followDrag() {
    const double x = pointerX();
    const double dx = x - _mouse;
    // Averages the new step with the old velocity to smooth out jitter: steady steps of 20 give
    // 10, 15, 17.5 and so on.
    _mouseVel += (dx - _mouseVel) / 2;
    _mouse = x;
    // The strip follows the smoothed velocity, rounded to tenths and converted from stage pixels:
    // a velocity of 10 at scale 2 moves it by 5.
    _slides->setX(_slides->x() + std::round(_mouseVel * 10) / 10 / App::settings().scale);
    ++_dragTime;
    // Adds up movement in either direction, so dragging back does not undo it. Counting ends once
    // the threshold is reached.
    if (_dragDist < _dragStart)
        _dragDist = static_cast<int>(_dragDist + std::abs(dx));
}

void Introduction::stopDrag() {
    _dragging = false;
    if (auto stage = _stage.lock())
        stage->removeEventListener(MouseEvent::MOUSE_UP, this, &Introduction::onRelease);
}

void Introduction::onRelease(MouseEvent&) {
    stopDrag();
    if (_closed)
        return;
    const double scale = App::settings().scale;
    const double rest = restX(_currPage);
    // Too short to be a drag. The strip may still be off its place, because the press stopped a
    // running snap, and is then sent back.
    if (_dragTime < scale || _dragDist < _dragStart) {
        if (_slides->x() != rest)
            snapToCurrentPage(SPRING_SECONDS, BACK_OUT);
    } else if (_mouseVel < -FLING_SPEED * scale) {
        // A fast leftward fling goes one page on. On the last page the number stays put and the
        // strip glides back to it.
        _currPage = std::min(_currPage + 1, LAST_PAGE);
        snapToCurrentPage(FLING_SECONDS, &framework::Expo::easeOut);
    } else if (_mouseVel > FLING_SPEED * scale) {
        _currPage = std::max(_currPage - 1, 0);
        snapToCurrentPage(FLING_SECONDS, &framework::Expo::easeOut);
    } else {
        // A slow drag returns to the same page, however far it went.
        snapToCurrentPage(SPRING_SECONDS, BACK_OUT);
    }
    // A fling against either end leaves both numbers equal and makes no sound.
    if (_currPage != _lastPage)
        playSound(SFX_SLIDE);
    _lastPage = _currPage;
}

void Introduction::onGrain(platform::TimerEvent&) {
    // The lower bound of 1 keeps the range valid for a clip that reports no frames.
    _grain->gotoAndStop(platform::Random::nextInt(1, std::max(1, _grain->totalFrames())));
    const double half = _grain->width() / 2;
    // Mirrors the grain about half the time. For art drawn from its left edge, x changes sides so
    // that both versions span -half to half.
    if (platform::Random::next() < 0.5) {
        _grain->setScaleX(-1);
        _grain->setX(half);
    } else {
        _grain->setScaleX(1);
        _grain->setX(-half);
    }
    _grainTimer->reset();
    _grainTimer->start();
}

void Introduction::onNext(MouseEvent&) {
    if (_closed)
        return;
    if (_currPage < LAST_PAGE) {
        // Both numbers move together, so the next release does not mistake this change for a fling
        // and play the sound again.
        _lastPage = ++_currPage;
        snapToCurrentPage(ARROW_SECONDS, BACK_OUT);
        playSound(SFX_SLIDE);
    } else if (_noob) {
        App::state().callScreen(ScreenID::ERA_SELECT, Value::object({{"fromstart", true}}));
    } else {
        App::state().closeOverlay();
    }
}

void Introduction::onPrev(MouseEvent&) {
    if (_closed || _currPage == 0)
        return;
    _lastPage = --_currPage;
    snapToCurrentPage(ARROW_SECONDS, BACK_OUT);
    playSound(SFX_SLIDE);
}

void Introduction::onClose(MouseEvent&) {
    if (_closed)
        return;
    App::state().closeOverlay();
}

void Introduction::playSound(const char* id) const {
    if (auto sound = assets->getAudio(id))
        sound->play();
}

void Introduction::close() {
    _closed = true;
    // The members are checked because they are empty if init() has not run.
    if (_grainTimer) {
        _grainTimer->stop();
        _grainTimer->removeEventListenersOf(this);
    }
    stopDrag();
    removeEventListenersOf(this);
    // A strip still moving to its slide stops with the overlay.
    _tweener.stopAll();
    for (const auto& button : {_closeButton, _nextButton, _prevButton})
        if (button) {
            button->removeEventListenersOf(this);
            button->dispose();
        }
    AbstractAppScreen::close();
}

} // namespace game
