#include "game/ui/Tint.h"

#include "framework/app/App.h"
#include "framework/app/AppSettings.h"
#include "framework/motion/easing/Linear.h"
#include "framework/motion/easing/Quint.h"
#include "platform/core/Log.h"

namespace game {

namespace {
constexpr const char* MISSING_VIEW = "[Tint] missing 'tint': a plain black layer stands in";

// The logical screen, or the design layout before the settings know the device.
platform::Rectangle screen() {
    const auto& dimensions = framework::App::settings().screenDimensions;
    if (dimensions)
        return *dimensions;
    return {0, 0, double(framework::AppSettings::MAX_WIDTH), double(framework::AppSettings::MAX_HEIGHT)};
}

// Black, centred on its origin, twice the screen's size so that it covers it from the centre.
std::shared_ptr<platform::DisplayObject> plainBlackLayer(const platform::Rectangle& area) {
    auto layer = std::make_shared<platform::Sprite>();
    layer->graphics().beginFill(0x000000);
    layer->graphics().drawRect(-area.width, -area.height, 2 * area.width, 2 * area.height);
    layer->graphics().endFill();
    return layer;
}
} // namespace

Tint::Tint(std::shared_ptr<platform::DisplayObject> view, Callback onOpened)
    : _view(std::move(view)), _onOpened(std::move(onOpened)) {
    const platform::Rectangle area = screen();
    if (!_view) {
        platform::Log::write(MISSING_VIEW);
        _view = plainBlackLayer(area);
    }
    _view->setX(static_cast<int>(area.width / 2));
    _view->setY(static_cast<int>(area.height / 2));
}

void Tint::setTintPerc(double level) {
    _tintPerc = level;
    if (_blurred)
        _blurred->setAlpha(level);
    _view->setAlpha(level * tintLevel);
}

void Tint::open(std::shared_ptr<platform::DisplayObject> bg, std::shared_ptr<platform::DisplayObject> sharp,
                bool animate) {
    if (bg)
        _blurred = std::move(bg);
    if (sharp)
        _sharp = std::move(sharp);
    if (animate) {
        setTintPerc(0);
        startTween(0, 1, OPEN_FRAMES, &framework::Quint::easeOut, [this] { onOpenComplete(); });
    } else {
        // An open without animation leaves a running fade in place.
        setTintPerc(1);
        onOpenComplete();
    }
    if (_sharp)
        addChild(_sharp);
    if (_blurred)
        addChild(_blurred);
    addChild(_view);
    isOpen = true;
}

void Tint::close() {
    removeChildren();
    isOpen = false;
}

void Tint::fadeToBlack(int durration) {
    addTintClip();
    startTween(0, 1, durration, &framework::Linear::easeNone, {});
}

void Tint::fadeFromBlack() {
    addTintClip();
    startTween(1, -1, FADE_FROM_BLACK_FRAMES, &framework::Linear::easeNone, [this] { close(); });
}

void Tint::killTint() {
    _tween.reset();
    _tweenShown = true;
    if (_view->parent() == this)
        removeChild(_view.get());
}

void Tint::tick() {
    if (!_tween)
        return;
    if (!_tween->complete()) {
        // The step may run a callback that drops or replaces the tween: keep only the value.
        const double level = _tween->nextFrame();
        setTintPerc(level);
    } else if (!_tweenShown) {
        _tweenShown = true;
        setTintPerc(_tween->value());
    }
}

void Tint::startTween(double begin, double change, int frames, framework::EaseFunction ease,
                      framework::BasicTween::Callback onComplete) {
    _tween.reset();
    _tween.emplace(begin, change, frames, ease, 0, std::move(onComplete));
    // A tween of one frame or none is complete already and would never be stepped.
    _tweenShown = !_tween->complete();
}

void Tint::onOpenComplete() {
    if (_onOpened)
        _onOpened();
}

void Tint::addTintClip() {
    if (_view->parent() != this)
        addChild(_view);
}

} // namespace game
