/*
 * Throws a wood chip in an arc and fades it where it lands. tick has a flight branch and a resting
 * branch, chosen by height alone; resting leaves y unchanged, so a landed chip stays landed until
 * reset.
 */
#include "game/screens/challenge/challenges/fx/WoodParticle.h"

#include "framework/util/Randomizer.h"
#include "platform/display/DisplayObject.h"

namespace game {

using framework::Randomizer;

WoodParticle::WoodParticle(std::shared_ptr<platform::DisplayObject> v, SawSpeed sawSpeed)
    : BasicParticle(std::move(v)), _sawSpeed(std::move(sawSpeed)) {}

void WoodParticle::reset() {
    BasicParticle::reset();
    // Without a callback the chip gets no sideways push.
    xBoost = _sawSpeed ? _sawSpeed() : 0;
    yBoost = Randomizer::getRandom(-2, -10);
    vy = 0;
    vRot = Randomizer::getRandom(-20, 20);
    ground = Randomizer::getRandom(180, 220);
    view->setX(Randomizer::getRandom(-80, 80));
    view->setY(Randomizer::getRandom(-80, 80));
    view->setAlpha(1);
}

void WoodParticle::tick(double deltaTime) {
    const double k = stepsIn(deltaTime);
    if (view->y() < ground) {
        view->setX(view->x() + xBoost * k);
        // Up is negative. With k = 1 and a yBoost of -8, the next step moves by -7.84 + 0.4 =
        // -7.44, and gravity gradually wins.
        view->setY(view->y() + (yBoost + vy) * k);
        view->setRotation(view->rotation() + vRot * k);
        xBoost -= xBoost * (1 - friction) * k;
        yBoost -= yBoost * (1 - friction) * k;
        vy += gravity * k;
    } else {
        view->setAlpha(view->alpha() - FADE * k);
        // Takes off 40% of the angle per step when k is 1: 20, 12, 7.2.
        view->setRotation(view->rotation() - view->rotation() * SETTLE * k);
    }
    if (view->alpha() <= 0)
        complete = true;
}

} // namespace game
