/*
 * Turns uneven frame times into fixed steps of the scene's timeline and passes its "complete" on
 * to this object's own listeners. setMode() starts a pan, and tick() must keep being called for it
 * to advance.
 */
#include "game/screens/challenge/challenges/grindTheCorn/GrindCornScenePan.h"

#include "framework/display/Tickline.h"
#include "game/screens/challenge/challenges/grindTheCorn/GrindTheCornMode.h"
#include "platform/display/MovieClip.h"

namespace game {

using platform::Event;

GrindCornScenePan::GrindCornScenePan(std::shared_ptr<platform::MovieClip> sceneClip)
    : scene(std::move(sceneClip)), timeline(std::make_unique<framework::Tickline>(scene)) {
    if (auto blur = scene->getChildByName(BLUR_NAME)) {
        blur->setMouseEnabled(false);
        if (auto* holder = dynamic_cast<platform::DisplayObjectContainer*>(blur.get()))
            holder->setMouseChildren(false);
    }
    timeline->gotoAndStop(GrindTheCornMode::SHEARING);
    timeline->addEventListener(Event::COMPLETE, this, &GrindCornScenePan::onArrived);
}

GrindCornScenePan::~GrindCornScenePan() {
    timeline->removeEventListener(Event::COMPLETE, this, &GrindCornScenePan::onArrived);
}

void GrindCornScenePan::tick(double deltaTime) {
    fixedTime += deltaTime;
    // A tick of 0.04 s plays two frames and carries about 0.0067 s over to the next tick, so no
    // time is lost.
    while (fixedTime + FRAME_TOLERANCE >= FRAME_TIME) {
        timeline->tick();
        fixedTime -= FRAME_TIME;
    }
}

void GrindCornScenePan::setMode(const std::string& mode) {
    // stop() leaves the mode as it was, so setting the same mode again does not resume a halted
    // pan.
    if (mode == _mode)
        return;
    _mode = mode;
    if (mode == GrindTheCornMode::GRINDING || mode == GrindTheCornMode::SHEARING)
        timeline->play(mode);
}

void GrindCornScenePan::stop() {
    timeline->stop();
}

void GrindCornScenePan::onArrived(Event&) {
    dispatchEvent(Event::COMPLETE);
}

} // namespace game
