#include "game/screens/challenge/challenges/fx/RailCarGroundParticle.h"

#include "game/screens/challenge/challenges/ui/ScreenArea.h"
#include "platform/display/DisplayObject.h"

namespace game {

void RailCarGroundParticle::reset() {
    BasicParticle::reset();
    // The height stays where the copy was made.
    view->setX(ScreenArea::width() + MARGIN);
}

void RailCarGroundParticle::tick(double deltaTime) {
    view->setX(view->x() - speed * stepsIn(deltaTime));
    if (view->x() < -MARGIN)
        complete = true;
}

} // namespace game
