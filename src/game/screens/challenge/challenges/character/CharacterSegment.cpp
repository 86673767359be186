/*
 * Wraps a clip as a limb piece and computes where its far joint lies.
 */
#include "game/screens/challenge/challenges/character/CharacterSegment.h"

#include "platform/core/Log.h"

#include <cmath>
#include <numbers>

namespace game {

// A null clip is replaced by an empty one, so `view` is never null.
CharacterSegment::CharacterSegment(std::shared_ptr<platform::MovieClip> clip)
    : view(clip ? std::move(clip) : std::make_shared<platform::MovieClip>()) {
    _pin = view->getChildByName("pin");
    if (_pin)
        _pin->setAlpha(0);
    else
        platform::Log::write("[CharacterSegment] \"" + view->name() +
                             "\" has no \"pin\"; its joint is its origin");
}

platform::Point CharacterSegment::getPin() const {
    const double a = view->rotation() * std::numbers::pi / 180;
    // Only the pin's x counts: at 40, scaled 1.5 and turned 90 degrees from (10, 20), the joint is
    // (10, 80).
    const double s = (_pin ? _pin->x() : 0) * view->scaleX();
    return {view->x() + std::cos(a) * s, view->y() + std::sin(a) * s};
}

} // namespace game
