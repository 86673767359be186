#pragma once

namespace framework {

// An interval of reals; it may run backwards (max below min), and its range is then negative.
class Range {
public:
    Range() = default;
    Range(double min, double max) : min(min), max(max) {}

    double range() const { return max - min; }

    double min = 0;
    double max = 0;
};

} // namespace framework
