/*
 * Builds one running smoke emitter for each usable pair of particle clip and container, then ticks
 * them all. The particles get their distance from the container's scale once, at construction, so
 * later scaling of a container does not change it.
 */
#include "game/screens/challenge/challenges/startTheFire/MountainPlumes.h"

#include "framework/display/BitmapShape.h"
#include "game/screens/challenge/challenges/fx/ParticleEmitter.h"
#include "game/screens/challenge/challenges/fx/SmokeParticle.h"
#include "platform/display/MovieClip.h"

#include <algorithm>

namespace game {

MountainPlumes::MountainPlumes(
    const std::vector<std::shared_ptr<platform::MovieClip>>& plumeAssets,
    const std::vector<std::shared_ptr<platform::DisplayObjectContainer>>& containers) {
    // Surplus entries of the longer list are ignored.
    const std::size_t count = std::min(plumeAssets.size(), containers.size());
    for (std::size_t i = 0; i < count; ++i) {
        const auto& container = containers[i];
        // A skipped pair leaves no gap, so an index in plumes can differ from the index in the
        // inputs.
        if (!plumeAssets[i] || !container)
            continue;
        auto emitter = std::make_unique<ParticleEmitter>(plumeAssets[i], PARTICLES, EMISSION_INTERVAL);
        emitter->active = true;
        container->removeChildren();
        emitter->container = container;
        // A container scaled to 0.8 gives its smoke a distance of 0.4.
        const double distance = container->scaleX() * DISTANCE_PER_SCALE;
        for (const auto& bitmap : emitter->bitmaps) {
            auto particle = std::make_shared<SmokeParticle>(bitmap);
            particle->distance = distance;
            emitter->addParticle(std::move(particle));
        }
        plumes.push_back(std::move(emitter));
    }
}

// Defined here because destroying the emitters needs their complete type, which the header only
// declares.
MountainPlumes::~MountainPlumes() = default;

void MountainPlumes::tick(double deltaTime) {
    for (const auto& plume : plumes)
        plume->tick(deltaTime);
}

} // namespace game
