/*
 * Plays a banner clip once with its sparkle and rays turning at random speeds. show makes it
 * visible and listens for the end of the timeline, tick drives the timeline in fixed steps, and
 * onComplete hides the banner, rewinds it and stops listening.
 */
#include "game/screens/challenge/challenges/panningGold/MegaNuggetBanner.h"

#include "framework/display/Tickline.h"
#include "game/screens/challenge/challenges/ui/ScreenArea.h"
#include "platform/core/Random.h"
#include "platform/display/MovieClip.h"
#include "platform/events/Event.h"

namespace game {

namespace {

double spin() {
    const double speed = platform::Random::next() * MegaNuggetBanner::MAX_ROT_SPEED;
    // Half the draws turn the other way.
    return platform::Random::next() < 0.5 ? -speed : speed;
}

} // namespace

MegaNuggetBanner::MegaNuggetBanner(std::shared_ptr<platform::MovieClip> clip)
    : view(std::move(clip)), timeline(std::make_shared<framework::Tickline>(view)),
      _sparkle(view->findAs<platform::MovieClip>("sparkle/sparkle")),
      _rays(view->findAs<platform::MovieClip>("rays/rays")) {
    view->setX(ScreenArea::width() / 2);
    view->setY(ScreenArea::height() * Y_SHARE);
    view->setVisible(false);
    view->setMouseEnabled(false);
    view->setMouseChildren(false);
}

MegaNuggetBanner::~MegaNuggetBanner() {
    // The listener refers to this object and the timeline is shared, so it must be removed before
    // the banner goes.
    dispose();
}

void MegaNuggetBanner::dispose() {
    if (_listening)
        timeline->removeEventListener(platform::Event::COMPLETE, this, &MegaNuggetBanner::onComplete);
    _listening = false;
}

void MegaNuggetBanner::show() {
    view->setVisible(true);
    raysRotSpeed = spin();
    sparkleRotSpeed = spin();
    timeline->play();
    // Calling show again before the end must not add a second listener.
    if (!_listening)
        timeline->addEventListener(platform::Event::COMPLETE, this, &MegaNuggetBanner::onComplete);
    _listening = true;
}

void MegaNuggetBanner::onComplete(platform::Event&) {
    view->setVisible(false);
    timeline->gotoAndStop(1);
    dispose();
}

void MegaNuggetBanner::tick(double deltaTime) {
    _fixedTime += deltaTime;
    while (_fixedTime >= FRAME_TIME) {
        timeline->tick();
        // Frame 1 is where the banner rests, so nothing turns until the timeline has moved on.
        if (view->currentFrame() > 1) {
            if (_sparkle)
                _sparkle->setRotation(_sparkle->rotation() + sparkleRotSpeed);
            if (_rays)
                _rays->setRotation(_rays->rotation() + raysRotSpeed);
        }
        _fixedTime -= FRAME_TIME;
    }
}

} // namespace game
