/*
 * Animates a loop swinging around the hand and fits a rope between the two. Each tick places the
 * loop first and then measures the gap to its knot, so the rope matches the pose just set.
 */
#include "game/screens/challenge/challenges/cattleWrangle/Lasso.h"

#include "framework/app/App.h"
#include "framework/display/BitmapShape.h"
#include "game/screens/challenge/challenges/ui/ScreenArea.h"
#include "platform/display/MovieClip.h"

#include <cmath>
#include <numbers>

namespace game {

namespace {
constexpr double DEGREES = 180 / std::numbers::pi;
}

Lasso::Lasso(std::shared_ptr<platform::MovieClip> lassoView) : view(std::move(lassoView)) {
    _loop = view->findAs<platform::MovieClip>("loop");
    _loop->stop();
    _knot = _loop->findByPath("knot");
    auto vectorRope = view->getChildByName("rope");
    const double scale = ScreenArea::scale();
    _rope = std::make_shared<framework::BitmapShape>(vectorRope.get(), std::nullopt, scale, scale, 0, true);
    view->removeChild(vectorRope.get());
    view->addChild(_rope);
    // Advances no time, but sets the loop and rope to their starting pose.
    tick(0);
}

void Lasso::tick(double deltaTime) {
    _loop->setRotation(LOOP_ROCK * std::sin(_twirl));
    _loop->setX(LOOP_SWING_X * std::sin(_twirl));
    _loop->setY(LOOP_SWING_Y * std::cos(_twirl));
    _accumulator += deltaTime;
    while (_accumulator >= FRAME_TIME - 1e-9) {
        _accumulator -= FRAME_TIME;
        _loop->gotoAndStop(_loop->currentFrame() >= _loop->totalFrames() ? 1 : _loop->currentFrame() + 1);
    }
    const auto origin = _rope->localToGlobal({0, 0});
    const auto knot = _knot->localToGlobal({0, 0});
    const double dx = origin.x - knot.x;
    const double dy = origin.y - knot.y;
    // The rope art hangs along its y axis, hence the −90: a knot straight above the origin gives
    // an angle of 90 and a rotation of 0.
    _rope->setRotation(std::atan2(dy, dx) * DEGREES - 90);
    // The gap is in global units: 100 at screen scale 2 is 50 art units, the rope's own length, so
    // the scale is 1.
    _rope->setScaleY(std::hypot(dx, dy) / ROPE_LENGTH / ScreenArea::scale());
    // A phase in radians, 0.3 per 1/60 s; the new value shows on the next tick.
    _twirl += TWIRL_SPEED * 60 * deltaTime;
    _rope->setScaleX(_knot->scaleX());
}

} // namespace game
