/*
 * Draws random numbers from one shared engine that starts from a fixed seed. Real draws can be
 * diverted to an overriding source, while integer draws keep using the engine.
 */
#include "platform/core/Random.h"

#include <cmath>
#include <utility>

namespace platform {

namespace {
std::function<double()>& overridingSource() {
    static std::function<double()> source;
    return source;
}
} // namespace

std::mt19937_64& Random::engine() {
    static std::mt19937_64 source(DEFAULT_SEED);
    return source;
}

double Random::next() {
    if (const auto& source = overridingSource()) {
        const double r = source();
        if (!(r >= 0)) // also not a number
            return 0;
        // A draw of 1 or more becomes the largest double below 1, so the result stays under 1.
        return r < 1 ? r : std::nextafter(1.0, 0.0);
    }
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine());
}

int Random::nextInt(int lo, int hi) {
    // The standard distribution requires lo <= hi. An empty range gives lo and uses up no draw.
    if (hi < lo)
        return lo;
    return std::uniform_int_distribution<int>(lo, hi)(engine());
}

void Random::seed(std::uint64_t seed) {
    engine().seed(seed);
}

Random::Override::Override(std::function<double()> source)
    : _previous(std::exchange(overridingSource(), std::move(source))) {}

Random::Override::~Override() {
    // Puts back the source that was active before, so nested overrides must end in reverse order.
    overridingSource() = std::move(_previous);
}

} // namespace platform
