/*
 * Lays out one era's page of facts: the found and total counts, a clickable symbol for each
 * challenge, and a cover that fades away as the page slides in. The constructor does all the
 * layout and prepares both tweens, and dispose takes the click handlers off again.
 */
#include "game/screens/factbook/FactPanel.h"

#include "framework/app/App.h"
#include "framework/app/AppSettings.h"
#include "framework/motion/easing/Expo.h"
#include "framework/motion/easing/Quint.h"
#include "game/screens/ScreenArt.h"
#include "game/screens/era/EraData.h"
#include "game/user/User.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/events/MouseEvent.h"

#include <cmath>

namespace game {

using framework::App;

// The clip parameters share their names with the members and are empty once moved from, so the
// body must reach the clips through "this->".
FactPanel::FactPanel(int index, const EraData& eraData, std::shared_ptr<platform::MovieClip> panelView,
                     std::shared_ptr<platform::MovieClip> charsView,
                     std::shared_ptr<platform::MovieClip> symbolsView,
                     std::shared_ptr<platform::MovieClip> coverView, int pWidth, SymbolTap onSymbol)
    : view(std::make_shared<platform::Sprite>()), eraData(eraData), index(index),
      panelView(std::move(panelView)), charsView(std::move(charsView)), symbolsView(std::move(symbolsView)),
      coverView(std::move(coverView)), _pWidth(pWidth) {
    const ScreenArt art("FactBook");
    const platform::Point centre = App::settings().center();
    const auto& screen = App::settings().screenDimensions;
    const double screenHeight = screen ? screen->height : framework::AppSettings::MAX_HEIGHT;

    for (const auto& clip : {this->panelView, this->coverView}) {
        clip->setWidth(_pWidth);
        clip->setX(0);
        clip->setY(0);
    }

    // Setting the width above also changed the panel's scale, so the inset is scaled by the same
    // factor. This has to follow the loop.
    const double x = std::trunc((_pWidth - CHARACTERS_INSET * this->panelView->scaleX()) / 2);
    this->charsView->setX(x);
    this->charsView->setY(centre.y + CHARACTERS_OFFSET_Y);
    art.clip(this->charsView.get(), "characters")->gotoAndStop(index + 1);
    auto* user = App::user();
    const auto& ids = eraData.challengeIDs();
    int found = 0;
    for (const auto& id : ids)
        found += user && user->hasFact(id) ? 1 : 0;
    art.text(this->charsView.get(), "totalText")->setText(std::to_string(ids.size()));
    art.text(this->charsView.get(), "countText")->setText(std::to_string(found));

    this->symbolsView->setX(x);
    this->symbolsView->setY(centre.y + SYMBOLS_OFFSET_Y);
    // The symbols clip can hold more symbols than the era has challenges. All are hidden first,
    // and only symbol0 up to the last challenge are shown again.
    for (std::size_t i = 0; i < this->symbolsView->numChildren(); ++i)
        this->symbolsView->getChildAt(i)->setVisible(false);
    for (std::size_t j = 0; j < ids.size(); ++j) {
        auto symbol = art.clip(this->symbolsView.get(), "symbol" + std::to_string(j));
        symbol->setVisible(true);
        symbol->gotoAndStop(user && user->hasFact(ids[j]) ? 2 : 1);
        // The handler keeps its own copies of the callback and both IDs. Passing "this" as the
        // owner is what lets dispose find and remove it.
        symbol->addEventListener(
            platform::MouseEvent::CLICK,
            [onSymbol, era = eraData.id(), id = ids[j]](platform::Event&) {
                if (onSymbol)
                    onSymbol(era, id);
            },
            this);
    }

    view->addChild(this->panelView);
    view->addChild(this->charsView);
    view->addChild(this->symbolsView);
    // The cover is added last so that it lies on top of the page.
    view->addChild(this->coverView);

    // Even pages enter from below and odd ones from above. On a screen 768 high, page 0 moves from
    // 768 to 0, while page 1 with a panel 700 high moves from -700 to 0, starting one stagger step
    // later.
    const double start = index % 2 == 0 ? screenHeight : -this->panelView->height();
    const int delay = STAGGER_FRAMES * index;
    tween.emplace(start, -start, ENTRANCE_FRAMES, &framework::Expo::easeOut, delay);
    // Once faded out, the cover is also removed, because a fully transparent clip could still take
    // the clicks meant for the symbols.
    alphaTween.emplace(1, -1, ENTRANCE_FRAMES, &framework::Quint::easeOut, delay, [this] {
        if (this->coverView->parent() == view.get())
            view->removeChild(this->coverView.get());
    });
}

FactPanel::~FactPanel() {
    dispose();
}

void FactPanel::dispose() {
    for (std::size_t i = 0; i < symbolsView->numChildren(); ++i)
        symbolsView->getChildAt(i)->removeEventListenersOf(this);
}

} // namespace game
