#pragma once

namespace framework {

// A ball dropped onto the end value: four parabolic bounces (out), the same mirrored in time (in),
// and in-out with the in-curve on the first half and the out-curve on the second.
class Bounce final {
public:
    static constexpr double COEFFICIENT = 7.5625;
    // The bounces land at t/d = 1, 2, 2.5 and 2.75 divided by SPAN.
    static constexpr double SPAN = 2.75;

    Bounce() = delete;

    static double easeIn(double t, double b, double c, double d);
    static double easeOut(double t, double b, double c, double d);
    static double easeInOut(double t, double b, double c, double d);
};

} // namespace framework
