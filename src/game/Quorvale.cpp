/*
 * Start-up runs in two stages: init fills the settings, hands the services to App and starts
 * loading the shared package, and onUIPackageComplete later builds the display tree and opens the
 * first screen. Until that second stage _loading, _tint and the holders are null, so handlers that
 * can run earlier test them first. Afterwards events from App's state and dispatcher drive the
 * object. An overlay makes it pause the current screen, snapshot the screen holder and hide it
 * behind the tint; closing the last overlay undoes those steps. The same tint serves the app-wide
 * fades, so backdrop and fades share its tintLevel, and each sets it before use.
 */
#include "game/Quorvale.h"

#include "framework/app/App.h"
#include "framework/app/AppSettings.h"
#include "framework/app/AppState.h"
#include "framework/display/BitmapShape.h"
#include "framework/media/BasicSound.h"
#include "framework/net/AssetPackage.h"
#include "framework/tracking/FakeTracker.h"
#include "framework/util/storage/SharedObjectStorage.h"
#include "game/QuorvaleEvent.h"
#include "game/StoreSettings.h"
#include "game/audio/SFX.h"
#include "game/audio/SoundFX.h"
#include "game/screens/Credits.h"
#include "game/screens/CrossPromo.h"
#include "game/screens/EraChallenge.h"
#include "game/screens/EraSelect.h"
#include "game/screens/FactBook.h"
#include "game/screens/FactDetails.h"
#include "game/screens/GamePanel.h"
#include "game/screens/Introduction.h"
#include "game/screens/MainMenu.h"
#include "game/screens/Map.h"
#include "game/screens/MoreApps.h"
#include "game/screens/PauseMenu.h"
#include "game/screens/ScreenID.h"
#include "game/screens/Start.h"
#include "game/screens/challenge/challenges/ChallengeClasses.h"
#include "game/screens/challenge/challenges/Challenges.h"
#include "game/screens/era/Eras.h"
#include "game/ui/Tint.h"
#include "game/user/User.h"
#include "platform/core/Log.h"
#include "platform/device/SocialNetwork.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/BitmapFilter.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/host/MainLoop.h"
#include "platform/media/SoundMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace game {

using framework::App;
using platform::Event;
using platform::Log;
using platform::Value;

namespace {

// The package key of the shared art: init adds the SWF under it and onUIPackageComplete fetches it
// by the same key.
constexpr const char* UI_ID = "ui";

// The id serves twice, as the key in the asset package and as the name the sound gets in
// App::sfx(). The file is given relative to PATH_AUDIO.
struct SharedSound {
    const char* id;
    const char* file;
};
// The shared sounds, in the order they are declared and registered.
constexpr SharedSound SHARED_SOUNDS[] = {
    {SFX::COLLECT, "ui/UI_Collect.mp3"},
    {SFX::BUTTON_SM, "ui/ButtonSmall.mp3"},
    {SFX::BUTTON_LG_PRESS, "ui/ButtonLarge_Press.mp3"},
    {SFX::BUTTON_LG_RELEASE, "ui/ButtonLarge_Release.mp3"},
    {SFX::CHALLENGE_TICK, "ui/Tick.mp3"},
    {SFX::CHALLENGE_FAIL, "challenges/GameFeedback_Fail.mp3"},
    {SFX::CHALLENGE_TIMEUP, "challenges/GameFeedback_TimeUp.mp3"},
    {SFX::CHALLENGE_COUNTDOWN, "challenges/GameFeedback_Countdown.mp3"},
    {SFX::CHALLENGE_GO, "challenges/GameFeedback_CountdownGo.mp3"},
    {SFX::CREDIT_DRONE, "challenges/StartCredits_CreditAmbience.mp3"},
};

// Gives null when no main loop is running, so callers test the result and skip the native step.
platform::NativeApplication* nativeApplication() {
    auto* loop = platform::MainLoop::current();
    return loop ? &loop->application() : nullptr;
}

// Searches the eras in list order and returns the first one that lists the challenge, or an empty
// string when none does.
std::string challengeEra(const std::string& challengeID) {
    for (const auto& era : Eras::ERA_LIST())
        for (const auto& id : era.challengeIDs())
            if (id == challengeID)
                return era.id();
    return "";
}

} // namespace

