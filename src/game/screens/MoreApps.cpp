/*
 * Shows a panel of promoted apps chosen by operating system and opens the store link of the one
 * tapped. init turns the settings into entries, gives each a row of the art and adds DONE; open
 * starts the panel's rise and tick steps it. Rows carry no index: a tap finds its entry through
 * the frame of the row's icon clip, so those frames must stay unique and unchanged after init.
 * init has to run before open, which needs the panel and its resting y.
 */
#include "game/screens/MoreApps.h"

#include "framework/app/App.h"
#include "framework/app/AppOS.h"
#include "framework/app/AppSettings.h"
#include "framework/app/AppState.h"
#include "framework/media/BasicSound.h"
#include "framework/net/AssetPackageSync.h"
#include "game/screens/overlay/PanelMotion.h"
#include "game/ui/FoldedButton.h"
#include "platform/core/Log.h"
#include "platform/device/StoreLinks.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/events/MouseEvent.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace game {

using framework::App;
using platform::Log;
using platform::MovieClip;

namespace {

constexpr const char* ROW = "app";
constexpr const char* ICONS = "icons";
constexpr const char* NAME_TEXT = "nameText";

// Runs while the base class is being constructed, before any member exists, so it can rely only on
// constants and the app's settings, which must be ready by then.
std::shared_ptr<framework::AssetPackage> listPackage() {
    auto package = std::make_shared<framework::AssetPackageSync>();
    package->addSWF(MoreApps::LIB, App::settings().assetPath, "screens/MoreApps");
    package->addAudio(MoreApps::SFX_PANEL, framework::AppSettings::PATH_AUDIO, "ui/Panel_OpenSmall.mp3");
    return package;
}

std::string upper(std::string text) {
    // The unsigned char matters: toupper is undefined for negative values, which a plain char can
    // hold. It works byte by byte, so in the default C locale only the letters a to z change and
    // UTF-8 sequences pass through whole.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

} // namespace

MoreApps::MoreApps(PromoSettings settings)
    : AbstractAppScreen(listPackage()), _settings(std::move(settings)) {}

MoreApps::~MoreApps() = default;

std::vector<MoreApps::AppInfo> MoreApps::appsFor(const std::optional<std::string>& os,
                                                 const PromoSettings& settings) {
    // Stays null for another system or when none is known, since an empty optional equals neither
    // name; the result is then an empty list.
    const std::vector<PromotedApp>* list = nullptr;
    if (os == framework::AppOS::ANDROID)
        list = &settings.androidApps;
    else if (os == framework::AppOS::IOS)
        list = &settings.iosApps;
    std::vector<AppInfo> apps;
    if (list)
        for (std::size_t i = 0; i < list->size(); ++i)
            apps.emplace_back(static_cast<int>(i) + 1, (*list)[i].name, (*list)[i].url);
    return apps;
}

void MoreApps::init(const platform::Value&) {
    _lib = std::dynamic_pointer_cast<MovieClip>(assets->getSWF(LIB));
    if (!_lib) {
        Log::write("[MoreApps] the list art did not load");
        _lib = std::make_shared<MovieClip>();
    }
    _panel = _art.clip(_lib.get(), "panel");
    // Measured before the button and rows are added, so they cannot influence the size used for
    // the layout.
    const double width = _panel->width();
    const double height = _panel->height();
    const platform::Point centre = App::settings().center();
    _panel->setX(centre.x - std::trunc(width / 2));
    _restY = centre.y - std::trunc(height / 2);
    _panel->setY(_restY);

    _buttonDone = std::make_shared<FoldedButton>(DONE, FoldedButton::COLOR_PURPLE, DONE_WIDTH);
    // Centres the button by its nominal width: a panel 500 wide gives 250 - 115 = 135.
    _buttonDone->view()->setX(std::trunc(width / 2) - DONE_WIDTH / 2.0);
    _buttonDone->view()->setY(height - DONE_RISE);
    _buttonDone->addEventListener(platform::MouseEvent::CLICK, this, &MoreApps::onDoneClick);
    _panel->addChild(_buttonDone->view());

    _apps = appsFor(App::settings().os, _settings);
    if (_apps.size() > ROW_COUNT) {
        Log::write("[MoreApps] the list has room for " + std::to_string(ROW_COUNT) +
                   " apps; the rest are left out");
        // Rows are looked up by number in the art, so an entry past the last one would have no
        // clip of its own.
        _apps.erase(_apps.begin() + ROW_COUNT, _apps.end());
    }
    double y = FIRST_ROW_Y;
    for (std::size_t i = 0; i < _apps.size(); ++i) {
        // Row names count from 0 but icon frames from 1: the first entry uses app0 with frame 1.
        auto row = _art.clip(_lib.get(), ROW + std::to_string(i));
        _art.clip(row.get(), ICONS)->gotoAndStop(_apps[i].iconFrame);
        _art.text(row.get(), NAME_TEXT)->setText(upper(_apps[i].name));
        row->setX(std::trunc(width / 2) - std::trunc(row->width() / 2));
        row->setY(y);
        // Each row starts below the real height of the one before, on a whole pixel: 115 + 80.5 +
        // 10 = 205.5 becomes 205.
        y = std::trunc(y + row->height() + ROW_GAP);
        row->addEventListener(platform::MouseEvent::CLICK, this, &MoreApps::onRowTap);
        _panel->addChild(row);
        _rows.push_back(row);
    }
}

void MoreApps::onRowTap(platform::MouseEvent& event) {
    // The current target is the row the listener was added to, even when the tap landed on its
    // icon or text.
    auto* row = event.currentTargetAs<MovieClip>();
    if (!row)
        return;
    // The row is known by the icon it shows.
    const int frame = _art.clip(row, ICONS)->currentFrame();
    const auto app =
        std::find_if(_apps.begin(), _apps.end(), [&](const AppInfo& a) { return a.iconFrame == frame; });
    if (app == _apps.end())
        return;
    if (app->url.empty())
        Log::write("[MoreApps] this build has no store link for \"" + app->name + "\"");
    else
        platform::StoreLinks::open(app->url);
}

void MoreApps::onDoneClick(platform::MouseEvent&) {
    App::state().closeOverlay();
}

void MoreApps::open() {
    if (auto sound = assets->getAudio(SFX_PANEL))
        sound->play();
    _tween = PanelMotion::rise(_restY);
    // Moves the panel to the first step of the rise before it is added; otherwise it would appear
    // at the resting place init gave it.
    tick(0);
    addChild(_panel);
    AbstractAppScreen::open();
}

void MoreApps::tick(double deltaTime) {
    AbstractAppScreen::tick(deltaTime);
    if (_closed)
        return;
    if (_tween && !_tween->complete())
        _panel->setY(_tween->nextFrame());
    // DONE comes last because its click closes the overlay, and nothing after it touches the
    // screen.
    if (_buttonDone)
        _buttonDone->tick();
}

void MoreApps::close() {
    _closed = true;
    _tween.reset();
    for (const auto& row : _rows)
        row->removeEventListenersOf(this);
    if (_buttonDone) {
        _buttonDone->removeEventListenersOf(this);
        _buttonDone->dispose();
    }
    AbstractAppScreen::close();
}

} // namespace game
