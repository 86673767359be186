/*
 * Runs two needle meters in turn: the active needle rises to the top, falls back to 0 and then
 * hands over to the other side. HandCarMeter owns both bars and their boost meters, passes its
 * speed to the active bar on each tick, and names the zone its needle stands in. Needle heights
 * are negative upwards, so a smaller y is a higher needle.
 */
#include "game/screens/challenge/challenges/handCar/HandCarMeter.h"

#include "game/screens/challenge/challenges/ui/ScreenArea.h"
#include "platform/display/MovieClip.h"

namespace game {

HandCarMeterBar::HandCarMeterBar(std::shared_ptr<platform::MovieClip> clip, std::string barID)
    : view(std::move(clip)), needle(view->getChildByName("needle")),
      tracer(view->getChildByName("needle_tracer")), id(std::move(barID)) {}

void HandCarMeterBar::tick(double deltaTime) {
    // Speed is per 1/60 s: a tick of 1/30 s gives k = 2 and moves the needle twice as far.
    const double k = 60 * deltaTime;
    double y = needle->y() + speed * dir * k;
    if (y < TOP) {
        y = TOP;
        dir = 1;
    }
    if (y > 0) {
        // The direction is turned upwards before the callback, so this bar is ready for its next
        // turn.
        dir = -1;
        needle->setY(0);
        if (onComplete)
            onComplete();
        return;
    }
    needle->setY(y);
}

void HandCarMeterBar::placeTracer() {
    tracer->setY(needle->y());
}

HandCarBoostMeter::HandCarBoostMeter(std::shared_ptr<platform::MovieClip> clip) : view(std::move(clip)) {
    view->gotoAndStop(1);
    if (auto meter = view->findAs<platform::MovieClip>("meter"))
        meterMask = meter->getChildByName("boost_mask");
}

void HandCarBoostMeter::tick(double deltaTime) {
    // Closes a share of the gap between the shown and the wanted fill, so the bar glides to a new
    // boostValue.
    if (meterMask)
        meterMask->setScaleY(meterMask->scaleY() +
                             (boostValue - meterMask->scaleY()) * FILL_SHARE * 60 * deltaTime);
}

void HandCarBoostMeter::open() {
    view->gotoAndStop("open");
}

void HandCarBoostMeter::close() {
    view->gotoAndStop("close");
}

void HandCarBoostMeter::boost() {
    view->gotoAndStop("boost");
    // Only the wanted value drops to 0; the mask sinks over the following ticks.
    boostValue = 0;
    view->gotoAndStop("close");
}

HandCarMeter::HandCarMeter(std::shared_ptr<platform::MovieClip> left,
                           std::shared_ptr<platform::MovieClip> right) {
    setMouseEnabled(false);
    setMouseChildren(false);
    leftMeter = std::make_unique<HandCarMeterBar>(left, "left");
    rightMeter = std::make_unique<HandCarMeterBar>(right, "right");
    leftBoostMeter = std::make_unique<HandCarBoostMeter>(left->findAs<platform::MovieClip>("boost_meter"));
    rightBoostMeter = std::make_unique<HandCarBoostMeter>(right->findAs<platform::MovieClip>("boost_meter"));
    // Runs inside the left bar's own tick, so the right needle first moves on the next one.
    leftMeter->onComplete = [this] {
        activeMeter = rightMeter.get();
        activeMeter->enabled = true;
    };
    rightMeter->onComplete = [this] {
        activeMeter = leftMeter.get();
        activeMeter->enabled = true;
    };
    const double w = ScreenArea::width();
    const double h = ScreenArea::height();
    left->setX(left->width() + MARGIN);
    right->setX(w - right->width() - MARGIN);
    // With a height of 600 and a clip 200 tall, y is 400, which centres a clip whose origin is at
    // its foot.
    left->setY(h / 2 + left->height() / 2);
    right->setY(h / 2 + right->height() / 2);
    addChild(left);
    addChild(right);
    activeMeter = rightMeter.get();
    rightMeter->enabled = true;
    leftMeter->enabled = false;
}

void HandCarMeter::tick(double deltaTime) {
    activeMeter->speed = speed;
    activeMeter->tick(deltaTime);
    leftBoostMeter->tick(deltaTime);
    rightBoostMeter->tick(deltaTime);
}

// More than a query: outside the boost zone it also closes both boost meters. A needle exactly on
// BOOST_LINE does not count as boost.
std::string HandCarMeter::zone() {
    const double y = activeMeter->needle->y();
    if (y < BOOST_LINE)
        return activeMeter->id == "left" ? ZONE_BOOST_LEFT : ZONE_BOOST_RIGHT;
    leftBoostMeter->close();
    rightBoostMeter->close();
    return y < RED_LINE ? ZONE_YELLOW : ZONE_RED;
}

} // namespace game
