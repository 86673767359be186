/*
 * Moves one flame upward and derives its look from height instead of elapsed time. reset picks the
 * random start, then tick eases speed, scale and opacity towards their end values by the climbed
 * fraction f. At y = -150, f is 0.5, so a start speed of 8 has eased to 4.1 per step.
 */
#include "game/screens/challenge/challenges/fx/FlameParticle2.h"

#include "framework/util/Randomizer.h"
#include "platform/display/DisplayObject.h"

#include <algorithm>

namespace game {

using framework::Randomizer;

void FlameParticle2::reset() {
    BasicParticle::reset();
    startSpeed = Randomizer::getRandom(4, 10);
    view->setX(Randomizer::getRandom(-45, 45));
    view->setY(view->height());
    view->setScaleX(1);
    view->setScaleY(1);
    mirrorAtRandom();
    startScaleX = startScaleY = startAlpha = 1;
}

void FlameParticle2::tick(double deltaTime) {
    // How far up the flame has climbed, 0 at the base and 1 at the death plane.
    const double f = std::clamp(view->y() / Y_DEATH_PLANE, 0.0, 1.0);
    view->setY(view->y() - lerp(f, startSpeed, END_SPEED) * stepsIn(deltaTime));
    if (++flicker % FLICKER_STEPS == 0) {
        flicker = 0;
        view->setAlpha(lerp(f, startAlpha, END_ALPHA) + Randomizer::getRandom(-0.5, 0.5));
        const double jitter = Randomizer::getRandom(-0.1, 0.1);
        // The sign of scaleX records which way the flame faces, so choosing the opposite sign here
        // turns it over.
        view->setScaleX(view->scaleX() > 0 ? lerp(f, -startScaleX, -END_SCALE) + jitter
                                           : lerp(f, startScaleX, END_SCALE) + jitter);
    }
    view->setScaleY(lerp(f, startScaleY, END_SCALE));
    if (view->y() < Y_DEATH_PLANE)
        complete = true;
}

} // namespace game
