#pragma once

#include "platform/display/Point.h"
#include "platform/events/EventDispatcher.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace platform {
class DisplayObjectContainer;
class MovieClip;
} // namespace platform

namespace game {

class SparkleParticle;

// A fixed pool of sparkles, started one at a time at a point of the container. Each runs for 2/3 s,
// so a pool of n allows n starts in any such span; a request with every sparkle running is logged and
// dropped.
class SparkleEmmiter : public platform::EventDispatcher {
public:
    static constexpr const char* NO_SPARKLES = "No Sparkles in Pool";

    // `asset` holds the layers "sparkle" and "rays", rasterised once for every sparkle of the pool.
    SparkleEmmiter(std::int32_t numParticles, const std::shared_ptr<platform::MovieClip>& asset,
                   std::shared_ptr<platform::DisplayObjectContainer> container);
    ~SparkleEmmiter() override;

    // Starts the pool's first sparkle at `spawnPoint`, in the container's coordinates, on top.
    void emittSparkle(platform::Point spawnPoint);
    // Once a frame by the owning game.
    void tick(double deltaTime);

    const std::shared_ptr<platform::DisplayObjectContainer>& container() const { return _container; }
    std::size_t poolSize() const { return sparklePool.size(); }
    const std::vector<std::shared_ptr<SparkleParticle>>& running() const { return activeSparkles; }

private:
    std::shared_ptr<platform::DisplayObjectContainer> _container;
    std::deque<std::shared_ptr<SparkleParticle>> sparklePool;
    std::vector<std::shared_ptr<SparkleParticle>> activeSparkles;
};

} // namespace game
