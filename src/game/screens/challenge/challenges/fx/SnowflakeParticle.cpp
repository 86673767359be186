/*
 * Gives a snowflake a random start and a constant drift, which tick applies in a straight line.
 * The fall speed drawn in reset also fixes size and opacity for the whole run. place relies on
 * reset for all of this and then replaces just the height.
 */
#include "game/screens/challenge/challenges/fx/SnowflakeParticle.h"

#include "game/screens/challenge/challenges/ui/ScreenArea.h"
#include "platform/core/Random.h"
#include "platform/display/Sprite.h"

namespace game {

namespace {
constexpr double START_HEIGHT = 20;
constexpr double SPREAD_WIDTHS = 1.5;
constexpr double MAX_X_SPEED = 5;
constexpr double MAX_Y_SPEED = 8;

// The holder takes the particle's position, scale and opacity, so the look keeps its own. A null
// look gives an empty holder.
std::shared_ptr<platform::DisplayObject> wrap(std::shared_ptr<platform::DisplayObject> look) {
    auto holder = std::make_shared<platform::Sprite>();
    if (look)
        holder->addChild(std::move(look));
    return holder;
}
} // namespace

SnowflakeParticle::SnowflakeParticle(std::shared_ptr<platform::DisplayObject> look)
    : BasicParticle(wrap(std::move(look))) {}

void SnowflakeParticle::reset() {
    BasicParticle::reset();
    using platform::Random;
    view->setY(-START_HEIGHT * Random::next());
    // Starts reach half a screen past the right edge because the drift is to the left: at a width
    // of 800, x runs from 0 to 1200.
    view->setX(Random::next() * SPREAD_WIDTHS * ScreenArea::width());
    xSpeed = -MAX_X_SPEED * Random::next();
    // A draw of 0.5 gives a speed of 4 and a depth of 0.5, so half size and half opacity.
    ySpeed = MAX_Y_SPEED * Random::next();
    // Slower flakes are smaller and fainter, as if further away.
    const double depth = ySpeed / MAX_Y_SPEED;
    view->setScaleX(depth);
    view->setScaleY(depth);
    view->setAlpha(depth);
}

void SnowflakeParticle::tick(double deltaTime) {
    const double k = stepsIn(deltaTime);
    view->setX(view->x() + xSpeed * k);
    view->setY(view->y() + ySpeed * k);
}

void SnowflakeParticle::place() {
    reset();
    view->setY(platform::Random::next() * ScreenArea::height());
}

} // namespace game
