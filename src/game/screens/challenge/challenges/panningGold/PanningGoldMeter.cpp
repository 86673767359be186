/*
 * Eases a water clip toward a level set from outside and turns a press on its button into a change
 * event. The easing and the sideways slosh both go by calls, not by elapsed time, so the water's
 * pace depends on how often setWaterLevel is called.
 */
#include "game/screens/challenge/challenges/panningGold/PanningGoldMeter.h"

#include "framework/app/App.h"
#include "framework/display/TouchyButton.h"
#include "game/audio/SFX.h"
#include "game/audio/SoundFX.h"
#include "platform/display/MovieClip.h"
#include "platform/events/Event.h"
#include "platform/events/MouseEvent.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

std::shared_ptr<framework::BasicSound> shared(const char* id) {
    return framework::App::sfx().getSFX(id);
}

} // namespace

PanningGoldMeter::PanningGoldMeter(std::shared_ptr<platform::MovieClip> art)
    : view(std::move(art)),
      button(std::make_shared<framework::TouchyButton>(view->findAs<platform::MovieClip>("button"),
                                                       shared(SFX::BUTTON_LG_PRESS),
                                                       shared(SFX::BUTTON_LG_RELEASE))),
      water(view->findAs<platform::MovieClip>("water")) {
    button->addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &PanningGoldMeter::onPress);
    _lastWaterY = water->y();
    view->setX(0);
    view->setY(0);
    addChild(view);
}

PanningGoldMeter::~PanningGoldMeter() {
    dispose();
}

void PanningGoldMeter::dispose() {
    button->removeEventListener(platform::MouseEvent::MOUSE_DOWN, this, &PanningGoldMeter::onPress);
    button->dispose();
}

void PanningGoldMeter::onPress(platform::MouseEvent&) {
    dispatchEvent(platform::Event::CHANGE);
}

void PanningGoldMeter::tick() {
    button->tick();
}

void PanningGoldMeter::setWaterLevel(double level) {
    // Level 0 aims at y -613 and level 1 at -153. From -613 with level 1 the gap is 460, so one
    // call moves the water 92 to -521. That beats the slosh limit of 5, so x heads for 330 and
    // goes from 0 to 66.
    const double targetY = WATER_FULL_Y + WATER_Y_RANGE * level;
    water->setY(water->y() + (targetY - water->y()) * WATER_EASE);
    const double speed = std::min(std::abs(water->y() - _lastWaterY), SLOSH_SPEED);
    const double targetX = speed / SLOSH_SPEED * WATER_X_RANGE;
    water->setX(water->x() + (targetX - water->x()) * WATER_EASE);
    _lastWaterY = water->y();
}

} // namespace game