// App receives the makers of this game's User and SoundFX here, ahead of the App::init call in
// init, so the framework can create both without knowing their types.
Quorvale::Quorvale() {
    App::setServiceFactories(
        [](std::shared_ptr<framework::ILocalStorage> storage) {
            return std::make_shared<User>(std::move(storage));
        },
        [] { return std::make_shared<SoundFX>(); });
    registerChallengeClasses();
}

// The listeners were registered with a bare this, and the dispatchers can outlive this object, so
// they must be removed before it goes. _assets is null if init never ran.
Quorvale::~Quorvale() {
    App::state().removeEventListenersOf(this);
    App::dispatch().removeEventListenersOf(this);
    if (_assets)
        _assets->removeEventListenersOf(this);
}

void Quorvale::init(const std::optional<std::string>& os, const std::optional<std::string>& storeID) {
    auto& settings = App::settings();
    settings.os = os;
    // Scale, hd and the asset path are read only after setQuality has worked on the settings for
    // this stage. Without a stage, the values already in the settings are used.
    if (auto* s = stage())
        settings.setQuality(*s);
    setScaleX(settings.scale);
    setScaleY(settings.scale);
    settings.assetPath = settings.hd ? framework::AppSettings::PATH_HD : framework::AppSettings::PATH_SD;

    // Both makers are virtual, and a derived application replaces them. They are called here and
    // not in the constructor, where the call would not reach the derived version.
    auto storage = createFileStorage();
    auto tracker = createTracker();
    // The two path lookups capture a bare this, so App must not call them once this object is
    // destroyed. They go through virtual methods, so a derived class decides where assets are
    // found.
    App::init(
        storeID.value_or(""), std::move(storage), std::move(tracker),
        [this](const std::string& p) { return getExpansionFile(p); },
        [this](const std::string& p) { return getExpansionFilePath(p); });

    if (auto* native = nativeApplication())
        native->setAmbientAudioMode(true);

    App::state().addEventListener(framework::AppState::LOADING, this, &Quorvale::onLoadingChange);
    App::dispatch().addEventListener(QuorvaleEvent::FADE_FROM_BLACK, this, &Quorvale::onFadeToBlack);
    App::dispatch().addEventListener(QuorvaleEvent::FADE_TO_BLACK, this, &Quorvale::onFadeFromBlack);
    App::dispatch().addEventListener(QuorvaleEvent::FADE_KILL, this, &Quorvale::onFadeKill);

    _assets = std::make_shared<framework::AssetPackage>();
    _assets->addSWF(UI_ID, settings.assetPath, "UI");
    for (const auto& sound : SHARED_SOUNDS)
        _assets->addAudio(sound.id, framework::AppSettings::PATH_AUDIO, sound.file);
    // The listener is in place before load starts, so a completion reported from within load is
    // not missed.
    _assets->addEventListener(Event::COMPLETE, this, &Quorvale::onUIPackageComplete);
    _assets->load();

    if (platform::SocialNetwork::isSupported())
        platform::SocialNetwork::init(StoreSettings::SOCIAL_APP_ID);
    AbstractApp::init(os, storeID);
}

std::shared_ptr<framework::ILocalStorage> Quorvale::createFileStorage() {
    return std::make_shared<framework::SharedObjectStorage>();
}

std::shared_ptr<framework::IGameTracker> Quorvale::createTracker() {
    return std::make_shared<framework::FakeTracker>();
}

