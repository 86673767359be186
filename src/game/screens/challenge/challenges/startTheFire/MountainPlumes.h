#pragma once

#include <memory>
#include <vector>

namespace platform {
class DisplayObjectContainer;
class MovieClip;
} // namespace platform

namespace game {

class ParticleEmitter;

// The smoke plumes rising from the mountains after a lit fire: one smoke emitter per plume, switched
// on from the start. A plume container's horizontal scale tells how near it is: nearer plumes rise
// faster and grow more.
class MountainPlumes {
public:
    static constexpr int PARTICLES = 20;
    static constexpr int EMISSION_INTERVAL = 10;
    // A plume's smoke distance per unit of its container's horizontal scale.
    static constexpr double DISTANCE_PER_SCALE = 0.5;

    // Pairs the i-th particle clip with the i-th container (each container is emptied first); pairs
    // with a missing half are left out.
    MountainPlumes(const std::vector<std::shared_ptr<platform::MovieClip>>& plumeAssets,
                   const std::vector<std::shared_ptr<platform::DisplayObjectContainer>>& containers);
    ~MountainPlumes();
    MountainPlumes(const MountainPlumes&) = delete;
    MountainPlumes& operator=(const MountainPlumes&) = delete;

    void tick(double deltaTime);

    std::vector<std::unique_ptr<ParticleEmitter>> plumes;
};

} // namespace game
