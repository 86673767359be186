/*
 * Stretches a limb by resizing its body and moving its pin, using the overlap measured at
 * construction; without both children `setWidth` does nothing.
 */
#include "game/screens/challenge/challenges/character/SquishyCharacterSegment.h"

#include "platform/core/Log.h"

#include <cmath>
#include <numbers>

namespace game {

SquishyCharacterSegment::SquishyCharacterSegment(std::shared_ptr<platform::MovieClip> clip)
    : view(clip ? std::move(clip) : std::make_shared<platform::MovieClip>()) {
    _squishy = view->getChildByName("squishy");
    _pin = view->getChildByName("pin");
    if (!_squishy || !_pin)
        platform::Log::write("[SquishyCharacterSegment] \"" + view->name() +
                             "\" lacks \"squishy\" or \"pin\"; it does not stretch");
    if (_pin)
        _pin->setAlpha(0);
    if (_squishy && _pin)
        _jointBuffer = _squishy->width() - _pin->x();
}

double SquishyCharacterSegment::width() const {
    return _squishy ? _squishy->width() : 0;
}

void SquishyCharacterSegment::setWidth(double value) {
    if (!_squishy || !_pin)
        return;
    // A body at -10, 60 wide, with its pin at 50 has a buffer of 10; `setWidth(80)` makes the body
    // 90 wide, which `width` then returns, and puts the pin at 80.
    _squishy->setWidth(value + _jointBuffer);
    _pin->setX(value - _jointBuffer - _squishy->x());
}

platform::Point SquishyCharacterSegment::getPin() const {
    const double a = view->rotation() * std::numbers::pi / 180;
    const double s = _pin ? _pin->x() : 0;
    return {view->x() + std::cos(a) * s, view->y() + std::sin(a) * s};
}

} // namespace game
