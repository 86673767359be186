/*
 * Drives three timelines, one for each side and one for the gauge around them, from two level
 * counters and an open flag. Powering a side opens the gauge if needed and plays that side one
 * step on. Powering down empties both sides and closes an open gauge. A boost waits for the
 * gauge's complete event and then powers down, with the open flag cleared first so that the close
 * animation is skipped.
 */
#include "game/screens/challenge/challenges/sawTheLog/SawSuperMeter.h"

#include "framework/display/Timeline.h"
#include "platform/display/MovieClip.h"

namespace game {

using framework::Timeline;
using platform::MovieClip;

// The parameter hides the member and has been moved from, hence this->view. The closing powerDown
// finds the gauge not open, so it only sends the sides to "begin".
SawSuperMeter::SawSuperMeter(std::shared_ptr<MovieClip> view)
    : view(std::move(view)),
      _left(std::make_shared<Timeline>(this->view->getChildAs<MovieClip>("meter_left"))),
      _right(std::make_shared<Timeline>(this->view->getChildAs<MovieClip>("meter_right"))),
      _gauge(std::make_shared<Timeline>(this->view)) {
    powerDown();
}

SawSuperMeter::~SawSuperMeter() {
    dispose();
}

void SawSuperMeter::openGauge() {
    _gauge->gotoAndStop("open_start");
    _gauge->play("open_end");
    _left->gotoAndStop("begin");
    _right->gotoAndStop("begin");
    _open = true;
}

// The level is a reference to the side's public counter. It is tested before it is raised: 0 plays
// to "level_1", 1 plays to "level_2", and from 2 on only the number grows.
void SawSuperMeter::power(Timeline& side, int& level) {
    if (!_open)
        openGauge();
    if (level == 0)
        side.play("level_1");
    else if (level == 1)
        side.play("level_2");
    ++level;
}

void SawSuperMeter::powerLeft() {
    power(*_left, leftMeterLevel);
}

void SawSuperMeter::powerRight() {
    power(*_right, rightMeterLevel);
}

void SawSuperMeter::powerDown() {
    leftMeterLevel = 0;
    rightMeterLevel = 0;
    _left->play("begin");
    _right->play("begin");
    if (!_open)
        return;
    _gauge->gotoAndStop("close_start");
    _gauge->play("close_end");
    _open = false;
}

void SawSuperMeter::boost() {
    _gauge->gotoAndStop("boost_start");
    _gauge->play("boost_end");
    // A second boost before the first arrives only restarts the animation: one wait, one power-down.
    if (_awaitingBoost)
        return;
    _awaitingBoost = true;
    _gauge->addEventListener(platform::Event::COMPLETE, this, &SawSuperMeter::onGaugeComplete);
}

void SawSuperMeter::onGaugeComplete(platform::Event&) {
    // The listener lasts for one boost; left in place, it would also power the gauge down when a
    // later open or close animation completes.
    _gauge->removeEventListener(platform::Event::COMPLETE, this, &SawSuperMeter::onGaugeComplete);
    _awaitingBoost = false;
    // The boost ends the gauge without its close animation.
    _open = false;
    powerDown();
}

// The listener goes first, so a boost cut short here no longer leads to a power-down.
void SawSuperMeter::dispose() {
    _gauge->removeEventListener(platform::Event::COMPLETE, this, &SawSuperMeter::onGaugeComplete);
    _awaitingBoost = false;
    // A jump ends a play under way, and with it the player's per-frame listening.
    for (const auto& player : {_left, _right, _gauge})
        player->gotoAndStop(player->currentFrame());
}

} // namespace game
