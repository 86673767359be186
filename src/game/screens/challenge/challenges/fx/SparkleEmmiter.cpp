/*
 * Lends sparkles from a pool filled in the constructor and takes them back when they finish.
 * emittSparkle moves one from the pool to the active list and into the container; tick advances
 * the active ones and returns those that report complete. A sparkle is in one of the two lists at
 * a time, so their sizes add up to the number made.
 */
#include "game/screens/challenge/challenges/fx/SparkleEmmiter.h"

#include "framework/display/BitmapShape.h"
#include "game/screens/challenge/challenges/fx/SparkleParticle.h"
#include "game/screens/challenge/challenges/ui/ScreenArea.h"
#include "platform/core/Log.h"
#include "platform/display/MovieClip.h"

#include <algorithm>

namespace game {

namespace {
constexpr const char* NAME = "[SparkleEmmiter] ";

// A layer drawn into a smoothed raster at the application scale, keeping its place in the clip.
std::shared_ptr<framework::BitmapShape> rasterise(const std::shared_ptr<platform::DisplayObject>& layer) {
    const double scale = ScreenArea::scale();
    return std::make_shared<framework::BitmapShape>(layer.get(), std::nullopt, scale, scale, 0, true);
}
} // namespace

SparkleEmmiter::SparkleEmmiter(std::int32_t numParticles, const std::shared_ptr<platform::MovieClip>& asset,
                               std::shared_ptr<platform::DisplayObjectContainer> container)
    : _container(std::move(container)) {
    std::shared_ptr<platform::DisplayObject> star;
    std::shared_ptr<platform::DisplayObject> rays;
    if (asset) {
        asset->setX(0);
        asset->setY(0);
        star = asset->getChildByName("sparkle");
        rays = asset->getChildByName("rays");
    }
    if (!star || !rays)
        platform::Log::write(std::string(NAME) +
                             "the sparkle clip lacks \"sparkle\" or \"rays\": that layer stays empty");
    // Each sparkle gets shapes of its own, since it scales, fades and turns its layers
    // independently of the others. A missing layer is passed as null, which SparkleParticle
    // replaces with an empty shape.
    for (std::int32_t i = 0; i < numParticles; ++i)
        sparklePool.push_back(std::make_shared<SparkleParticle>(star ? rasterise(star) : nullptr,
                                                                rays ? rasterise(rays) : nullptr));
}

SparkleEmmiter::~SparkleEmmiter() = default;

void SparkleEmmiter::emittSparkle(platform::Point spawnPoint) {
    // A game that asks too often goes on; the sparkle is only dropped.
    if (sparklePool.empty()) {
        platform::Log::write(std::string(NAME) + NO_SPARKLES);
        return;
    }
    // Tested before the pool is touched, so a refused request leaves the sparkle where it was.
    if (!_container) {
        platform::Log::write(std::string(NAME) + "no container to show a sparkle in");
        return;
    }
    auto sparkle = sparklePool.front();
    sparklePool.pop_front();
    // Clears the complete flag of an earlier run; with it still set, the next tick would retire
    // the sparkle without a step.
    sparkle->reset();
    sparkle->setX(spawnPoint.x);
    sparkle->setY(spawnPoint.y);
    activeSparkles.push_back(sparkle);
    _container->addChild(sparkle);
}

void SparkleEmmiter::tick(double deltaTime) {
    // A copy is walked because finished sparkles are erased from activeSparkles inside the loop,
    // which would invalidate its iterators.
    const auto running = activeSparkles;
    for (const auto& sparkle : running) {
        sparkle->tick(deltaTime);
        if (!sparkle->complete)
            continue;
        // The actual parent is asked, so a sparkle that has already been taken off the display
        // still goes back to the pool.
        if (auto* parent = sparkle->parent())
            parent->removeChild(sparkle.get());
        activeSparkles.erase(std::find(activeSparkles.begin(), activeSparkles.end(), sparkle));
        sparklePool.push_back(sparkle);
    }
}

} // namespace game
