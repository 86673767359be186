#pragma once

#include <cstdint>
#include <functional>
#include <random>

namespace platform {

// The one source of random numbers. Tests seed it for repeatable runs.
class Random {
public:
    static constexpr std::uint64_t DEFAULT_SEED = 0x5eed5eedULL;

    // A real number in [0, 1), like the scripting runtime's `Math.random()`.
    static double next();
    // An integer in [lo, hi], both included.
    static int nextInt(int lo, int hi);
    static void seed(std::uint64_t seed);
    // The engine itself, for std::shuffle and the standard distributions.
    static std::mt19937_64& engine();

    // While it lives, `next` takes its draws from `source`, so a test can pick each draw exactly (a
    // value outside [0, 1) is kept inside it). Overrides nest; the engine is left alone.
    class Override {
    public:
        explicit Override(std::function<double()> source);
        ~Override();
        Override(const Override&) = delete;
        Override& operator=(const Override&) = delete;

    private:
        std::function<double()> _previous;
    };
};

} // namespace platform
