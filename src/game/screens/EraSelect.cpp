/*
 * Builds the era selection screen from two art libraries and six music loops, and leads on to the
 * map, the fact book or the title screen. The constructor picks the assets; init reads the
 * parameters and the user's pending unlocks and lays out landscape, buttons and tabs; open then
 * chooses between the welcome pan, a detour to the map and landing on an era. The landscape
 * reports page changes through CHANGE, which onChangeEra turns into a cross-fade. _activeTheme
 * points into _themes, so that vector must not grow or be refilled while the pointer is in use.
 * tick moves the landscape, the entrance slides and the fades.
 */
#include "game/screens/EraSelect.h"

#include "framework/app/App.h"
#include "framework/app/AppSettings.h"
#include "framework/app/AppState.h"
#include "framework/display/TouchyButton.h"
#include "framework/media/AudioSWF.h"
#include "framework/media/BasicSound.h"
#include "framework/motion/easing/Back.h"
#include "framework/motion/easing/Linear.h"
#include "framework/motion/easing/Quint.h"
#include "framework/net/AssetPackageSync.h"
#include "framework/tracking/IGameTracker.h"
#include "game/QuorvaleEvent.h"
#include "game/TrackingEvents.h"
#include "game/audio/SFX.h"
#include "game/audio/SoundFX.h"
#include "game/screens/ScreenID.h"
#include "game/screens/era/EraID.h"
#include "game/screens/eraselect/EraSelectArt.h"
#include "game/screens/eraselect/EraSelectEnviro.h"
#include "game/screens/eraselect/EraSelectEvent.h"
#include "game/screens/eraselect/EraSelectPanel.h"
#include "game/user/User.h"
#include "platform/core/Log.h"
#include "platform/display/MovieClip.h"
#include "platform/events/MouseEvent.h"

#include <array>
#include <cmath>

