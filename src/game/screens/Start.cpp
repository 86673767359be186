/*
 * Builds the title screen's clips, timers and loops in init, puts them on stage in open and runs
 * them until close. The build list's COMPLETE event starts the prompt and two one-shot timers,
 * whose handlers rearm them, so both pulses go on until stopTimers. Clicks lead out through the
 * app state, to an overlay above this screen or to another screen. Handlers that call the slides
 * set _inOrientation first, because setPaused reads it to choose the sound mix. Once close has set
 * _closed, clicks, the build report and the sound ticks do nothing.
 */
#include "game/screens/Start.h"

#include "framework/app/App.h"
#include "framework/app/AppSettings.h"
#include "framework/app/AppState.h"
#include "framework/display/AbstractBuildable.h"
#include "framework/display/BuildList.h"
#include "framework/display/Timeline.h"
#include "framework/media/AudioSWF.h"
#include "framework/media/BasicSound.h"
#include "framework/net/AssetPackageSync.h"
#include "game/QuorvaleEvent.h"
#include "game/animation/TimeBomb.h"
#include "game/audio/AmbientSound.h"
#include "game/audio/SFX.h"
#include "game/audio/SoundFX.h"
#include "game/screens/ScreenID.h"
#include "game/user/User.h"
#include "platform/core/Timer.h"
#include "platform/display/MovieClip.h"
#include "platform/events/MouseEvent.h"

#include <cmath>

