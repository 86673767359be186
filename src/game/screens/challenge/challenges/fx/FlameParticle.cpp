/*
 * Sends a flame up from a random place along the base at a random speed, flickering until it
 * passes DONE_Y.
 */
#include "game/screens/challenge/challenges/fx/FlameParticle.h"

#include "framework/util/Randomizer.h"
#include "platform/display/DisplayObject.h"

namespace game {

using framework::Randomizer;

void FlameParticle::reset() {
    BasicParticle::reset();
    speed = Randomizer::getRandom(2, 10);
    view->setX(Randomizer::getRandom(-60, 60));
    view->setY(0);
    view->setScaleX(1);
    mirrorAtRandom();
    view->setScaleY(1);
}

void FlameParticle::tick(double deltaTime) {
    view->setY(view->y() - speed * stepsIn(deltaTime));
    // Counts calls, not time, so the flicker's pace follows the tick rate while the rise does not.
    if (++flicker % FLICKER_STEPS == 0) {
        flicker = 0;
        view->setAlpha(Randomizer::getRandom(0.8, 1));
        // The sign is kept so that a mirrored flame stays mirrored.
        view->setScaleX(view->scaleX() > 0 ? Randomizer::getRandom(0.9, 1.1)
                                           : Randomizer::getRandom(-0.9, -1.1));
        view->setScaleY(Randomizer::getRandom(0.8, 1.2));
    }
    if (view->y() < DONE_Y)
        complete = true;
}

} // namespace game