void Quorvale::onUIPackageComplete(Event&) {
    // Removed at once so that the tree is built a single time, even if the package reports
    // completion again.
    _assets->removeEventListener(Event::COMPLETE, this, &Quorvale::onUIPackageComplete);
    // The cast gives null both when the SWF is absent and when its root is not a MovieClip; the
    // two cases end the start-up alike.
    auto ui = std::dynamic_pointer_cast<platform::MovieClip>(_assets->getSWF(UI_ID));
    if (!ui) {
        // Nothing can be drawn without the shared interface art.
        Log::write("[Quorvale] cannot start: the interface art " + App::settings().assetPath +
                   "UI did not load");
        if (auto* native = nativeApplication())
            native->exit(EXIT_NO_UI);
        // Returning here leaves _built false and opens no screen, which matters because the code
        // runs on after the exit request, or without one when there is no native application.
        return;
    }
    auto& settings = App::settings();

    _loading = ui->getChildByName("loading");
    if (!_loading) {
        Log::write("[Quorvale] the interface art has no loading indicator");
        // An empty sprite stands in, so the code below and the screen handlers can use _loading
        // without a special case.
        _loading = std::make_shared<platform::Sprite>();
    }
    const platform::Point centre = settings.center();
    _loading->setX(centre.x);
    _loading->setY(centre.y);
    _loading->setVisible(false);

    if (auto s = _assets->getAudio(SFX::BUTTON_SM))
        s->setVolume(BUTTON_SM_VOLUME);
    if (auto s = _assets->getAudio(SFX::BUTTON_LG_PRESS))
        s->setVolume(BUTTON_LG_PRESS_VOLUME);
    if (auto s = _assets->getAudio(SFX::BUTTON_LG_RELEASE))
        s->setVolume(BUTTON_LG_RELEASE_VOLUME);
    // Registration follows the table, so a sound added to SHARED_SOUNDS is both loaded by init and
    // registered here with no further change.
    for (const auto& sound : SHARED_SOUNDS)
        App::sfx().addSFX(sound.id, _assets->getAudio(sound.id));

    _screenHolder = std::make_shared<platform::Sprite>();
    _overlayHolder = std::make_shared<platform::Sprite>();
    // These are plain pointers that own nothing; the shared pointers in _screenHolder and
    // _overlayHolder keep the sprites alive and must last as long as the pointers are used.
    screenHolder = _screenHolder.get();
    overlayHolder = _overlayHolder.get();

    buildCorners(ui->getChildByName("corner"));

    // The callback runs onBackdropOpened, which drops the sharp snapshot. It captures this, so the
    // tint must not report after this object is gone.
    _tint = std::make_shared<Tint>(ui->getChildByName("tint"), [this] { onBackdropOpened(); });

    // The order of the addChild calls is the drawing order, from back to front: loading indicator,
    // screens, tint, overlays, corners. The tint has to sit between the two holders to cover the
    // screens and yet stay behind an overlay.
    removeChildren();
    addChild(_loading);
    addChild(_screenHolder);
    addChild(_tint);
    addChild(_overlayHolder);
    for (const auto& corner : _corners)
        if (corner)
            addChild(corner);
    _built = true;
    openFirstScreen();
}

// Draws the ornament once into a BitmapShape for the top left and makes the other three corners as
// mirrored clones. Without the ornament the four entries stay null, and the caller's loop skips
// them.
void Quorvale::buildCorners(const std::shared_ptr<platform::DisplayObject>& corner) {
    if (!corner) {
        Log::write("[Quorvale] the interface art has no corner ornament");
        return;
    }
    const auto& dims = App::settings().screenDimensions;
    const double w = dims ? dims->width : framework::AppSettings::MAX_WIDTH;
    const double h = dims ? dims->height : framework::AppSettings::MAX_HEIGHT;
    // The art is moved to the origin first, so its position in the interface file does not shift
    // the picture taken from it.
    corner->setX(0);
    corner->setY(0);
    const double scale = App::settings().scale;
    _corners[0] = std::make_shared<framework::BitmapShape>(corner.get(), std::nullopt, scale, scale, 0, true);
    struct Mirror {
        double sx, sy, x, y;
    };
    // A scale of -1 flips a piece about its own origin, so that origin is placed on the far edge.
    // With w = 1024, a point 10 units into the first mirrored piece lands at 1024 - 10 = 1014, as
    // far from the right edge as its twin is from the left.
    const Mirror mirrors[3] = {{-1, 1, w, 0}, {1, -1, 0, h}, {-1, -1, w, h}};
    for (int i = 0; i < 3; ++i) {
        auto piece = _corners[0]->clone();
        piece->setScaleX(mirrors[i].sx);
        piece->setScaleY(mirrors[i].sy);
        piece->setX(mirrors[i].x);
        piece->setY(mirrors[i].y);
        // Entry 0 holds the unmirrored piece, so mirrors 0 to 2 fill entries 1 to 3: top right,
        // bottom left, bottom right.
        _corners[i + 1] = piece;
    }
}

