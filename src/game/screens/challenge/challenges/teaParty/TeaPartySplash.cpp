/*
 * Drives a Tickline over the given clip: play() rewinds it and sets the last frame as its goal,
 * and tick() feeds it whole steps.
 */
#include "game/screens/challenge/challenges/teaParty/TeaPartySplash.h"

#include "framework/display/Tickline.h"
#include "platform/display/MovieClip.h"

namespace game {

TeaPartySplash::TeaPartySplash(std::shared_ptr<platform::MovieClip> clip)
    : view(std::move(clip)), _timeline(std::make_unique<framework::Tickline>(view)) {
    view->setScale(SCALE);
}

TeaPartySplash::~TeaPartySplash() = default;

void TeaPartySplash::play() {
    _timeline->gotoAndStop(1);
    _timeline->play(view->totalFrames());
}

void TeaPartySplash::tick(double deltaTime) {
    _fixedTime += deltaTime;
    // The remainder is kept: a first tick of 0.04 s makes two steps and leaves about 0.0067 s.
    while (_fixedTime >= FRAME_TIME) {
        _timeline->tick();
        _fixedTime -= FRAME_TIME;
    }
}

} // namespace game
