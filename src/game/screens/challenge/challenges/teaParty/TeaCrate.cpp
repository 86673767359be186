/*
 * Moves one crate according to its public flags: sliding on the deck, held, or flying. tick()
 * works out the slide or passes the flight to fly(), and either way eases the lid and body towards
 * their target scales. Gravity, flags and throwSpeed come from outside, and reset() leaves
 * throwSpeed alone, so it has to be set for each throw. The overboard event goes out in the middle
 * of a tick.
 */
#include "game/screens/challenge/challenges/teaParty/TeaCrate.h"

#include "framework/display/BitmapShape.h"
#include "framework/media/BasicSound.h"
#include "game/screens/challenge/challenges/teaParty/TeaCrateEvent.h"
#include "game/screens/challenge/challenges/ui/ScreenArea.h"
#include "platform/display/MovieClip.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

std::shared_ptr<framework::BitmapShape> rasterise(const platform::MovieClip& art, const char* name) {
    const double scale = ScreenArea::scale();
    const auto source = art.getChildByName(name);
    // A missing layer becomes an empty shape, so the methods below can use all three without null
    // checks.
    if (!source)
        return std::make_shared<framework::BitmapShape>();
    return std::make_shared<framework::BitmapShape>(source.get(), std::nullopt, scale, scale, 0, true);
}

} // namespace

TeaCrate::TeaCrate(const platform::MovieClip& art, int id, bool isWheat,
                   std::shared_ptr<framework::BasicSound> slideSound)
    : id(id), isWheat(isWheat), _top(rasterise(art, "top")), _bottom(rasterise(art, "bottom")),
      _shadow(rasterise(art, "shadow")), _slideAudio(std::move(slideSound)) {
    addChild(_shadow);
    addChild(_bottom);
    addChild(_top);
}

void TeaCrate::tick(double deltaTime) {
    const double k = 60 * deltaTime;
    double topTarget = 1;
    double bottomTarget = 1;
    if (!dragging && !throwing) {
        // On the deck there is no friction: the crate speeds up downhill until the slope turns.
        if (std::abs(_speed) > SLIDE_SOUND_SPEED && _slideAudio && !_slideAudio->isPlaying())
            _slideAudio->play();
        // The speed changes before the position: from rest with gravity 0.2, three ticks of 1/60 s
        // give speeds of 0.2, 0.4 and 0.6 and a shift of 1.2 px.
        _speed += gravity * k;
        setX(x() + _speed * k);
        _shadow->setVisible(true);
    } else {
        topTarget = HELD_TOP_SCALE;
        bottomTarget = HELD_BOTTOM_SCALE;
        _shadow->setVisible(false);
    }
    if (throwing)
        fly(k);
    const double share = LAYER_EASING * k;
    _top->setScaleY(_top->scaleY() + (topTarget - _top->scaleY()) * share);
    _bottom->setScaleY(_bottom->scaleY() + (bottomTarget - _bottom->scaleY()) * share);
}

void TeaCrate::fly(double k) {
    throwSpeed.y += THROW_GRAVITY * k;
    // A negative y speed is the rise: a throw at -20 gains 1.5 per 1/60 s and turns on the
    // fourteenth step, at +1.
    if (throwSpeed.y < 0) {
        if (y() < OVERBOARD_Y)
            thrownOverboard = true;
    } else if (!peaked) {
        peaked = true;
        peakHeight = y();
        if (thrownOverboard) {
            // The game may move the crate to another parent here; it stays alive through the call.
            auto self = sharedAs<TeaCrate>();
            dispatchEvent(TeaCrateEvent(TeaCrateEvent::CRATE_THROWN_OVER, self));
        }
    }
    // The distance counts from the start of the flight, not from the overboard line: 200 gives a
    // scale of 0.75, and from 560 on it stays at 0.3.
    if (thrownOverboard)
        setScale(std::max(MIN_SCALE, (SHRINK_DISTANCE - distance) / SHRINK_DISTANCE));
    distance += DISTANCE_STEP * k;
    // The position is read after the event, so a move made by its listener is built upon, not
    // overwritten.
    setX(x() + throwSpeed.x * k);
    setY(y() + throwSpeed.y * k);
    throwSpeed.x -= throwSpeed.x * (1 - FRICTION) * k;
}

void TeaCrate::reset() {
    thrownOverboard = peaked = dragging = throwing = false;
    waterLayer.reset();
    _top->setScaleY(1);
    _bottom->setScaleY(1);
    setScale(1);
    distance = gravity = _speed = 0;
    setX(0);
    setY(0);
}

} // namespace game