void Quorvale::openFirstScreen() {
    // The start challenge is read at this point alone, so setStartChallenge has to be called
    // before the shared package finishes loading.
    if (_startChallenge) {
        App::state().callScreen(
            ScreenID::ERA_CHALLENGE,
            Value::object({{"challenge", *_startChallenge}, {"era", challengeEra(*_startChallenge)}}));
    } else {
        App::state().callScreen(FIRST_SCREEN);
    }
    run();
}

// Makes a new screen on every call and keeps no reference to it. An id that matches no branch
// gives null, so a new screen needs a branch here as well as its id.
std::shared_ptr<framework::AbstractAppScreen> Quorvale::buildScreen(const std::string& id) {
    std::shared_ptr<framework::AbstractAppScreen> screen;
    if (id == ScreenID::ERA_CHALLENGE)
        screen = std::make_shared<EraChallenge>();
    else if (id == ScreenID::GAME_PANEL)
        screen = std::make_shared<GamePanel>();
    else if (id == ScreenID::FACT_DETAILS)
        screen = std::make_shared<FactDetails>();
    else if (id == ScreenID::FACTBOOK)
        screen = std::make_shared<FactBook>();
    else if (id == ScreenID::ERA_SELECT)
        screen = std::make_shared<EraSelect>();
    else if (id == ScreenID::MAP)
        screen = std::make_shared<Map>();
    else if (id == ScreenID::PAUSE)
        screen = std::make_shared<PauseMenu>();
    else if (id == ScreenID::CROSSPROMO)
        screen = std::make_shared<CrossPromo>();
    else if (id == ScreenID::APPS)
        screen = std::make_shared<MoreApps>();
    else if (id == ScreenID::CREDITS)
        screen = std::make_shared<Credits>();
    else if (id == ScreenID::START)
        screen = std::make_shared<Start>();
    else if (id == ScreenID::MAIN_MENU)
        screen = std::make_shared<MainMenu>();
    else if (id == ScreenID::INTRODUCTION)
        screen = std::make_shared<Introduction>();
    if (screen)
        screen->setName(id);
    return screen;
}

// Shows the indicator and asks for memory before the base step goes on with the requested screen.
void Quorvale::onCallScreen(Event& event) {
    if (_loading)
        _loading->setVisible(true);
    if (auto* native = nativeApplication())
        native->requestMemoryReclaim();
    const auto& requested = App::state().screenID;
    if (requested && *requested == ScreenID::ERA_SELECT) {
        auto* user = App::user();
        // A player who has not yet heard the welcome narration is sent to the map, with "welcome"
        // passed as the era. With no user object there is no redirect.
        if (user && !user->hasPlayedNarration(WELCOME_NARRATION)) {
            App::state().callScreen(ScreenID::MAP, Value::object({{"era", WELCOME_NARRATION}}));
            // The base step is skipped because the request has been replaced; running it too would
            // go on handling the era selection.
            return;
        }
    }
    AbstractApp::onCallScreen(event);
}

void Quorvale::onScreenLoaded(Event& event) {
    if (_loading)
        _loading->setVisible(false);
    AbstractApp::onScreenLoaded(event);
}

// Copies the state's loading flag. onCallScreen and onScreenLoaded set the same visibility, so the
// latest of the three calls decides.
void Quorvale::onLoadingChange(Event&) {
    if (_loading)
        _loading->setVisible(App::state().loading());
}

// Pauses the screen before its picture is taken. onOverlayClosed is the counterpart that resumes
// it.
void Quorvale::onOverlayLoaded(Event& event) {
    if (currScreen)
        currScreen->setPaused(true);
    showBackdrop();
    AbstractApp::onOverlayLoaded(event);
}

