/*
 * Runs a nugget through hiding, growing into view and being collected. reset draws a new wash
 * threshold and hides it, setting pickable lets tick grow it, and collect starts two tweens that
 * take over tick until they finish. Growth scales the sprite itself while collecting scales and
 * fades only the inner view, so the two do not disturb each other.
 */
#include "game/screens/challenge/challenges/panningGold/GoldNugget.h"

#include "framework/display/BitmapShape.h"
#include "framework/motion/easing/Expo.h"
#include "game/screens/challenge/challenges/ui/ScreenArea.h"
#include "platform/core/Random.h"
#include "platform/display/Graphics.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/events/Event.h"

#include <array>

namespace game {

namespace {

std::shared_ptr<framework::BitmapShape> rasterOf(const std::shared_ptr<platform::MovieClip>& art) {
    art->setX(0);
    art->setY(0);
    const double scale = ScreenArea::scale();
    return std::make_shared<framework::BitmapShape>(art.get(), std::nullopt, scale, scale, 0, true);
}

} // namespace

double GoldNugget::ouncesOf(int size) {
    // By size: the mega nugget, then 1, 4, 2 and 3 ounces.
    static constexpr std::array<double, 5> OUNCES{MEGA_OUNCES, 1, 4, 2, 3};
    return size >= 0 && size < static_cast<int>(OUNCES.size()) ? OUNCES[static_cast<std::size_t>(size)] : 0;
}

GoldNugget::GoldNugget(const std::shared_ptr<platform::MovieClip>& art, int size)
    : size(size), ounces(ouncesOf(size)), view(rasterOf(art)) {
    addChild(view);
    // An invisible circle gives the nugget a tap area of fixed radius, whatever the size of its
    // art.
    auto tapArea = std::make_shared<platform::Shape>();
    tapArea->graphics().beginFill(0xffffff, 0);
    tapArea->graphics().drawCircle(0, 0, TAP_RADIUS);
    tapArea->graphics().endFill();
    addChild(tapArea);
}

void GoldNugget::reset() {
    // The cast drops the fraction, so a draw of 0.375 gives a threshold of 37.
    panCount = static_cast<int>(platform::Random::next() * PAN_COUNT_RANGE);
    pickable = false;
    collected = false;
    _scaleTween.reset();
    _alphaTween.reset();
    _tweenTime = 0;
    view->setScale(1);
    view->setAlpha(1);
    setScale(0);
    setVisible(false);
    setMouseEnabled(true);
}

void GoldNugget::tick(double deltaTime) {
    if (_scaleTween && _alphaTween) {
        view->setScale(_scaleTween->value());
        view->setAlpha(_alphaTween->value());
        _tweenTime += deltaTime;
        // Steps the tweens at 60 frames per second whatever the tick length: 0.04 seconds makes
        // two steps and carries about 0.0067 over.
        while (_tweenTime >= FRAME_TIME) {
            _scaleTween->nextFrame();
            _alphaTween->nextFrame();
            if (_alphaTween->complete()) {
                _scaleTween.reset();
                _alphaTween.reset();
                _tweenTime = 0;
                if (collected)
                    dispatchEvent(platform::Event::COMPLETE);
                // The tweens no longer exist here, so the loop must not go round again.
                return;
            }
            _tweenTime -= FRAME_TIME;
        }
        return;
    }
    // At 60 ticks per second k is 1 and each tick closes a fifth of the gap: 0, 0.2, 0.36 and so
    // on.
    const double k = 60 * deltaTime;
    const double target = pickable ? 1 : 0;
    setScale(scaleX() + (target - scaleX()) * GROW_EASE * k);
    // A nugget shrunk to nothing is hidden: a zero scale would otherwise still take taps.
    setVisible(scaleX() > HIDDEN_SCALE);
}

void GoldNugget::collect() {
    _scaleTween.emplace(1, COLLECT_SWELL, COLLECT_FRAMES, &framework::Expo::easeOut);
    _alphaTween.emplace(1, -1, COLLECT_FRAMES, &framework::Expo::easeOut);
    _tweenTime = 0;
    collected = true;
    // Stops further taps during the quarter second of swelling and fading; reset turns them back
    // on.
    setMouseEnabled(false);
}

} // namespace game
