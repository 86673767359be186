#include "game/ui/FoldedButton.h"

#include "framework/app/App.h"
#include "framework/display/TouchyButton.h"
#include "game/audio/SFX.h"
#include "game/audio/SoundFX.h"
#include "platform/art/SymbolLibrary.h"
#include "platform/core/Log.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/events/MouseEvent.h"

#include <string_view>

namespace game {

namespace {
constexpr const char* LOG_PREFIX = "[FoldedButton] ";
// The pieces drawn in the button's colour: each has one frame per colour, labelled with its value.
constexpr const char* COLOURED_PIECES[] = {"bottomLeft", "bottomMiddle", "bottomRight",
                                           "top/left",   "top/middle",   "top/right"};

void logMissing(std::string_view name) {
    platform::Log::write(std::string(LOG_PREFIX) + "missing '" + std::string(name) + "'");
}
} // namespace

FoldedButton::FoldedButton(const std::string& label, const std::string& color, std::int32_t width)
    : width(width), _view(platform::SymbolLibrary::createClip(SYMBOL)) {
    const bool fromArt = _view != nullptr;
    if (!fromArt) {
        logMissing(SYMBOL);
        _view = std::make_shared<platform::MovieClip>();
    }
    auto& sfx = framework::App::sfx();
    _button = std::make_shared<framework::TouchyButton>(_view, sfx.getSFX(SFX::BUTTON_LG_PRESS),
                                                        sfx.getSFX(SFX::BUTTON_LG_RELEASE));
    if (fromArt)
        build(label, color);
    else if (this->width == 0)
        this->width = LABEL_PADDING;
    _button->addEventListener(platform::MouseEvent::CLICK, this, &FoldedButton::onClick);
}

FoldedButton::~FoldedButton() {
    dispose();
}

void FoldedButton::dispose() {
    _button->removeEventListenersOf(this);
    _button->dispose();
}

void FoldedButton::tick() {
    _button->tick();
}

void FoldedButton::build(const std::string& label, const std::string& color) {
    // Each missing piece is told once; what depends on it is left as the art drew it.
    auto piece = [this](std::string_view path) {
        auto found = _view->findByPath(path);
        if (!found)
            logMissing(path);
        return found;
    };

    double labelWidth = 0;
    auto labelText = std::dynamic_pointer_cast<platform::TextField>(piece("top/labelText"));
    if (labelText) {
        // The art's field sizes itself around its centre.
        labelText->setText(label);
        labelWidth = labelText->width();
    }
    if (width == 0)
        width = static_cast<std::int32_t>(labelWidth + LABEL_PADDING);

    auto bottomMiddle = piece("bottomMiddle");
    auto bottomRight = piece("bottomRight");
    auto middle = piece("top/middle");
    auto right = piece("top/right");
    auto foldMiddle = piece("top/foldMiddle");
    auto foldRight = piece("top/foldRight");

    double bottomMiddleWidth = double(width) - BOTTOM_MIDDLE_INSET;
    if (bottomMiddle) {
        bottomMiddle->setWidth(bottomMiddleWidth);
        bottomMiddleWidth = bottomMiddle->width();
        if (bottomRight)
            bottomRight->setX(bottomMiddle->x() + bottomMiddleWidth);
    }
    double middleWidth = bottomMiddleWidth - TOP_MIDDLE_INSET;
    if (middle) {
        middle->setWidth(middleWidth);
        middleWidth = middle->width();
        if (right)
            right->setX(middle->x() + middleWidth);
    }
    if (foldMiddle) {
        foldMiddle->setWidth(middleWidth - FOLD_MIDDLE_INSET);
        if (foldRight)
            foldRight->setX(foldMiddle->x() + foldMiddle->width());
    }
    if (labelText) {
        // Centred on the stretched pieces, not on the top's bounds: the label's own spot in the
        // art would widen those. A centred field also keeps its box off its origin once its text
        // changes, so the box, not the origin, is what gets centred.
        const double boxOffset = labelText->boxX() * labelText->scaleX();
        labelText->setX(static_cast<int>(width / 2) - static_cast<int>(labelText->width() / 2) - boxOffset);
    }

    for (const char* path : COLOURED_PIECES) {
        auto found = _view->findByPath(path);
        auto clip = std::dynamic_pointer_cast<platform::MovieClip>(found);
        if (!clip) {
            if (found)
                platform::Log::write(std::string(LOG_PREFIX) + "'" + path + "' is not a clip");
            continue;
        }
        if (clip->hasLabel(color))
            clip->gotoAndStop(color);
        else
            platform::Log::write(std::string(LOG_PREFIX) + "no colour '" + color + "' in '" + path + "'");
    }
}

void FoldedButton::onClick(platform::MouseEvent& event) {
    dispatchEvent(event);
}

} // namespace game