void Quorvale::showBackdrop() {
    // With the backdrop already open, a following overlay reuses its picture. A new snapshot would
    // be wrong then, because the screen holder is hidden.
    if (!_tint || _tint->isOpen)
        return;
    const auto& settings = App::settings();
    const auto& dims = settings.screenDimensions;
    const int w = int(dims ? dims->width : framework::AppSettings::MAX_WIDTH);
    const int h = int(dims ? dims->height : framework::AppSettings::MAX_HEIGHT);
    // Each side is at least 1, so a zero-sized screen still gives a valid bitmap.
    auto image = std::make_shared<platform::BitmapData>(std::max(w, 1), std::max(h, 1), false, 0xff000000);
    image->draw(*_screenHolder, {}, nullptr, nullptr, true, 3);
    std::shared_ptr<platform::Bitmap> sharp;
    // The sharp copy must be taken before the blur, which overwrites image in place. Slow devices
    // skip it, saving the memory and the copy.
    if (!settings.slowDevice) {
        _sharp = std::make_shared<platform::BitmapData>(image->width(), image->height(), false, 0xff000000);
        // Both bitmaps have the same size and use 4 bytes a pixel: 1024 x 768 needs 3,145,728
        // bytes. The cast comes first so that the product is computed in size_t and not in int.
        std::memcpy(_sharp->pixels(), image->pixels(), std::size_t(image->width()) * image->height() * 4);
        // The pixels were written directly, behind the bitmap's back, so it has to be told that
        // they changed.
        _sharp->markChanged();
        sharp = std::make_shared<platform::Bitmap>(_sharp, true);
    }
    image->applyFilter(*image, image->rect(), {0, 0},
                       platform::BlurFilter(BACKDROP_BLUR, BACKDROP_BLUR, BACKDROP_BLUR_QUALITY));
    _blurred = image;
    _tint->tintLevel = BACKDROP_TINT;
    // On a slow device sharp is null and the last argument false; the two always go together.
    _tint->open(std::make_shared<platform::Bitmap>(_blurred, true), sharp, !settings.slowDevice);
    _screenHolder->setVisible(false);
}

// Once the tint reports that it is open, only the blurred picture is still needed. The reset keeps
// releaseSnapshots from disposing the sharp one a second time.
void Quorvale::onBackdropOpened() {
    if (_sharp) {
        _sharp->dispose();
        _sharp.reset();
    }
}

void Quorvale::releaseSnapshots() {
    // Covers _sharp as well, because an overlay can close before the tint has reported that it is
    // open.
    for (auto* image : {&_blurred, &_sharp})
        if (*image) {
            (*image)->dispose();
            image->reset();
        }
}

void Quorvale::onOverlayClosed(Event& event) {
    AbstractApp::onOverlayClosed(event);
    // Another overlay follows (still loading, or already loaded within the base step): the backdrop
    // stays and the screen stays paused.
    if (nextOverlay || currOverlay)
        return;
    // Undoes showBackdrop and the pause: the real screens come back before the pictures that stood
    // in for them are disposed, and the current screen resumes last.
    if (_screenHolder)
        _screenHolder->setVisible(true);
    releaseSnapshots();
    if (_tint)
        _tint->close();
    if (currScreen)
        currScreen->setPaused(false);
}

// Registered in init for FADE_FROM_BLACK, which is the direction it runs; the method's name says
// the opposite.
void Quorvale::onFadeToBlack(Event&) {
    if (!_tint)
        return;
    // An earlier backdrop leaves the level at 0.5, so a fade has to set it to 1 itself.
    _tint->tintLevel = 1;
    _tint->fadeFromBlack();
}

// Registered for FADE_TO_BLACK, again the reverse of its name.
void Quorvale::onFadeFromBlack(Event& event) {
    if (!_tint)
        return;
    // The event may carry its own length in frames. A missing value, one that is not a number, or
    // 0 keeps the default.
    int frames = QuorvaleEvent::DEFAULT_FADE_FRAMES;
    const Value& d = event.data.get(QuorvaleEvent::DURRATION);
    if (d.isNumber() && d.asInt() != 0)
        frames = d.asInt();
    _tint->tintLevel = 1;
    _tint->fadeToBlack(frames);
}

void Quorvale::onFadeKill(Event&) {
    if (_tint)
        _tint->killTint();
}

void Quorvale::onAppActive(Event& event) {
    AbstractApp::onAppActive(event);
    // Undoes the silence set by onAppInactive, always to full volume and not to an earlier level.
    // It stays silent for a muted user or while there is no user yet.
    if (auto* user = App::user(); user && !user->mute())
        platform::SoundMixer::setVolume(1);
    if (platform::SocialNetwork::isSupported())
        platform::SocialNetwork::activateApp();
}

void Quorvale::onAppInactive(Event& event) {
    AbstractApp::onAppInactive(event);
    platform::SoundMixer::setVolume(0);
}

void Quorvale::tick(double deltaTime) {
    AbstractApp::tick(deltaTime);
    // The tint gets one step per call and no elapsed time, so its pace follows the frame rate.
    if (_tint)
        _tint->tick();
}

} // namespace game
