#pragma once

#include "game/screens/challenge/challenges/character/CharacterSegment.h"
#include "game/screens/challenge/challenges/character/SquishyCharacterSegment.h"

#include <memory>

namespace game {

// A two-piece arm: a rigid upper arm turned by its owner and a stretchable forearm that reaches from
// the elbow to wherever the hand must be. Both clips are children of one parent, whose units every
// point here is in. The owner places the shoulder, turns the upper arm, then moves the hand, every tick.
class CharacterArm {
public:
    CharacterArm(std::shared_ptr<platform::MovieClip> bicepView,
                 std::shared_ptr<platform::MovieClip> forarmView);

    // The upper arm's rotation in degrees.
    void rotate(double value);
    // Puts the forearm on the elbow and stretches it so the hand lies exactly on `point`.
    void move(const platform::Point& point);

    // The shoulder: the upper arm's position.
    double x() const { return _bicep.x(); }
    void setX(double value) { _bicep.setX(value); }
    double y() const { return _bicep.y(); }
    void setY(double value) { _bicep.setY(value); }

    const CharacterSegment& bicep() const { return _bicep; }
    const SquishyCharacterSegment& forarm() const { return _forarm; }

private:
    CharacterSegment _bicep;
    SquishyCharacterSegment _forarm;
};

} // namespace game
