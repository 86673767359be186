/*
 * Drifts a ripple down the stream while a sine wave moves and stretches it. reset chooses the
 * path, tick follows it until the ripple has left the lower edge, and place starts from reset but
 * picks a height within the stream.
 */
#include "game/screens/challenge/challenges/fx/StreamRipple.h"

#include "framework/util/Randomizer.h"
#include "game/screens/challenge/challenges/ui/ScreenArea.h"
#include "platform/display/DisplayObject.h"

#include <cmath>

namespace game {

using framework::Randomizer;

void StreamRipple::reset() {
    BasicParticle::reset();
    const double w = ScreenArea::width();
    const double h = ScreenArea::height();
    speed = Randomizer::getRandom(-10, -40);
    startX = Randomizer::getRandom(-w / 2, w / 2);
    view->setX(startX);
    view->setY(-h / 2 - view->height() / 2);
    // A look without width cannot sway (and must not divide by zero).
    const double width = view->width();
    // The wave's angle per step: a width of 100 and a draw of 30 give 30 / 150 = 0.2, about 31
    // steps to a full sway. Wider looks sway more slowly.
    squiggleX = width > 0 ? Randomizer::getRandom(10, 50) / (1.5 * width) : 0;
    view->setScaleX(1);
    mirrorAtRandom();
    angleX = 0;
}

void StreamRipple::tick(double deltaTime) {
    const double k = stepsIn(deltaTime);
    view->setY(view->y() - speed * distance * k);
    if (view->y() > ScreenArea::height() / 2 + view->height() / 2) {
        complete = true;
        return;
    }
    const double sway = std::sin(angleX);
    // The sign of scaleX carries the mirroring. The stretch changes the size by at most 0.1, so it
    // cannot flip the sign.
    view->setScaleX(view->scaleX() > 0 ? 1 + STRETCH * sway : -1 + STRETCH * sway);
    // Measured from startX, not from the current x, so the sway does not add up over time.
    view->setX(startX + SWAY * sway);
    angleX += squiggleX * k;
}

void StreamRipple::place() {
    reset();
    const double h = ScreenArea::height();
    view->setY(Randomizer::getRandom(-h / 2, h / 2));
}

} // namespace game
