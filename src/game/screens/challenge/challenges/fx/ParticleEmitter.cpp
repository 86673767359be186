/*
 * Circulates particles between a pool and a live queue, so that emission creates no new ones. The
 * constructor prepares just the bitmaps; particles come in through addParticle, and container must
 * be set before one can start. tick steps or retires the live particles first and then may emit,
 * so one that has just been retired is already available. Both queues are taken from at the front
 * and filled at the back, which keeps the oldest live particle first.
 */
#include "game/screens/challenge/challenges/fx/ParticleEmitter.h"

#include "framework/display/BitmapShape.h"
#include "framework/util/Randomizer.h"
#include "game/screens/challenge/challenges/fx/BasicParticle.h"
#include "game/screens/challenge/challenges/ui/ScreenArea.h"
#include "platform/core/Log.h"
#include "platform/display/MovieClip.h"

#include <limits>

namespace game {

namespace {
constexpr const char* NAME = "[ParticleEmitter] ";
}

ParticleEmitter::ParticleEmitter(const std::shared_ptr<platform::MovieClip>& assets,
                                 std::int32_t numParticles, std::int32_t emittInverval)
    : emitt(emittInverval) {
    std::vector<std::shared_ptr<framework::BitmapShape>> looks;
    if (assets) {
        const auto children = assets->children();
        const double scale = ScreenArea::scale();
        for (const auto& child : children) {
            assets->removeChild(child.get());
            child->setX(0);
            child->setY(0);
            looks.push_back(
                std::make_shared<framework::BitmapShape>(child.get(), std::nullopt, scale, scale));
        }
    }
    // The loop below takes front() of this list, which needs at least one look; without any,
    // bitmaps stays empty.
    if (looks.empty()) {
        if (numParticles > 0)
            platform::Log::write(std::string(NAME) + "the particle clip has no looks: no particles are made");
        return;
    }
    // A look is drawn anew for each copy, so 10 particles from 3 looks must repeat some and may
    // miss one.
    for (std::int32_t i = 0; i < numParticles; ++i)
        bitmaps.push_back(framework::Randomizer::shuffleArray(looks).front()->clone());
}

ParticleEmitter::~ParticleEmitter() = default;

void ParticleEmitter::addParticle(std::shared_ptr<BasicParticle> particle) {
    if (particle)
        particlePool.push_back(std::move(particle));
}

std::shared_ptr<BasicParticle> ParticleEmitter::takeParticle() {
    if (!container || (particlePool.empty() && activeParticles.empty())) {
        if (!_toldUnready)
            platform::Log::write(std::string(NAME) + (container ? "no particles" : "no container") +
                                 " to start a particle in; nothing is emitted");
        _toldUnready = true;
        return nullptr;
    }
    // A reference, so that pop_front shortens the real queue. A particle taken from the live queue
    // is still in the container, and show passes it to addChild again.
    auto& from = particlePool.empty() ? activeParticles : particlePool;
    auto particle = from.front();
    from.pop_front();
    return particle;
}

void ParticleEmitter::show(const std::shared_ptr<BasicParticle>& particle) {
    activeParticles.push_back(particle);
    container->addChild(particle->view);
}

void ParticleEmitter::placeParticle() {
    if (auto particle = takeParticle()) {
        particle->place();
        show(particle);
    }
}

void ParticleEmitter::tick(double deltaTime) {
    // A particle done in its own step stays shown until this walk finds it.
    for (auto it = activeParticles.begin(); it != activeParticles.end();) {
        // Held by value, because erase destroys the queue's own pointer before the particle is
        // pushed to the pool.
        const auto particle = *it;
        if (particle->complete) {
            it = activeParticles.erase(it);
            particlePool.push_back(particle);
            if (container)
                container->removeChild(particle->view.get());
        } else {
            particle->tick(deltaTime);
            ++it;
        }
    }
    // With emitt at 10, an emission sets the count to 0 and the increment below makes it 1, so the
    // next one follows ten ticks later. The count restarts even when takeParticle returns null.
    if (emittCount >= emitt && active) {
        emittCount = 0;
        if (auto particle = takeParticle()) {
            particle->reset();
            show(particle);
        }
    }
    // The count runs on while the emitter is off.
    if (emittCount < std::numeric_limits<std::int32_t>::max())
        ++emittCount;
}

} // namespace game
