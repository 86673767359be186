/*
 * Lays out the fact book as a row of era columns that drop in together, and routes clicks from
 * them to the fact card overlay. init builds the columns from the art library and moves their
 * entrance tweens into _buildList, which tick then plays. The parameters received are kept
 * untouched and given back to era selection on closing. Once close has set _closed, ticks and
 * clicks on a fact do nothing more.
 */
#include "game/screens/FactBook.h"

#include "framework/app/App.h"
#include "framework/app/AppSettings.h"
#include "framework/app/AppState.h"
#include "framework/display/Timeline.h"
#include "framework/display/TouchyButton.h"
#include "framework/media/BasicSound.h"
#include "framework/motion/easing/Back.h"
#include "framework/net/AssetPackageSync.h"
#include "game/audio/SFX.h"
#include "game/audio/SoundFX.h"
#include "game/screens/ScreenID.h"
#include "game/screens/era/EraData.h"
#include "game/screens/era/Eras.h"
#include "game/screens/factbook/FactPanel.h"
#include "platform/core/Log.h"
#include "platform/display/MovieClip.h"
#include "platform/events/MouseEvent.h"

#include <algorithm>
#include <cmath>

namespace game {

using framework::App;
using platform::MovieClip;
using platform::Value;

namespace {

// The ids given here are the ones init and open use to fetch the art and the opening sound.
std::shared_ptr<framework::AssetPackage> bookPackage() {
    auto package = std::make_shared<framework::AssetPackageSync>();
    package->addSWF(FactBook::LIB, App::settings().assetPath, "screens/FactBook");
    package->addAudio(FactBook::SFX_OPEN, framework::AppSettings::PATH_AUDIO, "ui/FactBook.mp3");
    return package;
}

} // namespace

FactBook::FactBook() : AbstractAppScreen(bookPackage()) {}

// Defined here because destroying the unique_ptr columns needs the full FactPanel type, which the
// header only declares.
FactBook::~FactBook() = default;

// Rounding up and the extra 1 make the five columns together at least as wide as the held width:
// 1024 gives 204.8, then 205, then 206, and 5 × 206 = 1030. Widths below 960 give 193, those above
// 1136 give 229.
int FactBook::columnWidth(double screenWidth) {
    const int width = static_cast<int>(std::clamp<double>(screenWidth, MIN_WIDTH, MAX_WIDTH));
    return static_cast<int>(std::ceil(width / static_cast<double>(COLUMNS))) + 1;
}

void FactBook::init(const Value& params) {
    // Kept for onCloseClick; this screen reads nothing from them itself.
    _pageParams = params;
    _lib = std::dynamic_pointer_cast<MovieClip>(assets->getSWF(LIB));
    if (!_lib) {
        platform::Log::write("[FactBook] the book art did not load");
        _lib = std::make_shared<MovieClip>();
    }
    const auto& screen = App::settings().screenDimensions;
    const double screenWidth = screen ? screen->width : framework::AppSettings::MAX_WIDTH;
    const double screenHeight = screen ? screen->height : framework::AppSettings::MAX_HEIGHT;
    const platform::Point centre = App::settings().center();
    const int pWidth = columnWidth(screenWidth);

    // The free-for-all era, last in the list, has no column.
    const auto eras = Eras::ERA_LIST();
    // ERA_LIST must hold at least COLUMNS entries, and the art is looked up by the same number,
    // from panel0 to panel4.
    for (int i = 0; i < COLUMNS; ++i) {
        const std::string n = std::to_string(i);
        auto column = std::make_unique<FactPanel>(
            i, eras[static_cast<std::size_t>(i)], _art.clip(_lib.get(), "panel" + n),
            _art.clip(_lib.get(), "char" + n), _art.clip(_lib.get(), "symbols" + n),
            _art.clip(_lib.get(), "cover" + n), pWidth,
            [this](const std::string& era, const std::string& challenge) { openFact(era, challenge); });
        // The height comes first, because the centring two lines down uses it.
        column->coverView->setHeight(screenHeight);
        column->panelView->setY(centre.y - std::trunc(column->panelView->height() / 2));
        column->coverView->setY(centre.y - std::round(column->coverView->height() / 2));
        column->view->setX(i * pWidth);
        // The tweens now belong to _buildList; the column's own members are moved from and must
        // not be used again.
        _buildList.addTween(Tweenable(std::move(column->tween), column->view, Tweenable::Y));
        _buildList.addTween(Tweenable(std::move(column->alphaTween), column->coverView, Tweenable::ALPHA));
        addChild(column->view);
        _columns.push_back(std::move(column));
    }

    _closeButton = std::make_shared<framework::TouchyButton>(_art.clip(_lib.get(), "close"),
                                                             App::sfx().getSFX(SFX::BUTTON_LG_PRESS),
                                                             App::sfx().getSFX(SFX::BUTTON_LG_RELEASE));
    _closeButton->addEventListener(platform::MouseEvent::CLICK, this, &FactBook::onCloseClick);
    // Drops from just above the screen to CLOSE_Y: a button 60 high starts at -60 and travels 80,
    // ending at 20.
    const double closeHeight = _closeButton->view->height();
    _buildList.addTween(Tweenable(framework::BasicTween(-closeHeight, CLOSE_Y + closeHeight, CLOSE_FRAMES,
                                                        &framework::Back::easeOut, CLOSE_DELAY),
                                  _closeButton->view, Tweenable::Y));
    // The columns start out of sight.
    _buildList.render();

    auto banner = _art.clip(_lib.get(), "banner");
    _headerLine = std::make_shared<framework::Timeline>(banner);
    banner->setX(centre.x);
    banner->setY(BANNER_Y);
    addChild(_closeButton->view);
    addChild(banner);
}

// Needs init to have run, since _headerLine is made there. A missing sound is skipped and the book
// opens silently.
void FactBook::open() {
    _headerLine->play();
    if (auto sound = assets->getAudio(SFX_OPEN))
        sound->play();
    AbstractAppScreen::open();
}

void FactBook::tick(double deltaTime) {
    AbstractAppScreen::tick(deltaTime);
    if (_closed)
        return;
    if (!_buildList.complete())
        _buildList.render();
    // The button is ticked last and through a local copy, because its click can close the book
    // while the tick is still running.
    if (auto button = _closeButton)
        button->tick();
}

// The click callback of every column. With only these two parameters the card has no overlay to
// return to, so its close button simply uncovers the book.
void FactBook::openFact(const std::string& eraID, const std::string& challengeID) {
    if (_closed)
        return;
    if (auto sound = App::sfx().getSFX(SFX::BUTTON_SM))
        sound->play();
    App::state().callOverlay(ScreenID::FACT_DETAILS,
                             Value::object({{"challenge", challengeID}, {"era", eraID}}));
}

// Era selection finds its own "era" and "challengeMode" values in these parameters and lands where
// the player left it.
void FactBook::onCloseClick(platform::MouseEvent&) {
    App::state().callScreen(ScreenID::ERA_SELECT, _pageParams);
}

void FactBook::close() {
    // Set before anything is disposed, so a callback arriving during the teardown already finds
    // the book closed.
    _closed = true;
    for (const auto& column : _columns)
        column->dispose();
    if (_closeButton) {
        _closeButton->removeEventListenersOf(this);
        _closeButton->dispose();
    }
    AbstractAppScreen::close();
}

} // namespace game
