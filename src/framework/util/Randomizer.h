#pragma once

#include "platform/core/Random.h"
#include "platform/core/Value.h"
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"

#include <algorithm>
#include <vector>

namespace framework {

// Random draws for particles and games, all from the platform's one random source (which tests seed).
class Randomizer final {
public:
    Randomizer() = delete;

    // A real in [minValue, maxValue), or in (maxValue, minValue] when the bounds come in reverse;
    // equal bounds give that value. The excluded bound is never returned, even where rounding would.
    static double getRandom(double minValue, double maxValue);

    // x drawn from left to right and cut to a whole number towards zero; y drawn from top to bottom.
    static platform::Point getRandomPointInRect(const platform::Rectangle& bounds);

    // The elements in a new random order: a shuffled copy, the argument left as it was.
    template <class T> static std::vector<T> shuffleArray(std::vector<T> array) {
        std::shuffle(array.begin(), array.end(), platform::Random::engine());
        return array;
    }
    // Shuffles the argument itself and returns it.
    template <class T> static std::vector<T>& shuffleArrayInPlace(std::vector<T>& array) {
        std::shuffle(array.begin(), array.end(), platform::Random::engine());
        return array;
    }
    // A runtime array: with `copy`, a shuffled new array (the given one unchanged); without, the
    // given array itself, shuffled. Anything but an array comes back as it is.
    static platform::Value shuffleArray(const platform::Value& array, bool copy = true);

    // An index of `probabilities` drawn with the weights' shares of their sum; the last index when
    // rounding (or weights that are all 0) leaves none chosen; -1 for no weights.
    static int getIntWithProbabilities(const std::vector<double>& probabilities);
};

} // namespace framework