namespace game {

using framework::App;
using platform::MovieClip;
using platform::Value;

namespace {

// Runs while the base class is being constructed, before any member of Start exists, so it is a
// free function that uses only constants and the app settings.
std::shared_ptr<framework::AssetPackage> startPackage() {
    auto package = std::make_shared<framework::AssetPackageSync>();
    const auto audio = framework::AppSettings::PATH_AUDIO;
    package->addSWF(Start::LIB, App::settings().assetPath, "screens/Start");
    package->addSWF(Start::SFX_AMBIENCE, audio, "challenges/Ambience_Start");
    package->addSWF(Start::SFX_INTRODUCTION, audio, "ui/Introduction_Theme");
    package->addAudio(Start::SFX_OPEN, audio, "challenges/StartCredits_Open.mp3");
    package->addAudio(Start::SFX_TAP, audio, "challenges/StartCredits_TapAttention.mp3");
    return package;
}

// An asset that is absent or not a clip gives an empty clip, so both loops can be built in init
// and later used without null checks.
std::shared_ptr<MovieClip> loopClip(framework::AssetPackage& assets, const char* id) {
    if (auto clip = std::dynamic_pointer_cast<MovieClip>(assets.getSWF(id)))
        return clip;
    return std::make_shared<MovieClip>();
}

} // namespace

Start::Start() : AbstractAppScreen(startPackage()) {
    // The film tab belongs only to players who have already seen the welcome film.
    const auto* user = App::user();
    // Decided once per screen object and read by init. With no user there is no film tab.
    _hasMovieTab = user && user->hasPlayedNarration(WELCOME);
}

// Covers a screen destroyed without close. It also works before init, since stopTimers skips
// timers that are still null.
Start::~Start() {
    stopTimers();
}

// Needs init to have run: _promo is null until then. The same holds for _tapLine in tapView.
const std::shared_ptr<MovieClip>& Start::promoView() const {
    return _promo->view;
}

const std::shared_ptr<MovieClip>& Start::tapView() const {
    return _tapLine->view;
}

void Start::init(const Value& params) {
    AbstractAppScreen::init(params);
    // If the library is missing, this is null and each lookup below logs its piece and yields an
    // empty clip, so the layout code still runs.
    auto lib = std::dynamic_pointer_cast<MovieClip>(assets->getSWF(LIB));
    const auto& settings = App::settings();
    const platform::Point centre = settings.center();
    const double width =
        settings.screenDimensions ? settings.screenDimensions->width : framework::AppSettings::MAX_WIDTH;

    _bg = _art.clip(lib.get(), "bg");
    _bg->setX(centre.x);
    _bg->setY(centre.y);
    _bg->addEventListener(platform::MouseEvent::CLICK, this, &Start::onPlay);

    _chars = _art.clip(lib.get(), "characters");
    _chars->setX(centre.x);
    _chars->setY(centre.y);
    // Taps go through the characters to the background.
    _chars->setMouseEnabled(false);
    _chars->setMouseChildren(false);

    auto tap = _art.clip(lib.get(), "tap");
    tap->setX(centre.x);
    tap->setY(centre.y + TAP_OFFSET_Y);
    // The prompt lies over the background, which is what starts play, so it must let taps through
    // as the characters do.
    tap->setMouseEnabled(false);
    tap->setMouseChildren(false);
    _tapLine = std::make_shared<framework::Timeline>(tap);

    auto promo = _art.clip(lib.get(), "promo");
    promo->setX(width - PROMO_INSET);
    promo->setY(PROMO_INSET);
    promo->addEventListener(platform::MouseEvent::CLICK, this, &Start::onPromo);
    _promo = std::make_shared<framework::AbstractBuildable>(promo);

    _settings = _art.clip(lib.get(), "tab0");
    _settings->setX(0);
    _settings->setY(TAB_TOP);
    _settings->addEventListener(platform::MouseEvent::CLICK, this, &Start::onSettings);

    _apps = _art.clip(lib.get(), "tab1");
    _apps->setX(0);
    // Each tab hangs below the measured height of the one above, cut to a whole pixel: a settings
    // tab 60.5 high gives 20 + 60.5 + 5 = 85.5, so y is 85.
    _apps->setY(std::trunc(TAB_TOP + _settings->height() + TAB_GAP));
    _apps->addEventListener(platform::MouseEvent::CLICK, this, &Start::onHowToPlay);
    _art.clip(_apps.get(), "tabs")->gotoAndStop(TAB1_FRAME);

    _buildlist = std::make_unique<framework::BuildList>();
    // A slow device shows the background's last frame at once and leaves it out of the build list,
    // which then begins with the characters.
    if (settings.slowDevice)
        _bg->gotoAndStop(_bg->totalFrames());
    else
        _buildlist->addItem(std::make_shared<framework::AbstractBuildable>(_bg), BG_DELAY);
    _buildlist->addItem(std::make_shared<framework::AbstractBuildable>(_chars), CHARACTERS_DELAY);
    _buildlist->addItem(std::make_shared<framework::AbstractBuildable>(_settings), TAB0_DELAY);
    _buildlist->addItem(std::make_shared<framework::AbstractBuildable>(_apps), TAB1_DELAY);
    if (_hasMovieTab) {
        _movie = _art.clip(lib.get(), "tab2");
        _movie->setX(0);
        _movie->setY(std::trunc(_apps->y() + _apps->height() + TAB_GAP));
        _movie->addEventListener(platform::MouseEvent::CLICK, this, &Start::onMovie);
        _art.clip(_movie.get(), "tabs")->gotoAndStop(TAB2_FRAME);
        _buildlist->addItem(std::make_shared<framework::AbstractBuildable>(_movie), TAB2_DELAY);
    }
    _buildlist->addItem(_promo, PROMO_DELAY);
    _buildlist->addEventListener(platform::Event::COMPLETE, this, &Start::onBuildComplete);

    // Both timers have a repeat count of 1, so the next interval begins only when the handler
    // resets and restarts its timer.
    _timer = std::make_shared<platform::Timer>(PULSE_MS, 1);
    _timer->addEventListener(platform::TimerEvent::TIMER, this, &Start::onPulse);
    _promoTimer = std::make_shared<platform::Timer>(PROMO_MS, 1);
    _promoTimer->addEventListener(platform::TimerEvent::TIMER, this, &Start::onPromoPulse);

    _ambience = std::make_unique<AmbientSound>(
        SFX_AMBIENCE, std::make_shared<framework::AudioSWF>(loopClip(*assets, SFX_AMBIENCE)));
    _introduction = std::make_unique<AmbientSound>(
        SFX_INTRODUCTION, std::make_shared<framework::AudioSWF>(loopClip(*assets, SFX_INTRODUCTION)));
}

void Start::open() {
    _buildlist->open();
    // The order of adding is the stacking order: the background must come first, or it would cover
    // the rest.
    addChild(_bg);
    addChild(_promo->view);
    addChild(_chars);
    addChild(_settings);
    addChild(_apps);
    if (_movie)
        addChild(_movie);
    addChild(_tapLine->view);
    // The delay is counted in calls of tick, not in milliseconds. The callback holds a bare
    // `this`, which is sound because the screen owns the bomb.
    _ambienceBomb =
        std::make_unique<TimeBomb>(AMBIENCE_DELAY_TICKS, [this](const std::any&) { startAmbience(); });
    if (auto sound = assets->getAudio(SFX_OPEN))
        sound->play();
    App::dispatch().dispatchEvent(QuorvaleEvent(QuorvaleEvent::FADE_KILL));
    AbstractAppScreen::open();
}

void Start::tick(double deltaTime) {
    AbstractAppScreen::tick(deltaTime);
    if (_closed)
        return;
    _ambience->tick();
    _introduction->tick();
    if (_ambienceBomb && _ambienceBomb->active())
        _ambienceBomb->tick();
}

// Starts both loops together, with the theme at volume 0. From here on setPaused only moves the
// two levels and never has to start a loop.
void Start::startAmbience() {
    if (auto drone = App::sfx().getSFX(SFX::CREDIT_DRONE))
        drone->stop();
    _ambience->sound()->setVolume(1);
    _ambience->play();
    _introduction->sound()->setVolume(0);
    _introduction->play();
}

// Under the slides the ambience drops to 0 and the theme rises to 0.75; under another overlay they
// go to 0.25 and 0. Before init there are no loops, so only the base class is told.
void Start::setPaused(bool paused) {
    if (!_closed && _ambience) {
        if (paused) {
            stopTimers();
            _ambience->setVolume(_inOrientation ? AMBIENCE_UNDER_SLIDES : AMBIENCE_UNDER_OVERLAY);
            _introduction->setVolume(_inOrientation ? THEME_UNDER_SLIDES : 0);
        } else {
            _ambience->setVolume(1);
            _introduction->setVolume(0);
            // Cleared on resume, so the next overlay gets the plain mix unless its handler sets
            // the flag again.
            _inOrientation = false;
            // Stopping first makes startTimers reset both, so each pulse comes a full interval
            // after the resume.
            stopTimers();
            startTimers();
        }
    }
    AbstractAppScreen::setPaused(paused);
}

void Start::onBuildComplete(platform::Event&) {
    if (_closed)
        return;
    // Both reports lead to the same end: the prompt plays on, and running timers stay as they are.
    _tapLine->play();
    // If the build ends under an overlay, the timers wait for setPaused(false) to start them.
    if (!paused())
        startTimers();
}

void Start::startTimers() {
    for (const auto& timer : {_timer, _promoTimer})
        if (timer && !timer->running()) {
            timer->reset();
            timer->start();
        }
}

void Start::stopTimers() {
    for (const auto& timer : {_timer, _promoTimer})
        if (timer)
            timer->stop();
}

void Start::onPulse(platform::TimerEvent&) {
    if (auto sound = assets->getAudio(SFX_TAP))
        sound->play();
    // Without the label the prompt plays on from its current frame.
    if (_tapLine->view->hasLabel(LABEL_PUMP))
        _tapLine->gotoAndStop(LABEL_PUMP);
    _tapLine->play();
    // The single repeat is used up once the timer has fired, so it needs a reset before it can
    // start again.
    _timer->reset();
    _timer->start();
}

void Start::onPromoPulse(platform::TimerEvent&) {
    if (_promo->view->hasLabel(LABEL_OPEN))
        _promo->timeline->gotoAndStop(LABEL_OPEN);
    _promo->timeline->play();
    _promoTimer->reset();
    _promoTimer->start();
}

void Start::playShared(const char* id) {
    if (auto sound = App::sfx().getSFX(id))
        sound->play();
}

// A user who has not been introduced gets the slides over this screen; an introduced one, or no
// user at all, goes straight to the era list.
void Start::onPlay(platform::MouseEvent&) {
    if (_closed)
        return;
    playShared(SFX::BUTTON_LG_RELEASE);
    const auto* user = App::user();
    if (user && !user->introduced()) {
        _inOrientation = true;
        App::state().callOverlay(ScreenID::INTRODUCTION, Value::object({{"introduction", true}}));
    } else {
        App::state().callScreen(ScreenID::ERA_SELECT, Value::object({{"fromstart", true}}));
    }
}

void Start::onSettings(platform::MouseEvent&) {
    if (_closed)
        return;
    playShared(SFX::BUTTON_SM);
    App::state().callOverlay(ScreenID::MAIN_MENU);
}

void Start::onHowToPlay(platform::MouseEvent&) {
    if (_closed)
        return;
    playShared(SFX::BUTTON_SM);
    // Must be set before the overlay is called, since the pause that follows reads it.
    _inOrientation = true;
    App::state().callOverlay(ScreenID::INTRODUCTION);
}

void Start::onMovie(platform::MouseEvent&) {
    if (_closed)
        return;
    playShared(SFX::BUTTON_SM);
    App::state().callScreen(ScreenID::MAP, Value::object({{"era", WELCOME}}));
}

void Start::onPromo(platform::MouseEvent&) {
    if (_closed)
        return;
    playShared(SFX::BUTTON_SM);
    App::state().callOverlay(ScreenID::CROSSPROMO);
}

void Start::close() {
    // Set first, so that an event arriving during the teardown finds the screen closed.
    _closed = true;
    stopTimers();
    for (const auto& timer : {_timer, _promoTimer})
        if (timer)
            timer->removeEventListenersOf(this);
    if (_buildlist) {
        _buildlist->close();
        _buildlist->removeEventListenersOf(this);
    }
    // The list may hold nulls: _movie without the film tab, and all of them if init never ran.
    for (const auto& control : {_bg, _settings, _apps, _movie, _promo ? _promo->view : nullptr})
        if (control)
            control->removeEventListenersOf(this);
    AbstractAppScreen::close();
}

} // namespace game
