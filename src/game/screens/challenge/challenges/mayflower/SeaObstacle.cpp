/*
 * Wraps a clip as something the ship can hit or pick up. build gathers every child named as a
 * collider, and collidesAtPoint tests a point against their bounds. Supplies also get a random
 * look and a bob.
 */
#include "game/screens/challenge/challenges/mayflower/SeaObstacle.h"

#include "framework/util/Randomizer.h"
#include "platform/display/MovieClip.h"

#include <cmath>

namespace game {

SeaObstacle::SeaObstacle(std::shared_ptr<platform::MovieClip> mc, std::string type)
    : _mc(std::move(mc)), _type(std::move(type)) {
    setName(_mc->name());
}

void SeaObstacle::build() {
    _mc->setX(0);
    _mc->setY(0);
    addChild(_mc);
    for (const auto& child : _mc->children())
        if (child->name() == COLLIDER) {
            // Invisible, yet still there for its bounds to be measured.
            child->setAlpha(0);
            _colliders.push_back(child);
        }
    if (isSupply())
        randomLook();
}

void SeaObstacle::setIsFact(bool fact) {
    _isFact = fact;
    if (fact)
        _mc->gotoAndStop(FACT_FRAME);
    else
        randomLook();
}

void SeaObstacle::randomLook() {
    // Frames 2 up to the one before the last; the last frame is never drawn.
    const int frame =
        static_cast<int>(framework::Randomizer::getRandom(FIRST_LOOK_FRAME, _mc->totalFrames()));
    // Keeps an ordinary crate off frame 1, the fact look, even if the clip has too few frames.
    _mc->gotoAndStop(std::max(FIRST_LOOK_FRAME, frame));
}

void SeaObstacle::update(double dt) {
    if (!isSupply())
        return;
    // The sine is a step added on each call, not a position, so the clip rises and falls inside a
    // sprite that stays put.
    _mc->setY(_mc->y() + std::sin(_bobAngle) * BOB_RANGE);
    _bobAngle += BOB_SPEED * dt;
}

bool SeaObstacle::collidesAtPoint(const platform::Point& point, const platform::DisplayObject* space) const {
    for (const auto& collider : _colliders)
        if (collider->getBounds(space).containsPoint(point))
            return true;
    return false;
}

} // namespace game
