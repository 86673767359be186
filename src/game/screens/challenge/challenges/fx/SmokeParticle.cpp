#include "game/screens/challenge/challenges/fx/SmokeParticle.h"

#include "framework/util/Randomizer.h"
#include "platform/display/DisplayObject.h"

namespace game {

using framework::Randomizer;

SmokeParticle::SmokeParticle(std::shared_ptr<platform::DisplayObject> v) : BasicParticle(std::move(v)) {
    SmokeParticle::reset();
}

void SmokeParticle::reset() {
    BasicParticle::reset();
    speed = Randomizer::getRandom(0.5, 1);
    dissipation = Randomizer::getRandom(0.01, 0.05);
    dissipate = Randomizer::getRandom(0.8, 1);
    view->setAlpha(0);
    view->setX(Randomizer::getRandom(-8, 8));
    view->setY(0);
    view->setScaleX(Randomizer::getRandom(0.9, 1.1));
    mirrorAtRandom();
    view->setScaleY(1);
    dissipating = false;
}

void SmokeParticle::tick(double deltaTime) {
    const double k = stepsIn(deltaTime);
    view->setY(view->y() - speed * distance * k);
    view->setAlpha(view->alpha() + dissipation * k);
    // Both scales grow in size; a mirrored puff stays mirrored.
    const double growth = GROWTH * distance * k;
    view->setScaleX(view->scaleX() + (view->scaleX() < 0 ? -growth : growth));
    view->setScaleY(view->scaleY() + growth);
    // The peak turns the fade once; a slow frame after it must not turn it back.
    if (!dissipating && view->alpha() >= dissipate) {
        dissipating = true;
        dissipation = -dissipation;
    }
    if (dissipating && view->alpha() < 0)
        complete = true;
}

} // namespace game
