/*
 * Plays a queue of credits one after another and then asks for the start screen. init() fills the
 * queue, open() shows the first credit, and a credit reports its end through a callback that
 * starts the fade; tick() runs the fade and calls nextLogo() when it is done. A press on the stage
 * calls nextLogo() directly, without a fade. Once close() has set the closed flag, late callbacks
 * and presses do nothing.
 */
#include "game/screens/Credits.h"

#include "framework/app/App.h"
#include "framework/app/AppSettings.h"
#include "framework/app/AppState.h"
#include "framework/media/BasicSound.h"
#include "framework/motion/easing/Quint.h"
#include "framework/net/AssetPackageSync.h"
#include "game/audio/SFX.h"
#include "game/audio/SoundFX.h"
#include "game/screens/ScreenID.h"
#include "game/screens/credits/AbstractCredit.h"
#include "game/screens/credits/CreditClip.h"
#include "game/screens/credits/CreditVideo.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"

namespace game {

using framework::App;
using platform::MovieClip;

namespace {

std::shared_ptr<framework::AssetPackage> creditsPackage() {
    auto package = std::make_shared<framework::AssetPackageSync>();
    package->addSWF(Credits::LIB, App::settings().assetPath, "screens/Credits");
    return package;
}

} // namespace

Credits::Credits() : AbstractAppScreen(creditsPackage()) {}

Credits::~Credits() {
    // Covers a screen destroyed without close(); the weak pointer yields nothing if the stage has
    // gone first.
    if (auto stage = _stage.lock())
        stage->removeEventListenersOf(this);
}

void Credits::init(const platform::Value& params) {
    AbstractAppScreen::init(params);
    auto lib = std::dynamic_pointer_cast<MovieClip>(assets->getSWF(LIB));
    const auto& screen = App::settings().screenDimensions;
    _tint = std::make_shared<platform::Shape>();
    auto& g = _tint->graphics();
    g.beginFill(0x000000);
    g.drawRect(0, 0, screen ? screen->width : framework::AppSettings::MAX_WIDTH,
               screen ? screen->height : framework::AppSettings::MAX_HEIGHT);
    g.endFill();

    // The callback holds a bare this, so a credit must not call it once the screen is gone.
    auto callback = [this] { onLogoComplete(); };
    if (App::settings().os == OS_IOS)
        _credits.push_back(std::make_unique<CreditVideo>(this, callback));
    else
        _credits.push_back(std::make_unique<CreditClip>(this, callback, _art.clip(lib.get(), BRAND_CLIP)));
    _credits.push_back(std::make_unique<CreditClip>(this, callback, _art.clip(lib.get(), MAKER_CLIP)));
}

void Credits::open() {
    if (auto* stage = this->stage()) {
        auto shared = stage->sharedAs<platform::Stage>();
        _stage = shared;
        stage->addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &Credits::onStagePress);
    }
    nextLogo();
    // nextLogo() may lead to the screen being closed, and a closed screen must not open or start
    // the drone.
    if (_closed)
        return;
    AbstractAppScreen::open();
    if (auto drone = App::sfx().getSFX(SFX::CREDIT_DRONE))
        drone->play();
}

void Credits::tick(double deltaTime) {
    AbstractAppScreen::tick(deltaTime);
    // One tween step per tick, so the fade's length counts ticks, not seconds; deltaTime plays no
    // part in it.
    if (_tween && _tint)
        _tint->setAlpha(_tween->nextFrame());
    if (_tween && _tween->complete()) {
        _tween.reset();
        nextLogo();
    }
}

void Credits::nextLogo() {
    if (_closed)
        return;
    // Drops a fade still running after a press; otherwise its end would skip the credit about to
    // be shown.
    _tween.reset();
    removeChildren();
    // Moved out first, so the member is already null while the old credit closes.
    if (auto previous = std::move(_activeCredit))
        previous->close();
    if (_credits.empty()) {
        App::state().callScreen(ScreenID::START);
        return;
    }
    _activeCredit = std::move(_credits.front());
    _credits.pop_front();
    if (const auto& view = _activeCredit->view()) {
        const platform::Point centre = App::settings().center();
        view->setX(centre.x);
        view->setY(centre.y);
        addChild(view);
    }
    _activeCredit->open();
}

void Credits::onLogoComplete() {
    if (_closed || !_tint)
        return;
    // The previous fade left the layer opaque, so it is cleared before it goes on top.
    _tint->setAlpha(0);
    addChild(_tint);
    _tween.emplace(0, 1, FADE_FRAMES, &framework::Quint::easeIn, FADE_DELAY);
}

void Credits::onStagePress(platform::MouseEvent&) {
    nextLogo();
}

void Credits::close() {
    _closed = true;
    _tween.reset();
    if (auto stage = _stage.lock())
        stage->removeEventListenersOf(this);
    if (auto credit = std::move(_activeCredit))
        credit->close();
    AbstractAppScreen::close();
}

} // namespace game
