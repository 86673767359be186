/*
 * Joins a turning upper arm to a forearm that is aimed and stretched from the elbow to a given
 * point.
 */
#include "game/screens/challenge/challenges/character/CharacterArm.h"

#include <cmath>
#include <numbers>

namespace game {

CharacterArm::CharacterArm(std::shared_ptr<platform::MovieClip> bicepView,
                           std::shared_ptr<platform::MovieClip> forarmView)
    : _bicep(std::move(bicepView)), _forarm(std::move(forarmView)) {}

void CharacterArm::rotate(double value) {
    _bicep.setRotation(value);
}

void CharacterArm::move(const platform::Point& point) {
    // Read after the upper arm is placed and turned. A hand 30 right of and 40 below the elbow
    // gives width 50.
    const platform::Point elbow = _bicep.getPin();
    _forarm.setX(elbow.x);
    _forarm.setY(elbow.y);
    const platform::Point d = point - elbow;
    _forarm.setRotation(std::atan2(d.y, d.x) * 180 / std::numbers::pi);
    _forarm.setWidth(d.length());
}

} // namespace game
