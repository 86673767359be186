/*
 * Shows the fact cards of one era as an overlay, with arrows, a row of dots and a close button.
 * The cards are records in _factPanels that share a single clip, _card; setDetails fills it with
 * one record and starts its entrance. init collects the records and places the parts, open picks
 * the first card, and the arrows go through next and previous back to setDetails. tick advances
 * the tweens until close drops them.
 */
#include "game/screens/FactDetails.h"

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
#include "game/screens/ScreenID.h"
#include "game/screens/challenge/ChallengeInfo.h"
#include "game/screens/challenge/challenges/Challenges.h"
#include "game/screens/era/EraData.h"
#include "game/screens/era/Eras.h"
#include "game/screens/overlay/PanelMotion.h"
#include "game/ui/TextFit.h"
#include "game/user/User.h"
#include "platform/core/Log.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/events/MouseEvent.h"

#include <cmath>

namespace game {

using framework::App;
using framework::Timeline;
using framework::TouchyButton;
using platform::Log;
using platform::MovieClip;
using platform::Value;

namespace {

// Back::easeOut runs past its end value before settling, which gives the close button its bounce
// in scale. Quint::easeOut never passes the end, so it serves for alpha and for the card's slide.
constexpr framework::EaseFunction BACK_OUT = &framework::Back::easeOut;
constexpr framework::EaseFunction QUINT_OUT = &framework::Quint::easeOut;

std::shared_ptr<framework::AssetPackage> cardsPackage() {
    auto package = std::make_shared<framework::AssetPackageSync>();
    package->addSWF(FactDetails::LIB, App::settings().assetPath, "screens/FactDetails");
    package->addAudio(FactDetails::SFX_PANEL, framework::AppSettings::PATH_AUDIO, "ui/Panel_OpenSmall.mp3");
    return package;
}

// Falls back to the largest layout size at the origin when the settings hold no screen dimensions.
platform::Rectangle screenRect() {
    const auto& screen = App::settings().screenDimensions;
    return screen ? *screen
                  : platform::Rectangle{0, 0, double(framework::AppSettings::MAX_WIDTH),
                                        double(framework::AppSettings::MAX_HEIGHT)};
}

} // namespace

FactDetails::FactDetails()
    : AbstractAppScreen(cardsPackage()), _dotRow(std::make_shared<platform::Sprite>()) {}

FactDetails::~FactDetails() = default;

void FactDetails::init(const Value& params) {
    _lib = std::dynamic_pointer_cast<MovieClip>(assets->getSWF(LIB));
    if (!_lib) {
        Log::write("[FactDetails] the card art did not load");
        _lib = std::make_shared<MovieClip>();
    }
    _eraID = params.get("era").asString();
    // Remembers the overlay this one was called from, with its parameters, so that onCloseClick
    // can reopen it. Without a string here the card closes to whatever lies beneath.
    if (params.get("lastOverlay").isString()) {
        _lastOverlay = params.get("lastOverlay").asString();
        _lastParams = params.get("params");
    }

    const platform::Rectangle screen = screenRect();
    const platform::Point centre = App::settings().center();
    auto buttonSound = App::sfx().getSFX(SFX::BUTTON_SM);
    _arrowL = std::make_shared<TouchyButton>(_art.clip(_lib.get(), "arrowL"), buttonSound);
    _arrowR = std::make_shared<TouchyButton>(_art.clip(_lib.get(), "arrowR"), buttonSound);
    _arrowL->view->setX(ARROW_MARGIN);
    _arrowR->view->setX(screen.width - ARROW_MARGIN);
    for (const auto& arrow : {_arrowL, _arrowR}) {
        arrow->view->setY(centre.y);
        arrow->addEventListener(platform::MouseEvent::CLICK, this, &FactDetails::onArrowClick);
    }

    _card = _art.clip(_lib.get(), "panel0");
    // The card's rest point; each entrance ends here, and the close button is placed from it as
    // well.
    _panelDest = platform::Point{centre.x, centre.y - CARD_RAISE};
    _card->setX(_panelDest.x);
    _card->setY(_panelDest.y);
    _face = _art.clip(_card.get(), "details");
    _notFound = _art.clip(_card.get(), "notFound");
    _picture = _art.clip(_card.get(), "thumbnails");
    _fade = _art.clip(_card.get(), "fade");

    _close = std::make_shared<TouchyButton>(_art.clip(_lib.get(), "close"), buttonSound);
    _close->view->setX(_panelDest.x - CLOSE_OFFSET_X);
    _close->view->setY(_panelDest.y - CLOSE_OFFSET_Y);
    // Invisible until its delayed fade starts in open.
    _close->view->setAlpha(0);
    _close->addEventListener(platform::MouseEvent::CLICK, this, &FactDetails::onCloseClick);

    const EraData* era = Eras::getEraByID(_eraID);
    if (!era)
        Log::write("[FactDetails] no era \"" + _eraID + "\"; no cards to show");
    auto* user = App::user();
    // An unknown era gives an empty list, so the overlay still opens, without cards or dots.
    for (const auto& id : era ? era->challengeIDs() : std::vector<std::string>{}) {
        const ChallengeInfo* info = Challenges::getChallengeInfoByID(id);
        if (!info) {
            Log::write("[FactDetails] no record of the challenge \"" + id + "\"; its card is left out");
            continue;
        }
        // Counts the cards kept, not the ids read, so a skipped challenge leaves no gap: if the
        // third id has no record, the fourth becomes n = 2 with dot2 and index 3.
        const int n = static_cast<int>(_factPanels.size());
        auto dot = _art.clip(_lib.get(), "dot" + std::to_string(n));
        dot->setX(n * (dot->width() + DOT_GAP));
        dot->setY(0);
        _dotRow->addChild(dot);
        _dots.push_back(std::make_shared<Timeline>(dot));
        _factPanels.push_back(
            {info->fact().id, info->fact().description, user && user->hasFact(id), _card, n + 1});
    }

    // Without a named challenge the first card is the default, or an empty id when there are no
    // cards.
    const Value& challenge = params.get("challenge");
    _defaultFact = challenge.isString() ? challenge.asString()
                                        : (_factPanels.empty() ? std::string() : _factPanels.front().factID);
    _singleMode = params.get("single").asBool();

    // Centred only now, because the row's width depends on the dots added above.
    _dotRow->setX(centre.x - std::trunc(_dotRow->width() / 2));
    _dotRow->setY(screen.height - _dotRow->height() - DOT_MARGIN);
}

void FactDetails::open() {
    // In single mode the dots and arrows are built but not put on the stage, so the player cannot
    // leave this card for another.
    if (!_singleMode) {
        addChild(_dotRow);
        addChild(_arrowL->view);
        addChild(_arrowR->view);
    }
    addChild(_card);
    addChild(_close->view);
    // Start value and change: the scale grows from CLOSE_START_SCALE by whatever is missing to 1.
    // Both tweens wait for the same delay.
    _closeScale.emplace(CLOSE_START_SCALE, 1 - CLOSE_START_SCALE, CLOSE_SCALE_FRAMES, BACK_OUT, CLOSE_DELAY);
    _closeAlpha.emplace(0, 1, CLOSE_ALPHA_FRAMES, QUINT_OUT, CLOSE_DELAY);
    if (auto sound = assets->getAudio(SFX_PANEL))
        sound->play();

    const FactPanelData* first = nullptr;
    for (const auto& card : _factPanels)
        if (card.factID == _defaultFact)
            first = &card;
    // An id from outside the era falls back to the first card. With no cards at all, setDetails is
    // not called.
    if (!first && !_factPanels.empty()) {
        Log::write("[FactDetails] \"" + _defaultFact + "\" is not a card of the era; showing its first");
        first = &_factPanels.front();
    }
    if (first)
        setDetails(*first);
    AbstractAppScreen::open();
}

// Fills the shared card and starts its entrance: from the side when a direction is given, rising
// when not. It may be called while an earlier entrance is still running, since both tweens are
// replaced.
void FactDetails::setDetails(const FactPanelData& details, const std::optional<std::string>& direction) {
    auto& card = *details.view;
    if (details.found) {
        _face->setVisible(true);
        auto text = _art.text(_face.get(), "detailsText");
        // The field's own format is saved once and put back for each card; otherwise a card after
        // a long text would keep the shrunken size.
        if (!_factFormat)
            _factFormat = text->defaultTextFormat();
        text->setDefaultTextFormat(*_factFormat);
        text->setAutoSize(platform::TextFieldAutoSize::Center);
        text->setText(details.description);
        // Shrinks the text one size at a time until it fits, but not below TextFit::MIN_SIZE,
        // where a very long text may stay too tall. From 20, a text that fits at 18 takes two
        // steps.
        for (auto format = *_factFormat;
             text->boxHeight() > FACT_TEXT_MAX_HEIGHT && format.size - 1 >= TextFit::MIN_SIZE;) {
            format.size -= 1;
            text->setDefaultTextFormat(format);
        }
        // Centred after the text is final, as the face's height follows from it: 301 gives -150.
        _face->setY(-std::trunc(_face->height() / 2));
        _notFound->setVisible(false);
        _picture->setAlpha(FOUND_PICTURE_ALPHA);
    } else {
        _face->setVisible(false);
        _notFound->setVisible(true);
        _picture->setAlpha(1);
    }
    _art.stopAt(*_picture, details.factID);

    // Whatever was moving, the new card ends on its rest point.
    _currDirection = direction;
    if (direction) {
        // LEFT is the way the card travels, so it starts on the right: with a rest x of 480 and an
        // XDIST of 100 it runs from 580 by -100.
        const double from = _panelDest.x + (*direction == LEFT ? PanelMotion::XDIST : -PanelMotion::XDIST);
        // An interrupted rise may have left the card off its height, and a sideways slide would
        // not correct that. The other branch resets x for the same reason.
        card.setY(_panelDest.y);
        _slide.emplace(from, _panelDest.x - from, SLIDE_FRAMES, QUINT_OUT);
        card.setX(_slide->value());
    } else {
        card.setX(_panelDest.x);
        _slide = PanelMotion::rise(_panelDest.y);
        card.setY(_slide->value());
    }
    _veil.emplace(VEIL_ALPHA, -VEIL_ALPHA, VEIL_FRAMES, QUINT_OUT);
    _fade->setAlpha(_veil->value());
    // Takes the first step at once instead of waiting for the next tick.
    stepCard();

    const int previous = _currPage;
    // index counts from 1, pages from 0. updateArrows reads _currPage, so it has to follow this
    // line.
    _currPage = details.index - 1;
    updateArrows();
    // The dot left behind goes back to its first frame. The range checks cover a previous page
    // that is not a valid one, and showing the same page again does not reset its dot.
    if (previous >= 0 && previous < static_cast<int>(_dots.size()) && previous != _currPage)
        _dots[static_cast<std::size_t>(previous)]->gotoAndStop(1);
    if (_currPage >= 0 && _currPage < static_cast<int>(_dots.size()))
        _dots[static_cast<std::size_t>(_currPage)]->play();
}

// Disables and dims the arrow that has nowhere to go. With five cards the last page is 4; with one
// card both conditions hold and both arrows are dimmed.
void FactDetails::updateArrows() {
    const int last = static_cast<int>(_factPanels.size()) - 1;
    const std::pair<TouchyButton*, bool> arrows[] = {{_arrowR.get(), _currPage >= last},
                                                     {_arrowL.get(), _currPage <= 0}};
    for (const auto& [arrow, atEnd] : arrows) {
        arrow->setEnabled(!atEnd);
        arrow->view->setAlpha(atEnd ? DIM_ARROW_ALPHA : 1);
    }
}

// Stops at the last card and does not wrap round. The new card enters moving left, and previous
// mirrors this.
void FactDetails::next() {
    if (_currPage + 1 < static_cast<int>(_factPanels.size()))
        setDetails(_factPanels[static_cast<std::size_t>(_currPage + 1)], std::string(LEFT));
}

void FactDetails::previous() {
    if (_currPage > 0)
        setDetails(_factPanels[static_cast<std::size_t>(_currPage - 1)], std::string(RIGHT));
}

// The listeners sit on the buttons, so the target is compared with the button objects and not with
// their views.
void FactDetails::onArrowClick(platform::MouseEvent& event) {
    if (event.target() == _arrowR.get())
        next();
    else if (event.target() == _arrowL.get())
        previous();
}

// Single mode takes precedence over a remembered overlay and leads to the scoreboard. Otherwise
// the overlay that called this one is reopened, or this one just closes.
void FactDetails::onCloseClick(platform::MouseEvent&) {
    if (_singleMode)
        App::state().callOverlay(ScreenID::GAME_PANEL, Value::object({{"mode", "scoreboard"}}));
    else if (_lastOverlay)
        App::state().callOverlay(*_lastOverlay, _lastParams);
    else
        App::state().closeOverlay();
}

// One frame of the card's slide and of the veil that clears from it, used by tick and by
// setDetails for the first frame.
void FactDetails::stepCard() {
    if (_slide && !_slide->complete()) {
        const double value = _slide->nextFrame();
        _currDirection ? _card->setX(value) : _card->setY(value);
    }
    if (_veil && !_veil->complete())
        _fade->setAlpha(_veil->nextFrame());
}

void FactDetails::tick(double deltaTime) {
    AbstractAppScreen::tick(deltaTime);
    // A button may end the overlay; nothing runs after that.
    for (const auto& button : {_arrowL, _arrowR, _close}) {
        // Checked before each button, since a click on the one before may have run close. The
        // braced list copies the pointers, so the buttons outlive the loop.
        if (_closed)
            return;
        if (auto held = button)
            held->tick();
    }
    if (_closed)
        return;
    if (_closeScale && !_closeScale->complete())
        _close->view->setScale(_closeScale->nextFrame());
    if (_closeAlpha && !_closeAlpha->complete())
        _close->view->setAlpha(_closeAlpha->nextFrame());
    stepCard();
}

void FactDetails::close() {
    // Set first, because close can run from inside tick, which looks at this flag before it
    // touches the tweens reset below.
    _closed = true;
    _closeScale.reset();
    _closeAlpha.reset();
    _slide.reset();
    _veil.reset();
    // The null check allows closing an overlay whose init never ran. The listeners go before the
    // button is disposed, so it can no longer call back into this overlay.
    for (const auto& button : {_arrowL, _arrowR, _close})
        if (button) {
            button->removeEventListenersOf(this);
            button->dispose();
        }
    AbstractAppScreen::close();
}

} // namespace game
