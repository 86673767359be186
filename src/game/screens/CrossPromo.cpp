/*
 * Shows a card that rises to the middle of the screen, with a close button that follows it. init()
 * builds the card, the button and the tween, and leaves the card at the start of its rise; each
 * tick() then moves it one step through render(). A tap on the card resolves a store link from the
 * build's store id and the promotion settings, while the close button asks the app state to close
 * the overlay. close() may arrive in the middle of a tick, so a flag guards the rest of it.
 */
#include "game/screens/CrossPromo.h"

#include "framework/app/App.h"
#include "framework/app/AppOS.h"
#include "framework/app/AppSettings.h"
#include "framework/app/AppState.h"
#include "framework/display/TouchyButton.h"
#include "framework/media/BasicSound.h"
#include "framework/motion/easing/Back.h"
#include "framework/net/AssetPackageSync.h"
#include "game/StoreSettings.h"
#include "game/audio/SFX.h"
#include "game/audio/SoundFX.h"
#include "platform/core/Log.h"
#include "platform/device/StoreLinks.h"
#include "platform/display/MovieClip.h"
#include "platform/events/MouseEvent.h"

#include <cmath>

namespace game {

using framework::App;
using platform::Log;
using platform::MovieClip;

namespace {

constexpr framework::EaseFunction BACK_OUT = &framework::Back::easeOut;

std::shared_ptr<framework::AssetPackage> promoPackage() {
    auto package = std::make_shared<framework::AssetPackageSync>();
    package->addSWF(CrossPromo::LIB, App::settings().assetPath, "screens/CrossPromo");
    package->addAudio(CrossPromo::SFX_PANEL, framework::AppSettings::PATH_AUDIO, "ui/Panel_OpenSmall.mp3");
    return package;
}

} // namespace

CrossPromo::CrossPromo(PromoSettings settings)
    : AbstractAppScreen(promoPackage()), _settings(std::move(settings)) {}

CrossPromo::~CrossPromo() = default;

// The first id that matches decides alone: a build with the Android id but no package id gets no
// link, even if a Kindle link is set. An id that matches neither gives none as well.
std::optional<std::string> CrossPromo::storeLink(const std::optional<std::string>& storeID,
                                                 const PromoSettings& settings) {
    // An id the build leaves empty never matches.
    if (!storeID || storeID->empty())
        return std::nullopt;
    if (*storeID == settings.androidStoreID) {
        if (settings.promoPackageID.empty())
            return std::nullopt;
        return StoreSettings::ANDROID_PAGE + settings.promoPackageID;
    }
    if (*storeID == settings.kindleStoreID) {
        if (settings.promoKindleLink.empty())
            return std::nullopt;
        return settings.promoKindleLink;
    }
    return std::nullopt;
}

void CrossPromo::init(const platform::Value&) {
    auto lib = std::dynamic_pointer_cast<MovieClip>(assets->getSWF(LIB));
    // An empty clip stands in for missing art, so the lookups below always have a library to
    // search.
    if (!lib) {
        Log::write("[CrossPromo] the card art did not load");
        lib = std::make_shared<MovieClip>();
    }
    const auto& settings = App::settings();
    const platform::Point centre = settings.center();
    _promoView = _art.clip(lib.get(), "promoCard");
    // Placed by its top-left corner, with the half size cut to a whole number: a card 301 wide
    // moves left of the centre by 150.
    _promoView->setX(centre.x - std::trunc(_promoView->width() / 2));
    _restY = centre.y - std::trunc(_promoView->height() / 2);
    _promoView->setY(_restY);

    if (settings.os == framework::AppOS::ANDROID) {
        _promoView->gotoAndStop(FRAME_STORE);
        _promoView->addEventListener(platform::MouseEvent::CLICK, this, &CrossPromo::onCardTap);
    } else {
        _promoView->gotoAndStop(FRAME_PLAIN);
    }

    _closeButton = std::make_shared<framework::TouchyButton>(_art.clip(lib.get(), "close"),
                                                             App::sfx().getSFX(SFX::BUTTON_LG_PRESS),
                                                             App::sfx().getSFX(SFX::BUTTON_LG_RELEASE));
    _closeButton->addEventListener(platform::MouseEvent::CLICK, this, &CrossPromo::onCloseClick);

    const double screenHeight = settings.screenDimensions ? settings.screenDimensions->height : 0;
    const double startY = std::trunc(screenHeight - RISE_FROM_BOTTOM);
    // The tween takes a start and a change, not an end. On a screen 768 high with a rest position
    // of 200, it starts at 718 and changes by -518; the easing overshoots the rest position before
    // it settles.
    _tweenPromo.emplace(startY, _restY - startY, RISE_FRAMES, BACK_OUT);

    // Runs before the card is added, so the card first appears at the start of its rise and not at
    // rest.
    render();
    addChild(_promoView);
    addChild(_closeButton->view);
}

void CrossPromo::render() {
    // Each call uses up one tween step. After the last one the card keeps its position, and the
    // button is still placed from it.
    if (_tweenPromo && !_tweenPromo->complete())
        _promoView->setY(_tweenPromo->nextFrame());
    _closeButton->view->setX(_promoView->x() + CLOSE_OFFSET);
    _closeButton->view->setY(_promoView->y() + CLOSE_OFFSET);
}

void CrossPromo::onCardTap(platform::MouseEvent&) {
    // The card stays up; the store opens outside the game.
    if (auto link = storeLink(App::storeID(), _settings))
        platform::StoreLinks::open(*link);
    else
        Log::write("[CrossPromo] this build has no store link for the promoted app");
}

void CrossPromo::onCloseClick(platform::MouseEvent&) {
    App::state().closeOverlay();
}

void CrossPromo::open() {
    if (auto sound = assets->getAudio(SFX_PANEL))
        sound->play();
    AbstractAppScreen::open();
}

void CrossPromo::tick(double deltaTime) {
    AbstractAppScreen::tick(deltaTime);
    if (_closed || !_closeButton)
        return;
    _closeButton->tick();
    // The button's tick can deliver the click that closes this screen, so the flag is read again
    // before anything is moved.
    if (_closed)
        return;
    render();
}

void CrossPromo::close() {
    _closed = true;
    _tweenPromo.reset();
    // The null checks let close() run on a screen whose init() never did.
    if (_promoView)
        _promoView->removeEventListenersOf(this);
    if (_closeButton) {
        _closeButton->removeEventListenersOf(this);
        _closeButton->dispose();
    }
    AbstractAppScreen::close();
}

} // namespace game
