#include "platform/core/Random.h"

namespace platform {

std::mt19937_64& Random::engine() {
    static std::mt19937_64 source(DEFAULT_SEED);
    return source;
}

double Random::next() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine());
}

int Random::nextInt(int lo, int hi) {
    if (hi < lo)
        return lo;
    return std::uniform_int_distribution<int>(lo, hi)(engine());
}

void Random::seed(std::uint64_t seed) {
    engine().seed(seed);
}

} // namespace platform
