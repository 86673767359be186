/*
 * Throws a particle up with a random sideways speed, then lets gravity pull it down as it fades.
 */
#include "game/screens/challenge/challenges/fx/DirtParticle.h"

#include "framework/util/Randomizer.h"
#include "platform/display/DisplayObject.h"

namespace game {

namespace {
constexpr double THROW_SPEED = -10;
}

void DirtParticle::reset() {
    BasicParticle::reset();
    view->setX(0);
    view->setY(0);
    vx = framework::Randomizer::getRandom(-10, 10);
    vy = THROW_SPEED;
    view->setAlpha(1);
}

void DirtParticle::tick(double deltaTime) {
    const double k = stepsIn(deltaTime);
    view->setX(view->x() + vx * k);
    view->setY(view->y() + vy * k);
    vy += gravity * k;
    view->setAlpha(view->alpha() - FADE * k);
    // At k = 1 this takes 50 ticks: y is then 602.5 and alpha about 0.5.
    if (view->y() > DONE_Y)
        complete = true;
}

} // namespace game
