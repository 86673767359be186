/*
 * Builds the pause overlay, with resume and quit buttons and a set of icon options for restart,
 * achievements, instructions and sound. init creates the controls, tick drives them, and their
 * handlers end in requests to the app state or a change of the user's sound setting. The options
 * share one handler that tells them apart by id, so an option's number, its icon frame and its
 * action have to stay in step. Since a control may close the menu from within its own tick,
 * _closed is tested between controls.
 */
#include "game/screens/PauseMenu.h"

#include "framework/app/App.h"
#include "framework/app/AppSettings.h"
#include "framework/app/AppState.h"
#include "framework/display/TouchyButton.h"
#include "framework/media/BasicSound.h"
#include "framework/net/AssetPackageSync.h"
#include "game/audio/SFX.h"
#include "game/audio/SoundFX.h"
#include "game/screens/GamePanel.h"
#include "game/screens/ScreenID.h"
#include "game/screens/challenge/Voriri.h"
#include "game/screens/overlay/PanelMotion.h"
#include "game/ui/FoldedButton.h"
#include "game/user/User.h"
#include "platform/core/Log.h"
#include "platform/display/MovieClip.h"
#include "platform/events/MouseEvent.h"

#include <cmath>
#include <string>

namespace game {

using framework::App;
using platform::Log;
using platform::MovieClip;
using platform::Value;

namespace {

constexpr const char* OPTION = "option";
constexpr const char* TOP = "top";

std::shared_ptr<framework::AssetPackage> menuPackage() {
    auto package = std::make_shared<framework::AssetPackageSync>();
    package->addSWF(PauseMenu::LIB, App::settings().assetPath, "screens/PauseMenu");
    package->addAudio(PauseMenu::SFX_PANEL, framework::AppSettings::PATH_AUDIO, "ui/Panel_OpenSmall.mp3");
    return package;
}

// Turns a missing id into an empty Value, so a request can be built without reading an empty
// optional.
Value optionalText(const std::optional<std::string>& text) {
    return text ? Value(*text) : Value();
}

} // namespace

PauseMenu::PauseMenu() : AbstractAppScreen(menuPackage()) {}

PauseMenu::~PauseMenu() = default;

void PauseMenu::init(const Value&) {
    _lib = std::dynamic_pointer_cast<MovieClip>(assets->getSWF(LIB));
    if (!_lib) {
        Log::write("[PauseMenu] the menu art did not load");
        _lib = std::make_shared<MovieClip>();
    }
    _panel = _art.clip(_lib.get(), "panel");
    // The panel's middle in its own coordinates, on a whole pixel: a width of 501 gives 250. The
    // header and both buttons are centred on it.
    const double half = std::trunc(_panel->width() / 2);
    const platform::Point centre = App::settings().center();
    _panel->setX(centre.x - half);
    // The resting place lies PANEL_DROP below the exact centre; open hands it to the rise as its
    // end.
    _restY = centre.y - std::trunc(_panel->height() / 2) + PANEL_DROP;
    _panel->setY(_restY);
    // The header keeps the y the art gives it.
    _header = _art.clip(_lib.get(), "header");
    _header->setX(half);
    _panel->addChild(_header);

    _buttonResume = std::make_shared<FoldedButton>(RESUME, FoldedButton::COLOR_PURPLE, BUTTON_WIDTH);
    _buttonQuit = std::make_shared<FoldedButton>(QUIT, FoldedButton::COLOR_RED, BUTTON_WIDTH);
    const auto& resumeView = _buttonResume->view();
    const auto& quitView = _buttonQuit->view();
    resumeView->setX(half - std::trunc(resumeView->width() / 2));
    resumeView->setY(BUTTON_Y);
    quitView->setX(half - std::trunc(quitView->width() / 2));
    // Quit is placed from Resume's real height, so the gap holds if the button art changes size.
    quitView->setY(BUTTON_Y + resumeView->height() + BUTTON_GAP);
    _buttonResume->addEventListener(platform::MouseEvent::CLICK, this, &PauseMenu::onResumeClick);
    _buttonQuit->addEventListener(platform::MouseEvent::CLICK, this, &PauseMenu::onQuitClick);
    _panel->addChild(resumeView);
    _panel->addChild(quitView);

    for (int i = 0; i < OPTION_COUNT; ++i) {
        const std::string id = OPTION + std::to_string(i);
        auto clip = _art.clip(_panel.get(), id);
        auto option = std::make_shared<framework::TouchyButton>(clip, App::sfx().getSFX(SFX::BUTTON_SM));
        // onOptionRelease chooses the action by this id, which is also the clip's name in the art.
        // Reordering the clips therefore moves the actions with them.
        option->id = id;
        option->addEventListener(platform::MouseEvent::MOUSE_UP, this, &PauseMenu::onOptionRelease);
        // Frames count from 1, so option0 shows frame 1. For the sound switch this is only a first
        // value, replaced by showSoundState.
        _art.clip(clip.get(), TOP)->gotoAndStop(i + 1);
        _options[static_cast<std::size_t>(i)] = option;
    }
    // The sound switch stays down while the sound is off, so its release must not lift it.
    _muteOption = _options.back();
    _muteOption->toggle = true;
    showSoundState();
}

// Reads the state from the user and not from the button, so the icon and the pressed look follow
// the stored setting. Without a user the sound counts as on.
void PauseMenu::showSoundState() {
    auto* user = App::user();
    const bool muted = user && user->mute();
    _muteOption->setPressed(muted);
    _art.clip(_muteOption->view.get(), TOP)->gotoAndStop(muted ? ICON_SOUND_OFF : ICON_SOUND_ON);
}

void PauseMenu::onResumeClick(platform::MouseEvent&) {
    App::state().closeOverlay();
}

void PauseMenu::onQuitClick(platform::MouseEvent&) {
    // Goes back to the era list at the era being played; with no current era the value is sent
    // empty.
    App::state().callScreen(ScreenID::ERA_SELECT, Value::object({{"era", optionalText(Voriri::currentEraID)},
                                                                 {"challengeMode", true}}));
}

void PauseMenu::onOptionRelease(platform::MouseEvent& event) {
    // The options are the event's own targets; anything else yields null and is ignored.
    auto* option = event.targetAs<framework::TouchyButton>();
    if (!option)
        return;
    if (option->id == "option0") {
        restart();
    } else if (option->id == "option1") {
        showGamePanel(GamePanel::ACHIEVEMENTS);
    } else if (option->id == "option2") {
        showGamePanel(GamePanel::INSTRUCTIONS);
    } else if (option->id == "option3") {
        if (auto* user = App::user())
            user->toggleMute();
        // Runs after the toggle so it shows the new setting. With no user nothing was toggled, and
        // this puts the switch back up with the sound-on icon.
        showSoundState();
    }
}

void PauseMenu::restart() {
    // Without a run there is nothing to start again; a request without its id would end the host.
    if (!Voriri::currentChallengeID) {
        Log::write("[PauseMenu] no challenge is running, so there is nothing to restart");
        App::state().closeOverlay();
        return;
    }
    // The check above is what allows the challenge id to be dereferenced here; the era may be
    // absent and goes through optionalText.
    App::state().callScreen(ScreenID::ERA_CHALLENGE,
                            Value::object({{"challenge", *Voriri::currentChallengeID},
                                           {"era", optionalText(Voriri::currentEraID)},
                                           {"refresh", true}}));
}

void PauseMenu::showGamePanel(const char* mode) {
    App::state().callOverlay(ScreenID::GAME_PANEL, Value::object({{"mode", mode}, {"bypassNoob", true}}));
}

void PauseMenu::open() {
    if (auto sound = assets->getAudio(SFX_PANEL))
        sound->play();
    _tween = PanelMotion::rise(_restY);
    // Steps the rise once before the panel is added, so it is not shown at rest first. This also
    // ticks every control once, so init must have built them.
    tick(0);
    addChild(_panel);
    AbstractAppScreen::open();
}

void PauseMenu::tick(double deltaTime) {
    AbstractAppScreen::tick(deltaTime);
    // Any control may close or replace the menu; nothing runs on it after that.
    for (const auto& button : {_buttonResume, _buttonQuit}) {
        // The braced list holds copies of both pointers, so a button stays alive through its own
        // tick even if a handler lets go of the member.
        if (_closed)
            return;
        if (button)
            button->tick();
    }
    for (const auto& option : _options) {
        if (_closed)
            return;
        if (option)
            option->tick();
    }
    if (_closed)
        return;
    // The rise is stepped after the controls, so a menu closed during this frame does not move its
    // panel again.
    if (_tween && !_tween->complete())
        _panel->setY(_tween->nextFrame());
}

void PauseMenu::close() {
    // Set first, so a tick that is still under way stops at its next check.
    _closed = true;
    _tween.reset();
    for (const auto& button : {_buttonResume, _buttonQuit})
        if (button) {
            button->removeEventListenersOf(this);
            button->dispose();
        }
    // The sound switch is one of these options too, so _muteOption needs no cleanup of its own.
    for (const auto& option : _options)
        if (option) {
            option->removeEventListenersOf(this);
            option->dispose();
        }
    AbstractAppScreen::close();
}

} // namespace game
