/*
 * Turns draws from the platform's random source into reals, points, shuffles and weighted choices.
 * With a seeded source, results depend on how many draws are made and in what order.
 */
#include "framework/util/Randomizer.h"

#include <cmath>

namespace framework {

double Randomizer::getRandom(double minValue, double maxValue) {
    // Drawn before the bounds are compared, so equal bounds also use up one number and later draws
    // do not shift.
    const double value = platform::Random::next() * (maxValue - minValue) + minValue;
    if (minValue == maxValue)
        return minValue;
    // r is below 1, but the product can still round onto the far bound.
    const bool pastFarBound = minValue < maxValue ? !(value < maxValue) : !(value > maxValue);
    // Steps back to the nearest double on the minValue side of the excluded bound.
    return pastFarBound ? std::nextafter(maxValue, minValue) : value;
}

platform::Point Randomizer::getRandomPointInRect(const platform::Rectangle& bounds) {
    const double x = std::trunc(getRandom(bounds.left(), bounds.right()));
    const double y = getRandom(bounds.top(), bounds.bottom());
    return {x, y};
}

platform::Value Randomizer::shuffleArray(const platform::Value& array, bool copy) {
    auto* data = array.arrayData();
    if (!data)
        return array;
    if (!copy) {
        std::shuffle(data->items.begin(), data->items.end(), platform::Random::engine());
        return array;
    }
    // A shallow copy, as the runtime's arrays copy: the same elements, the array's own kind.
    platform::Value out = platform::Value::array();
    *out.arrayData() = *data;
    std::shuffle(out.arrayData()->items.begin(), out.arrayData()->items.end(), platform::Random::engine());
    return out;
}

// Walks the running total of shares until it exceeds the draw. Weights {1, 3} give totals 0.25 and
// 1: a draw of 0.1 picks index 0, and 0.25 picks index 1 because the comparison is strict.
int Randomizer::getIntWithProbabilities(const std::vector<double>& probabilities) {
    if (probabilities.empty())
        return -1;
    double sum = 0;
    for (double w : probabilities)
        sum += w;
    const double r = platform::Random::next();
    double total = 0;
    for (std::size_t i = 0; i < probabilities.size(); ++i) {
        total += probabilities[i] / sum;
        if (total > r)
            return static_cast<int>(i);
    }
    return static_cast<int>(probabilities.size()) - 1;
}

} // namespace framework
