#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace platform {
class DisplayObjectContainer;
class MovieClip;
} // namespace platform
namespace framework {
class BitmapShape;
}

namespace game {

class BasicParticle;

// A fixed set of pooled particles. The looks drawn in a particle clip are rasterised once and copied
// (sharing the rasters) for the game to wrap into particles of the kind it wants. Each tick moves the
// live particles, recycles the done ones and, while `active`, starts one every `emitt` ticks; when
// every particle is in use the oldest live one starts again, so the count never grows.
class ParticleEmitter {
public:
    static constexpr std::int32_t DEFAULT_INTERVAL = 10;

    // `assets` holds one child per look; each is taken out and rasterised at the application scale.
    ParticleEmitter(const std::shared_ptr<platform::MovieClip>& assets, std::int32_t numParticles,
                    std::int32_t emittInverval = DEFAULT_INTERVAL);
    ~ParticleEmitter();
    ParticleEmitter(const ParticleEmitter&) = delete;
    ParticleEmitter& operator=(const ParticleEmitter&) = delete;

    void addParticle(std::shared_ptr<BasicParticle> particle);
    // Starts a particle with its field-filling values (the oldest live one when none is free).
    void placeParticle();
    // Once a frame by the owning game.
    void tick(double deltaTime);

    // The raster copies, one per particle the game is meant to make.
    std::vector<std::shared_ptr<framework::BitmapShape>> bitmaps;
    // Where particles are shown; its origin is where they start.
    std::shared_ptr<platform::DisplayObjectContainer> container;
    bool active = false;
    // Ticks between emissions.
    std::int32_t emitt;
    // The live particles, oldest first.
    std::deque<std::shared_ptr<BasicParticle>> activeParticles;

    std::size_t poolSize() const { return particlePool.size(); }

private:
    // The pool's first particle, else the oldest live one; null (logged once) without particles or a
    // container.
    std::shared_ptr<BasicParticle> takeParticle();
    void show(const std::shared_ptr<BasicParticle>& particle);

    std::deque<std::shared_ptr<BasicParticle>> particlePool;
    std::int32_t emittCount = 0;
    bool _toldUnready = false;
};

} // namespace game