namespace game {

using framework::App;
using platform::Event;
using platform::Log;
using platform::MovieClip;
using platform::Value;

namespace {

constexpr const char* OWNER = "EraSelect";
constexpr const char* ENVIRO_ID = "enviro";
constexpr const char* CHARACTERS_ID = "characters";
constexpr const char* THEME_PACK = "assets/audio/music/";
constexpr const char* SFX_TRANSITION = "transition";
constexpr const char* SFX_CHALLENGES = "challenges";
constexpr const char* SFX_DETAILS = "details";
constexpr const char* SFX_LOCKED = "locked";
constexpr const char* SFX_UNLOCK = "unlock";
constexpr const char* SFX_UNLOCK_FINAL = "unlock.final";
constexpr const char* SFX_UNLOCK_CONFETTI = "unlock.confetti";

// An entry's position in THEMES is also its place in _themes, and onChangeEra looks a loop up
// there by page number, so moving an entry gives its music to another page.
struct ThemeFile {
    const char* era;
    const char* file;
};
// The era music, one loop per page in page order.
constexpr std::array<ThemeFile, 6> THEMES{{{EraID::EARLY_AMERICA, "EarlyAmerica"},
                                           {EraID::COLONIES, "Colonies"},
                                           {EraID::REVOLUTION, "Revolutionary"},
                                           {EraID::FRONTIER, "Frontier"},
                                           {EraID::GOLD_RUSH, "GoldRush"},
                                           {EraID::FREE_FOR_ALL, "F4A"}}};

// The asset id of an era's loop, used both to queue the file and to fetch it in init, so
// "earlyamerica" is "theme.earlyamerica" in both places.
std::string themeID(const char* era) {
    return std::string("theme.") + era;
}

// False when there is no user, so the screen also builds without one.
bool hasPendingUnlock() {
    auto* user = App::user();
    return user && !user->newEraUnlocks.empty();
}

// Runs in the constructor's initialiser, before init has seen any parameters, so the choice of
// assets can rest only on the settings and the user.
std::shared_ptr<framework::AssetPackage> eraSelectPackage() {
    auto package = std::make_shared<framework::AssetPackageSync>();
    const std::string& art = App::settings().assetPath;
    package->addSWF(ENVIRO_ID, art, "screens/EraSelect_Environment");
    package->addSWF(CHARACTERS_ID, art, "screens/EraSelect_Characters");
    for (const auto& theme : THEMES)
        package->addSWF(themeID(theme.era), THEME_PACK, theme.file);
    const char* audio = framework::AppSettings::PATH_AUDIO;
    package->addAudio(SFX_TRANSITION, audio, "ui/EraSelect_Transition.mp3");
    package->addAudio(SFX_CHALLENGES, audio, "ui/EraSelect_ModeChallenge.mp3");
    package->addAudio(SFX_DETAILS, audio, "ui/EraSelect_ModeDetails.mp3");
    package->addAudio(SFX_LOCKED, audio, "ui/EraSelect_Locked.mp3");
    // init fetches these three sounds under the same condition. The two tests must stay alike, or
    // init would ask for sounds that were never queued.
    if (hasPendingUnlock()) {
        package->addAudio(SFX_UNLOCK, audio, "ui/EraUnlock.mp3");
        package->addAudio(SFX_UNLOCK_FINAL, audio, "music/ThemeFreedomForAll_Unlock.mp3");
        package->addAudio(SFX_UNLOCK_CONFETTI, audio, "ui/EraUnlock_Confetti.mp3");
    }
    return package;
}

} // namespace

// A loop starts silent, and onChangeEra is what plays it and fades it up.
EraSelect::EraTheme::EraTheme(std::string id, int index, std::shared_ptr<MovieClip> clip)
    : id(std::move(id)), index(index), theme(std::make_shared<framework::AudioSWF>(std::move(clip))) {
    theme->setVolume(0);
}

// The fade starts at the level heard now and replaces a running one, so turning back midway makes
// no jump: at 0.5, a call with 0 runs from 0.5 by -0.5 over 40 frames.
void EraSelect::EraTheme::setVolume(int level) {
    const double from = theme->volume();
    tween.emplace(from, level - from, FADE_FRAMES, framework::Linear::easeNone);
}

void EraSelect::EraTheme::tick() {
    if (tween && !tween->complete())
        theme->setVolume(tween->nextFrame());
    // This holds for a loop that was never raised as well as for one that has faded out. A loop
    // played at level 0 therefore survives the next tick only if a fade has lifted it by then.
    if (theme->volume() == 0) {
        tween.reset();
        theme->stop();
    }
}

EraSelect::EraSelect() : AbstractAppScreen(eraSelectPackage()) {}

EraSelect::~EraSelect() {
    stopListening();
}

// Listeners are registered with a plain this pointer, so they must be gone before the screen is.
// Both close and the destructor call this; the null checks cover a screen whose init never ran.
void EraSelect::stopListening() {
    if (_enviro)
        _enviro->removeEventListenersOf(this);
    if (_menuButton)
        _menuButton->removeEventListenersOf(this);
    if (_tabDYK)
        _tabDYK->removeEventListenersOf(this);
}

void EraSelect::init(const Value& params) {
    _defaultMode = EraSelectPanel::DETAILS;
    _newUnlock = false;
    const bool given = !params.isNullish();
    const Value& era = params.get("era");
    _defaultEra = (given && era.isString() && !era.asString().empty()) ? era.asString() : DEFAULT_ERA;
    if (given) {
        // Parameters without a mode, or with an unknown one, give CHALLENGE. DETAILS stands only
        // when it is named or when there are no parameters at all.
        const Value& mode = params.get("challengeMode");
        const bool details = mode.isString() && mode.asString() == EraSelectPanel::DETAILS;
        _defaultMode = details ? EraSelectPanel::DETAILS : EraSelectPanel::CHALLENGE;
        _introMode = _defaultEra == WELCOME;
        if (_introMode)
            _defaultMode = EraSelectPanel::CHALLENGE;
    }
    // A pending unlock overrides the requested era, and the last in the list wins: with two
    // waiting, the second is shown. _introMode keeps its value, so a welcome still goes first in
    // open.
    auto* user = App::user();
    if (user && !user->newEraUnlocks.empty()) {
        _newUnlock = true;
        _defaultEra = user->newEraUnlocks.back();
    }

    _enviroLib = std::dynamic_pointer_cast<MovieClip>(assets->getSWF(ENVIRO_ID));
    // Missing art is logged and replaced by an empty clip, so the screen is still built and can be
    // left.
    if (!_enviroLib) {
        Log::write(std::string("[") + OWNER + "] the era landscape art did not load");
        _enviroLib = std::make_shared<MovieClip>();
    }
    _charLib = std::dynamic_pointer_cast<MovieClip>(assets->getSWF(CHARACTERS_ID));
    if (!_charLib) {
        Log::write(std::string("[") + OWNER + "] the era characters art did not load");
        _charLib = std::make_shared<MovieClip>();
    }

    _themes.clear();
    // Room for every loop is taken up front, so the entries do not move while the vector is
    // filled.
    _themes.reserve(THEMES.size());
    for (std::size_t i = 0; i < THEMES.size(); ++i) {
        auto clip = std::dynamic_pointer_cast<MovieClip>(assets->getSWF(themeID(THEMES[i].era)));
        if (!clip) {
            Log::write(std::string("[") + OWNER + "] the music " + THEMES[i].file + " did not load");
            // The empty clip keeps the loop's slot filled; skipping it would shift the later eras
            // to the wrong page.
            clip = std::make_shared<MovieClip>();
        }
        _themes.emplace_back(THEMES[i].era, int(i), clip);
    }

    _enviro = std::make_shared<EraSelectEnviro>();
    _enviro->welcomeMode = _introMode;
    auto& sounds = _enviro->soundFX;
    sounds.transition = assets->getAudio(SFX_TRANSITION);
    sounds.challenges = assets->getAudio(SFX_CHALLENGES);
    sounds.details = assets->getAudio(SFX_DETAILS);
    sounds.locked = assets->getAudio(SFX_LOCKED);
    if (user && !user->newEraUnlocks.empty()) {
        sounds.unlock = assets->getAudio(SFX_UNLOCK);
        sounds.unlockfinal = assets->getAudio(SFX_UNLOCK_FINAL);
        sounds.unlockconfetti = assets->getAudio(SFX_UNLOCK_CONFETTI);
        // For the last era the music waits: _finalEraUnlock holds the loop silent until the
        // landscape sends FINAL_ERA_UNLOCKED. The flag also keeps open from making the detour to
        // the map.
        if (user->isLastEraUnlocked(EraID::FREE_FOR_ALL)) {
            _finalEraUnlock = true;
            _enviro->addEventListener(EraSelectEvent::FINAL_ERA_UNLOCKED, this,
                                      &EraSelect::onFinalEraUnlocked);
        }
    }
    // Both listeners are in place before build, so an event sent while the landscape is being
    // built would reach them.
    _enviro->addEventListener(Event::CHANGE, this, &EraSelect::onChangeEra);
    _enviro->build(_enviroLib, _charLib);

    const auto& dims = App::settings().screenDimensions;
    const double height = dims ? dims->height : framework::AppSettings::MAX_HEIGHT;
    _menuButton = std::make_shared<framework::TouchyButton>(
        eraselect::clipOrStandIn(_enviroLib.get(), "menuButton", OWNER),
        App::sfx().getSFX(SFX::BUTTON_LG_PRESS), App::sfx().getSFX(SFX::BUTTON_LG_RELEASE));
    _menuButton->view->setX(0);
    _menuButton->view->setY(MENU_Y);
    _menuButton->addEventListener(platform::MouseEvent::CLICK, this, &EraSelect::onMenuClick);

    _tabDYK = eraselect::clipOrStandIn(_enviroLib.get(), "dykTab", OWNER);
    _tabDYK->setX(0);
    _tabDYK->setY(height - DYK_TAB_BOTTOM_GAP);
    eraselect::setText(_tabDYK.get(), "countText", std::to_string(user ? user->factCount() : 0), OWNER);
    _tabDYK->addEventListener(platform::MouseEvent::CLICK, this, &EraSelect::onClickDYK);

    _tabAchievements = eraselect::clipOrStandIn(_enviroLib.get(), "achievementsTab", OWNER);
    _tabAchievements->setX(0);
    // Stacked upwards from the facts tab: on a screen 640 high that tab stands at 520 and this one
    // at 418.
    _tabAchievements->setY(_tabDYK->y() - TABS_GAP);
    eraselect::setText(_tabAchievements.get(), "countText",
                       std::to_string(user ? user->achievementCount() : 0), OWNER);

    using framework::BasicTween;
    // Slides an item in from beyond the left edge to x 0: one 200 wide starts at -200 and travels
    // 200. The width is read here, so the count text has to be set before.
    const auto slide = [](const std::shared_ptr<platform::DisplayObject>& item, framework::EaseFunction ease,
                          int delay) {
        return Tweenable(BasicTween(-item->width(), item->width(), SLIDE_FRAMES, ease, delay), item,
                         Tweenable::X);
    };
    // The delays of 10, 15 and 20 frames bring in the menu button first, then the goals tab, then
    // the facts tab.
    _buildList = TweenList();
    _buildList.addTween(slide(_menuButton->view, framework::Quint::easeOut, MENU_DELAY));
    _buildList.addTween(slide(_tabAchievements, framework::Back::easeOut, GOALS_TAB_DELAY));
    _buildList.addTween(slide(_tabDYK, framework::Back::easeOut, FACTS_TAB_DELAY));
    _buildList.render();

    // The arrows stand halfway between the menu button and the goals tab.
    const double menuBottom = std::trunc(_menuButton->view->y() + _menuButton->view->height());
    // With the menu button ending at 100 and the goals tab at 418, the arrows stand at 100 + 159 =
    // 259.
    const double arrowY = menuBottom + std::trunc((_tabAchievements->y() - menuBottom) / 2);
    for (const auto& arrow : {_enviro->leftArrow(), _enviro->rightArrow()})
        if (arrow)
            arrow->view->setY(arrowY);

    addChild(_enviro);
    addChild(_menuButton->view);
    addChild(_tabAchievements);
    addChild(_tabDYK);
}

void EraSelect::open() {
    if (!_enviro)
        return;
    auto* user = App::user();
    if (_introMode) {
        App::dispatch().dispatchEvent(QuorvaleEvent(QuorvaleEvent::FADE_FROM_BLACK));
        playIntro();
    } else if (_newUnlock && !_finalEraUnlock && user && !user->hasPlayedNarration(_defaultEra)) {
        // The map introduces the new era first and comes back here for its unlock.
        App::state().callScreen(ScreenID::MAP, Value::object({{"era", _defaultEra}}));
        // Leaves before the timed event and the base open, so this visit is not counted; _timing
        // stays false and close has nothing to end.
        return;
    } else {
        _enviro->setDefaultEra(_defaultEra, _defaultMode);
    }
    if (auto* tracker = App::tracker()) {
        tracker->logTimedEvent(TrackingEvents::ERA_SELECT);
        _timing = true;
    }
    AbstractAppScreen::open();
}

void EraSelect::playIntro() {
    _enviro->welcomeMode = true;
    _enviro->playIntro();
    setCinemaMode(true);
}

// Hides or shows both tabs and the menu button. playIntro switches it on, so the welcome pan runs
// without them; passing false brings them back.
void EraSelect::setCinemaMode(bool value) {
    for (const auto& item : {_tabAchievements, _tabDYK})
        if (item)
            item->setVisible(!value);
    if (_menuButton)
        _menuButton->view->setVisible(!value);
}

// The old loop fades out while the new one fades in; tick runs every entry of _themes, so both
// fades advance together.
void EraSelect::onChangeEra(Event&) {
    if (_activeTheme)
        _activeTheme->setVolume(0);
    // During the welcome pan no page has music, so the old loop fades and nothing replaces it.
    if (_enviro->welcomeMode)
        return;
    const int page = _enviro->page();
    if (page < 0 || std::size_t(page) >= _themes.size())
        return;
    _activeTheme = &_themes[std::size_t(page)];
    // Set straight to 0 so the fade below starts from silence, even when this loop was still
    // fading out from an earlier visit.
    _activeTheme->theme->setVolume(0);
    _activeTheme->theme->play();
    // While the final unlock is pending the loop stays at 0, and the next tick stops it again.
    if (!_finalEraUnlock)
        _activeTheme->setVolume(1);
}

// Heard once: the listener is removed and the flag cleared before the music starts. play is needed
// again because tick has stopped the silent loop in the meantime.
void EraSelect::onFinalEraUnlocked(EraSelectEvent&) {
    _enviro->removeEventListener(EraSelectEvent::FINAL_ERA_UNLOCKED, this, &EraSelect::onFinalEraUnlocked);
    _finalEraUnlock = false;
    if (_activeTheme) {
        _activeTheme->theme->play();
        _activeTheme->setVolume(1);
    }
}

void EraSelect::setPaused(bool paused) {
    // The welcome pan has no music, so there may be no theme to fade.
    if (_activeTheme) {
        if (paused) {
            // Silent at once; the fade then stands at 0 and the next tick stops the loop.
            _activeTheme->theme->setVolume(0);
            _activeTheme->setVolume(0);
        } else {
            // The loop may still be running if no tick came between pausing and resuming, so it is
            // started only when it has stopped.
            if (!_activeTheme->theme->isPlaying() && !_finalEraUnlock)
                _activeTheme->theme->play();
            _activeTheme->setVolume(1);
        }
    }
    AbstractAppScreen::setPaused(paused);
}

void EraSelect::onClickDYK(platform::MouseEvent&) {
    // callScreen can lead to this screen being closed and released, so the handler holds a
    // reference to it until it returns.
    auto keep = sharedAs<EraSelect>();
    if (auto sound = App::sfx().getSFX(SFX::BUTTON_SM))
        sound->play();
    const auto& panel = _enviro ? _enviro->activePanel : nullptr;
    if (!panel)
        return;
    // These are the keys init reads. The fact book keeps them and hands them back when it closes,
    // which restores the same era and mode.
    App::state().callScreen(ScreenID::FACTBOOK,
                            Value::object({{"era", panel->eraID()}, {"challengeMode", panel->mode()}}));
}

void EraSelect::onMenuClick(platform::MouseEvent&) {
    auto keep = sharedAs<EraSelect>();
    App::state().callScreen(ScreenID::START);
}

void EraSelect::tick(double) {
    if (isDisposed() || !_enviro)
        return;
    // A click or an event handled below may replace this screen. The reference keeps the object
    // alive, and the isDisposed checks after each call stop the rest of the frame from running on
    // a closed one.
    auto keep = sharedAs<EraSelect>();
    _enviro->tick();
    if (isDisposed())
        return;
    _menuButton->tick();
    if (isDisposed())
        return;
    if (!_buildList.complete())
        _buildList.render();
    for (auto& theme : _themes)
        theme.tick();
}

void EraSelect::close() {
    // Ends the timed event only if open began it, and clears the flag so a second close cannot end
    // it twice.
    if (_timing) {
        if (auto* tracker = App::tracker())
            tracker->endTimedEvent(TrackingEvents::ERA_SELECT);
        _timing = false;
    }
    if (_enviro) {
        _enviro->removeEventListener(EraSelectEvent::FINAL_ERA_UNLOCKED, this,
                                     &EraSelect::onFinalEraUnlocked);
        _enviro->close();
    }
    stopListening();
    AbstractAppScreen::close();
}

} // namespace game
