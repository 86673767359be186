/*
 * Supplies the defaults for particles: clearing the done flag, standing still and mirroring the
 * view.
 */
#include "game/screens/challenge/challenges/fx/BasicParticle.h"

#include "platform/core/Random.h"
#include "platform/display/DisplayObject.h"

namespace game {

BasicParticle::BasicParticle(std::shared_ptr<platform::DisplayObject> v) : view(std::move(v)) {}

BasicParticle::~BasicParticle() = default;

void BasicParticle::reset() {
    complete = false;
}

void BasicParticle::tick(double) {}

void BasicParticle::place() {
    // The call is virtual, so a kind that overrides only `reset` starts from its own values here.
    reset();
}

void BasicParticle::mirrorAtRandom() {
    if (platform::Random::next() < 0.5)
        view->setScaleX(-view->scaleX());
}

} // namespace game
