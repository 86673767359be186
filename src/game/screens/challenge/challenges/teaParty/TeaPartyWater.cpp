/*
 * Swings the three water strips around their rest positions from one shared angle, which each tick
 * advances after placing them. The containers are only looked up and emptied here.
 */
#include "game/screens/challenge/challenges/teaParty/TeaPartyWater.h"

#include "platform/display/MovieClip.h"

#include <cmath>

namespace game {

// The rest heights are read through the strip members, so those must stay declared before them in
// the class.
TeaPartyWater::TeaPartyWater(const std::shared_ptr<platform::MovieClip>& water)
    : view(water), containerFront(water->findAs<platform::MovieClip>("front_container")),
      containerMiddle(water->findAs<platform::MovieClip>("middle_container")),
      containerBack(water->findAs<platform::MovieClip>("back_container")),
      waterFront(water->findAs<platform::MovieClip>("front")),
      waterMiddle(water->findAs<platform::MovieClip>("middle")),
      waterBack(water->findAs<platform::MovieClip>("back")), _frontY(waterFront->y()),
      _middleY(waterMiddle->y()), _backY(waterBack->y()) {
    for (const auto& container : {containerFront, containerMiddle, containerBack})
        container->removeChildren();
}

void TeaPartyWater::tick(double deltaTime) {
    const struct {
        platform::MovieClip& strip;
        double y;
        // One radian between neighbouring strips keeps them from moving in unison.
        double phase;
    } strips[] = {{*waterFront, _frontY, 0}, {*waterMiddle, _middleY, 1}, {*waterBack, _backY, 2}};
    for (const auto& s : strips) {
        s.strip.setX(BOB_X * std::sin(_angle + s.phase));
        s.strip.setY(s.y + BOB_Y * std::cos(_angle + s.phase));
    }
    // This makes 6 radians a second, so a full bob takes about 1.05 s.
    _angle += BOB_STEP * 60 * deltaTime;
}

} // namespace game
