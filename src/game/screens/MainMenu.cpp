/*
 * Runs the settings panel and the text pages that open above it. init() builds and places the
 * parts, open() slides the panel in and connects its controls, and tick() moves everything frame
 * by frame. The sound and vibration switches change the user's settings, and updateToggles() then
 * redraws both from them. A text page lives in a web view that openWebView() creates and
 * closeWebView() disposes of, with _pageOpen marking the time between. The page's close button
 * leads back to the panel, while the done button closes the whole overlay.
 */
#include "game/screens/MainMenu.h"

#include "framework/app/App.h"
#include "framework/app/AppSettings.h"
#include "framework/app/AppState.h"
#include "framework/display/Timeline.h"
#include "framework/display/TouchyButton.h"
#include "framework/media/BasicSound.h"
#include "framework/motion/easing/Back.h"
#include "framework/motion/easing/Quint.h"
#include "framework/net/AssetPackageSync.h"
#include "game/audio/SFX.h"
#include "game/audio/SoundFX.h"
#include "game/screens/overlay/PanelMotion.h"
#include "game/ui/FoldedButton.h"
#include "game/user/User.h"
#include "platform/device/WebView.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"

#include <cmath>

namespace game {

using framework::App;
using platform::MouseEvent;
using platform::MovieClip;

namespace {

// Back has a second, tunable ease-out; this is the standard one.
constexpr framework::EaseFunction BACK_OUT = &framework::Back::easeOut;

// The two pages are packaged as text under the ids that openWebView() is given, so pageText() can
// read them without a network request.
std::shared_ptr<framework::AssetPackage> menuPackage() {
    auto package = std::make_shared<framework::AssetPackageSync>();
    package->addSWF(MainMenu::LIB, App::settings().assetPath, "screens/MainMenu");
    package->addAudio(MainMenu::SFX_PANEL, framework::AppSettings::PATH_AUDIO, "ui/Panel_Open.mp3");
    package->addText(MainMenu::PAGE_PRIVACY, "docs/", "privacy.html");
    package->addText(MainMenu::PAGE_TERMS, "docs/", "terms.html");
    return package;
}

} // namespace

MainMenu::MainMenu() : AbstractAppScreen(menuPackage()) {}

MainMenu::~MainMenu() = default;

// Has no value if the package holds no such text; openWebView() then loads an empty page.
std::optional<std::string> MainMenu::pageText(const std::string& pageID) const {
    return assets->getText(pageID);
}

void MainMenu::init(const platform::Value& params) {
    AbstractAppScreen::init(params);
    auto lib = std::dynamic_pointer_cast<MovieClip>(assets->getSWF(LIB));
    const auto& settings = App::settings();
    const platform::Point centre = settings.center();

    _panel = _art.clip(lib.get(), "panel");
    // Cutting the half sizes to whole numbers adds no fraction of a pixel to the centre, which
    // could blur the art.
    _panel->setX(centre.x - std::trunc(_panel->width() / 2));
    _panel->setY(centre.y - std::trunc(_panel->height() / 2));
    // Measured before the done button is added, since a child can enlarge its parent's bounds.
    const double panelWidth = _panel->width();
    const double panelHeight = _panel->height();

    _loading = _art.clip(lib.get(), "loading");
    _loading->setX(centre.x);
    _loading->setY(centre.y);

    _closeButton = std::make_shared<framework::TouchyButton>(_art.clip(lib.get(), "close"),
                                                             App::sfx().getSFX(SFX::BUTTON_LG_PRESS),
                                                             App::sfx().getSFX(SFX::BUTTON_LG_RELEASE));
    _closeButton->view->setX(CLOSE_X);
    _closeButton->view->setY(CLOSE_Y);
    _closeButton->addEventListener(MouseEvent::CLICK, this, &MainMenu::onPageClose);

    _buttonDone = std::make_unique<FoldedButton>(DONE_LABEL, FoldedButton::COLOR_PURPLE, DONE_WIDTH);
    _buttonDone->view()->setX(std::trunc(panelWidth / 2) - DONE_WIDTH / 2);
    _buttonDone->view()->setY(panelHeight - DONE_BOTTOM);
    _buttonDone->addEventListener(MouseEvent::CLICK, this, &MainMenu::onDone);
    _panel->addChild(_buttonDone->view());

    _dim = std::make_shared<platform::Shape>();
    auto& g = _dim->graphics();
    g.beginFill(0x000000);
    // Covers the full screen, or the largest supported size when the screen's dimensions are not
    // known.
    g.drawRect(
        0, 0,
        settings.screenDimensions ? settings.screenDimensions->width : framework::AppSettings::MAX_WIDTH,
        settings.screenDimensions ? settings.screenDimensions->height : framework::AppSettings::MAX_HEIGHT);
    g.endFill();

    _xMute = std::make_shared<framework::Timeline>(_art.clip(_panel.get(), "xSound"));
    _xVibe = std::make_shared<framework::Timeline>(_art.clip(_panel.get(), "xVibration"));
}

void MainMenu::open() {
    // Reads the resting y set in init(), so it has to run before a tick moves the panel.
    _tween.emplace(PanelMotion::rise(_panel->y()));
    if (auto sound = assets->getAudio(SFX_PANEL))
        sound->play();
    _art.clip(_panel.get(), "toggleSound")
        ->addEventListener(MouseEvent::CLICK, this, &MainMenu::onToggleSound);
    _art.clip(_panel.get(), "toggleVibration")
        ->addEventListener(MouseEvent::CLICK, this, &MainMenu::onToggleVibration);
    _art.clip(_panel.get(), "privacy")->addEventListener(MouseEvent::CLICK, this, &MainMenu::onPrivacy);
    _art.clip(_panel.get(), "terms")->addEventListener(MouseEvent::CLICK, this, &MainMenu::onTerms);
    // One tick at once, so the panel starts on its first slide position.
    tick(0);
    // The switches appear in their final state; only later changes are played.
    updateToggles(true);
    addChild(_panel);
    AbstractAppScreen::open();
}

void MainMenu::tick(double deltaTime) {
    AbstractAppScreen::tick(deltaTime);
    // The buttons are disposed of in close(), so nothing below may run afterwards.
    if (_closed)
        return;
    if (_tween && !_tween->complete())
        _panel->setY(_tween->nextFrame());
    if (_pageOpen) {
        // These thresholds are the same delays that the loading and close tweens were given, so
        // each clip appears about when its own motion begins.
        ++_pageFrames;
        if (_pageFrames > LOADING_DELAY)
            _loading->setVisible(true);
        if (_pageFrames > CLOSE_DELAY)
            _closeButton->view->setVisible(true);
        if (_buttonTween && !_buttonTween->complete())
            _closeButton->view->setY(_buttonTween->nextFrame());
        if (_dimTween && !_dimTween->complete())
            _dim->setAlpha(_dimTween->nextFrame());
        if (_loadingTween && !_loadingTween->complete()) {
            const double scale = _loadingTween->nextFrame();
            _loading->setScaleX(scale);
            _loading->setScaleY(scale);
        }
    }
    _closeButton->tick();
    _buttonDone->tick();
}

// Both timelines use frame 1 for off and the last frame for on. Switching off jumps there at once,
// while switching on plays unless snap is set. Without a user, sound and vibration both count as
// on.
void MainMenu::updateToggles(bool snap) {
    const auto* user = App::user();
    const bool muted = user && user->mute();
    const bool vibrate = !user || user->vibrate();
    if (muted)
        _xMute->gotoAndStop(1);
    else if (snap)
        _xMute->gotoAndStop(_xMute->totalFrames());
    else
        _xMute->play();
    if (!vibrate)
        _xVibe->gotoAndStop(1);
    else if (snap)
        _xVibe->gotoAndStop(_xVibe->totalFrames());
    else
        _xVibe->play();
}

void MainMenu::onToggleSound(MouseEvent&) {
    if (_closed)
        return;
    // Without a user nothing is stored, and the switches are redrawn unchanged.
    if (auto* user = App::user())
        user->toggleMute();
    updateToggles(false);
}

void MainMenu::onToggleVibration(MouseEvent&) {
    if (_closed)
        return;
    if (auto* user = App::user())
        user->toggleVibrate();
    updateToggles(false);
}

void MainMenu::onPrivacy(MouseEvent&) {
    openWebView(PAGE_PRIVACY);
}

void MainMenu::onTerms(MouseEvent&) {
    openWebView(PAGE_TERMS);
}

// Turns layout units into the scaled pixels of the view port. With a margin of 20, for example, a
// screen 1000 wide at scale 2 gives x = 40 and width = 1920. The height does not depend on top, so
// a page can be parked and brought in without changing size.
platform::Rectangle MainMenu::pageRect(double top) const {
    const auto& settings = App::settings();
    const double width =
        settings.screenDimensions ? settings.screenDimensions->width : framework::AppSettings::MAX_WIDTH;
    const double height =
        settings.screenDimensions ? settings.screenDimensions->height : framework::AppSettings::MAX_HEIGHT;
    const double s = settings.scale;
    return {PAGE_MARGIN * s, top * s, (width - 2 * PAGE_MARGIN) * s, (height - PAGE_TOP - PAGE_MARGIN) * s};
}

void MainMenu::openWebView(const std::string& pageID) {
    // One page at a time: a second request is ignored until closeWebView() has run.
    if (_closed || _pageOpen || !platform::WebView::isSupported())
        return;
    _webView = platform::WebView::create();
    if (!_webView)
        return;
    // Links inside the pages lead nowhere: every navigation a page starts is cancelled.
    _webView->addEventListener(platform::LocationChangeEvent::LOCATION_CHANGING, this,
                               &MainMenu::onLocationChanging);
    _webView->addEventListener(platform::Event::COMPLETE, this, &MainMenu::onPageLoaded);
    const auto& settings = App::settings();
    _webView->setContentScale(settings.scale);
    const double screenHeight =
        settings.screenDimensions ? settings.screenDimensions->height : framework::AppSettings::MAX_HEIGHT;
    // Parks the view just below the screen while it loads; onPageLoaded() moves it into place.
    _webView->setViewPort(pageRect(screenHeight));
    _webView->setStage(stage());
    _webView->loadString(pageText(pageID).value_or(""));
    _pageOpen = true;
    _pageFrames = 0;
    _dim->setAlpha(0);
    // The order of adding sets the stacking: the dimming lies over the panel, the loading clip
    // over that, and the close button on top.
    addChild(_dim);
    _loading->setVisible(false);
    addChild(_loading);
    _closeButton->view->setVisible(false);
    _closeButton->view->setY(CLOSE_FROM_Y);
    addChild(_closeButton->view);
    // The delays of the next two tweens match the frame counts in tick(), which starts again from
    // 0 with each page.
    _dimTween.emplace(0, DIM_ALPHA, DIM_FRAMES, &framework::Quint::easeOut);
    _loadingTween.emplace(LOADING_FROM_SCALE, LOADING_GROW, LOADING_FRAMES, BACK_OUT, LOADING_DELAY);
    _buttonTween.emplace(CLOSE_FROM_Y, CLOSE_DROP, CLOSE_FRAMES, BACK_OUT, CLOSE_DELAY);
}

void MainMenu::onPageLoaded(platform::Event&) {
    // Keeps the size and changes just the top, from the screen's lower edge to PAGE_TOP.
    if (_webView)
        _webView->setViewPort(pageRect(PAGE_TOP));
}

void MainMenu::onLocationChanging(platform::LocationChangeEvent& event) {
    event.preventDefault();
}

// Does nothing when no page is open, so close() can call it at any time, even before init() has
// made the buttons. The close button and the loading clip are taken off but kept for the next
// page.
void MainMenu::closeWebView() {
    if (!_pageOpen)
        return;
    _pageOpen = false;
    // Dropping the tweens lets the next page start its own from the beginning.
    _dimTween.reset();
    _loadingTween.reset();
    _buttonTween.reset();
    if (_webView) {
        // Listeners go first, so disposing of the view cannot call back into this screen.
        _webView->removeEventListenersOf(this);
        _webView->dispose();
        _webView.reset();
    }
    removeChild(_closeButton->view.get());
    removeChild(_loading.get());
    removeChild(_dim.get());
}

void MainMenu::onPageClose(MouseEvent&) {
    closeWebView();
}

void MainMenu::onDone(MouseEvent&) {
    if (_closed)
        return;
    App::state().closeOverlay();
}

void MainMenu::close() {
    // Has to come before the close button is disposed of, because an open page still has it on
    // display.
    closeWebView();
    _closed = true;
    // Looks the clips up by path and skips what is not found, so closing also works on an
    // incomplete panel.
    if (_panel)
        for (const char* name : {"toggleSound", "toggleVibration", "privacy", "terms"})
            if (auto target = _panel->findByPath(name))
                target->removeEventListenersOf(this);
    if (_buttonDone) {
        _buttonDone->removeEventListenersOf(this);
        _buttonDone->dispose();
    }
    if (_closeButton) {
        _closeButton->removeEventListenersOf(this);
        _closeButton->dispose();
    }
    AbstractAppScreen::close();
}

} // namespace game
